#include "scenes/textutil.h"

#include "platform/text.h"

namespace quindle::scenes {

std::shared_ptr<platform::Group> newCenteredMultilineText(platform::Runtime& runtime,
                                                          const std::vector<std::string>& lines,
                                                          std::string_view font, double size,
                                                          std::optional<double> spacing,
                                                          bool /*embossed*/) {
  const double step = spacing.value_or(size / 2) + size / 2;
  const auto n = static_cast<double>(lines.size());
  // On the stage, like any object made without a parent, until the caller inserts it.
  auto block = runtime.newGroup();
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const double i = static_cast<double>(at) + 1;
    double y = 0;
    if (lines.size() % 2 == 0) {
      y = (i - 1 - n / 2) * step;
    } else if (lines.size() > 1) {
      y = (i - (n + 1) / 2) * step - size / 4;
    }
    auto line = platform::newText(runtime, lines[at], {std::string(font), size, {}}, block.get());
    line->setPosition(0, y);
  }
  return block;
}

void loopGroup(const platform::Group& group,
               const std::function<void(platform::DisplayObject&)>& action) {
  // A copy of the handles, so the visit sees exactly the children of the call's start.
  const std::vector<platform::DisplayRef> children = group.children();
  for (const auto& child : children) action(*child);
}

}  // namespace quindle::scenes

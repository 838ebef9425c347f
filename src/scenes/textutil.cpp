/*
 * Stacks lines of text in a group, shrinks a row of placed objects to the room they have, and
 * visits a group's children. The functions keep no state between calls. Fitting reads positions,
 * anchors and scales as they stand and writes only scales, so a caller places its objects first;
 * fitting again can shrink them further but not grow them back.
 */
#include "scenes/textutil.h"

#include <algorithm>

#include "platform/text/text.h"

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
    // Two lines at step 12 land at -12 and 0; three of size 12 at -15, -3 and 9. A single line
    // stays at 0.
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

void fitRow(const std::vector<RowItem>& row, double left, double right, double gap) {
  if (row.empty()) return;
  std::vector<double> scales(row.size(), 1);
  // Negative room counts as none and gives scale 0, which the size floor below lifts for texts.
  const auto limit = [](double& scale, double room, double width) {
    if (width > 0) scale = std::min(scale, std::max(room, 0.0) / width);
  };
  const auto reach = [](const RowItem& item, double side) {
    const auto& o = *item.text;
    return (side < 0 ? o.anchorX() : 1 - o.anchorX()) * item.widest * o.xScale();
  };
  // Anchors 100 apart with reaches of 60 each and a gap of 4 give 96 / 120 = 0.8 for both. A
  // middle item keeps the smaller of its two pairs' scales.
  for (std::size_t i = 0; i + 1 < row.size(); ++i) {
    double pair = 1;
    limit(pair, row[i + 1].text->x() - row[i].text->x() - gap,
          reach(row[i], 1) + reach(row[i + 1], -1));
    scales[i] = std::min(scales[i], pair);
    scales[i + 1] = std::min(scales[i + 1], pair);
  }
  limit(scales.front(), row.front().text->x() - left, reach(row.front(), -1));
  limit(scales.back(), right - row.back().text->x(), reach(row.back(), 1));
  for (std::size_t i = 0; i < row.size(); ++i) {
    auto& o = *row[i].text;
    if (const auto* text = dynamic_cast<const platform::Text*>(&o)) {
      const double shown = text->fontSize() * o.yScale();
      // The floor wins over the gap and the edges, so a crowded row may still overlap. Text shown
      // at 10 stops at 0.7; text already under the floor keeps its scale.
      scales[i] = std::max(scales[i], std::min(1.0, kSmallestTextSize / shown));
    }
    o.setScale(o.xScale() * scales[i], o.yScale() * scales[i]);
  }
}

void loopGroup(const platform::Group& group,
               const std::function<void(platform::DisplayObject&)>& action) {
  // A copy of the handles, so the visit sees exactly the children of the call's start.
  const std::vector<platform::DisplayRef> children = group.children();
  // Goes one level deep: a nested group reaches the action as a single object.
  for (const auto& child : children) action(*child);
}

}  // namespace quindle::scenes

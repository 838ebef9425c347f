#pragma once

// Small helpers for blocks of text that a scene places and fades as one object.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/runtime.h"

namespace quindle::scenes {

// One centred text per line, stacked downwards in a new group at (0, 0), made on the stage
// like any object without a parent; the caller inserts it where it belongs. The step between lines
// is spacing + size / 2; without a spacing it is size. Line n / 2 + 1 of an even block sits on the
// origin; an odd block of three or more sits a quarter of the size higher than a single line would.
// The engine has no embossed kind of text, so an embossed block is drawn with plain texts.
std::shared_ptr<platform::Group> newCenteredMultilineText(
    platform::Runtime& runtime, const std::vector<std::string>& lines, std::string_view font,
    double size, std::optional<double> spacing = std::nullopt, bool embossed = false);

// Calls the action on each child the group holds now, bottom of the stacking first. The action
// restyles a child; it adds or removes none.
void loopGroup(const platform::Group& group,
               const std::function<void(platform::DisplayObject&)>& action);

}  // namespace quindle::scenes

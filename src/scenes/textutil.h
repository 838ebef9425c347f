#pragma once

// Small helpers for blocks of text that a scene places and fades as one object.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"
#include "platform/tree/display.h"

namespace quindle::scenes {

// The game's two fonts, as the scenes name them, and the white most of their texts are in.
inline constexpr std::string_view kCoolvetica = "CoolveticaRg-Regular";
inline constexpr std::string_view kPrintBold = "PrintBold";
inline constexpr platform::Tint kWhite{1, 1, 1};

// One centred text per line, stacked downwards in a new group at (0, 0), made on the stage
// like any object without a parent; the caller inserts it where it belongs. The step between lines
// is spacing + size / 2; without a spacing it is size. Line n / 2 + 1 of an even block sits on the
// origin; an odd block of three or more sits a quarter of the size higher than a single line would.
// The engine has no embossed kind of text, so an embossed block is drawn with plain texts.
std::shared_ptr<platform::Group> newCenteredMultilineText(
    platform::Runtime& runtime, const std::vector<std::string>& lines, std::string_view font,
    double size, std::optional<double> spacing = std::nullopt, bool embossed = false);

// The smallest size, in content units, that a text is fitted down to: a parent still reads it on
// the smallest screen the game runs on.
inline constexpr double kSmallestTextSize = 7;

// The room a fitted text keeps from the screen's left and right edges.
inline constexpr double kScreenMargin = 6;

// A text of a row to fit, with the widest of the words it may come to show.
struct RowItem {
  platform::DisplayObject* text;
  double widest;
};

// Shrinks the texts of a row, given left to right, so that neighbours keep the gap and the ends
// stay inside [left, right] (in the texts' parent's units): two that would touch are scaled alike,
// just enough. Their anchors stay put, and no text goes below kSmallestTextSize.
void fitRow(const std::vector<RowItem>& row, double left, double right, double gap = 4);

// Calls the action on each child the group holds now, bottom of the stacking first. The action
// restyles a child; it adds or removes none.
void loopGroup(const platform::Group& group,
               const std::function<void(platform::DisplayObject&)>& action);

}  // namespace quindle::scenes

// The sheets of the ten vehicle figures (nine vehicles with eyes and a penguin) and the wheels
// they are assembled with. Every part is a trimmed frame that shares its figure's source box,
// so parts shown at one position line up into the whole figure; a wheel stands at its offset
// from the centre of that box.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheettable.h"

namespace quindle::sheets {

// In the figures' order: fire truck, police car, purple car, red VW, yellow VW, teal car,
// tractor, yellow plane, red plane, penguin.
inline constexpr std::array<std::string_view, 10> kCarFigures = {
    "fire",    "police",  "purplecar", "redvw",  "yellowvw",
    "tealcar", "tractor", "plane1",    "plane2", "penguin"};

// "carsprites.fire".
std::string carSheetName(std::string_view figure);
// The sheet image the table describes: "carsprites/fire.png".
std::string carSheetImage(std::string_view figure);

// The ten tables, in the figures' order. Frame names are the figure's key and the part:
// "fire blink", "fire eyes", "fire siren 1" .. "fire siren 4" (both lamps lit, red, blue, dark),
// "fire without" (the body without its moving parts).
const std::vector<SheetTable>& carSheetTables();

struct CarWheel {
  std::string_view figure;
  std::string_view image;  // a plain image, not a sheet frame
  int width, height;       // content units
  int dx, dy;              // centre from the centre of the figure's box; +y is down
};

// Each figure's wheels, back wheel of the tractor last; the planes and the penguin have none.
inline constexpr std::array<CarWheel, 14> kCarWheels = {{
    {"fire", "carsprites/fwheel1.png", 54, 53, -98, 59},
    {"fire", "carsprites/fwheel2.png", 53, 53, 108, 61},
    {"police", "carsprites/policetire.png", 29, 30, -61, 41},
    {"police", "carsprites/policetire.png", 29, 30, 66, 41},
    {"purplecar", "carsprites/purplewheel.png", 40, 40, -79, 30},
    {"purplecar", "carsprites/purplewheel.png", 40, 40, 75, 31},
    {"redvw", "carsprites/redvwwheel.png", 40, 40, -86, 50},
    {"redvw", "carsprites/redvwwheel.png", 40, 40, 68, 50},
    // The yellow VW rolls on the red one's wheels.
    {"yellowvw", "carsprites/redvwwheel.png", 40, 40, -70, 50},
    {"yellowvw", "carsprites/redvwwheel.png", 40, 40, 90, 52},
    {"tealcar", "carsprites/tealwheel.png", 40, 40, -77, 30},
    {"tealcar", "carsprites/tealwheel.png", 40, 40, 78, 29},
    {"tractor", "carsprites/fronttractorwheel.png", 64, 64, 70, 54},
    {"tractor", "carsprites/backtractorwheel.png", 102, 102, -53, 36},
}};

// The tractor's puff of smoke.
inline constexpr std::string_view kPuffImage = "carsprites/puff.png";

}  // namespace quindle::sheets

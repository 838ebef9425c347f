/*
 * Turns hand-listed rectangles into one frame table per figure. Each row of kFigureData ties a
 * figure's key to its sheet size, source box and frame list; makeTable hands such a row to
 * trimmedTable, and carSheetTables builds all the tables on its first call and returns the same
 * vector from then on. A frame's number is its position in its list, so inserting or moving a line
 * renumbers the frames behind it.
 */
#include "sheets/carsprites/carsheets.h"

#include <span>

namespace quindle::sheets {
namespace {

// Listed in frame-number order, which is the alphabetical order of the names. Each rectangle
// holds its part with a unit to spare at the largest twin; assetgen's tests check that it still
// does after the art changes. One frame a line, as the sheets list them.
// clang-format off
constexpr TrimmedFrame kFireFrames[] = {
    {"blink", 118, 161, 60, 15, 228, 75},
    {"eyes", 2, 161, 62, 36, 227, 60},
    {"siren 1", 310, 2, 58, 38, 235, 7},
    {"siren 2", 370, 2, 54, 38, 235, 7},
    {"siren 3", 426, 2, 54, 38, 239, 7},
    {"siren 4", 66, 161, 50, 30, 239, 15},
    {"without", 2, 2, 306, 157, 7, 37},
};
// Siren 1 covers 81 to 139 across the source box, exactly the span of siren 2 (81 to 135) and
// siren 3 (85 to 139) together, so the lamps stay put when one frame replaces another.
constexpr TrimmedFrame kPoliceFrames[] = {
    {"blink", 54, 149, 50, 13, 137, 59},
    {"eyes", 2, 149, 50, 28, 137, 48},
    {"siren 1", 2, 109, 58, 38, 81, 5},
    {"siren 2", 62, 109, 54, 38, 81, 5},
    {"siren 3", 118, 109, 54, 38, 85, 5},
    {"siren 4", 174, 109, 50, 30, 85, 13},
    {"without", 2, 2, 234, 105, 5, 35},
};
constexpr TrimmedFrame kPurplecarFrames[] = {
    {"blink", 54, 105, 50, 13, 140, 48},
    {"eyes", 2, 105, 50, 28, 140, 37},
    {"without", 2, 2, 234, 101, 10, 20},
};
constexpr TrimmedFrame kRedvwFrames[] = {
    {"blink", 182, 152, 56, 14, 127, 53},
    {"eyes", 2, 152, 58, 32, 126, 40},
    {"glance left", 62, 152, 58, 32, 126, 40},
    {"glance right", 122, 152, 58, 32, 126, 40},
    {"without", 2, 2, 242, 148, 4, 7},
};
constexpr TrimmedFrame kYellowvwFrames[] = {
    {"blink", 182, 154, 56, 14, 127, 53},
    {"eyes", 2, 154, 58, 32, 126, 40},
    {"glance left", 62, 154, 58, 32, 126, 40},
    {"glance right", 122, 154, 58, 32, 126, 40},
    {"without", 2, 2, 242, 150, 4, 7},
};
// Same parts and source offsets as the purple car, but the body is one unit lower in height, so
// the eye row starts at 104 instead of 105.
constexpr TrimmedFrame kTealcarFrames[] = {
    {"blink", 54, 104, 50, 13, 140, 48},
    {"eyes", 2, 104, 50, 28, 140, 37},
    {"without", 2, 2, 234, 100, 10, 20},
};
constexpr TrimmedFrame kTractorFrames[] = {
    {"awake left", 2, 196, 54, 30, 48, 40},
    {"awake right", 58, 196, 54, 30, 48, 40},
    {"blink", 170, 196, 52, 14, 49, 52},
    {"eyes", 114, 196, 54, 30, 48, 40},
    {"without", 2, 2, 229, 192, 14, 17},
};
constexpr TrimmedFrame kPlane1Frames[] = {
    {"blink", 50, 102, 46, 12, 169, 63},
    {"eyes", 2, 102, 46, 26, 169, 53},
    {"without", 2, 2, 246, 98, 11, 31},
};
constexpr TrimmedFrame kPlane2Frames[] = {
    {"blink", 50, 102, 46, 12, 169, 63},
    {"eyes", 2, 102, 46, 26, 169, 53},
    {"without", 2, 2, 246, 98, 11, 31},
};
constexpr TrimmedFrame kPenguinFrames[] = {
    {"earmuff", 2, 196, 136, 81, 57, 2},
    {"eyes", 2, 337, 56, 30, 97, 48},
    {"eyes shut", 60, 337, 54, 14, 98, 60},
    {"plain", 2, 2, 143, 192, 47, 28},
    {"scarf", 2, 279, 98, 56, 76, 90},
    {"wave 1", 140, 196, 38, 70, 168, 98},
    {"wave 2", 160, 279, 74, 30, 170, 90},
    {"wave 3", 102, 279, 56, 56, 170, 56},
};
// clang-format on

struct Figure {
  std::string_view key;
  int sheetWidth, sheetHeight;
  int sourceWidth, sourceHeight;
  // Only a view: the list behind it must outlive the figure, which the constexpr arrays above do.
  std::span<const TrimmedFrame> frames;
};

// The size comes from kCarFigures, so a surplus row fails to compile, while a missing one would
// leave an empty figure at the end. Keep the rows in the order of kCarFigures.
constexpr std::array<Figure, kCarFigures.size()> kFigureData = {{
    {"fire", 512, 256, 320, 200, kFireFrames},
    {"police", 256, 256, 240, 160, kPoliceFrames},
    {"purplecar", 256, 256, 250, 130, kPurplecarFrames},
    {"redvw", 256, 256, 250, 160, kRedvwFrames},
    {"yellowvw", 256, 256, 250, 160, kYellowvwFrames},
    {"tealcar", 256, 256, 250, 130, kTealcarFrames},
    {"tractor", 256, 256, 260, 220, kTractorFrames},
    {"plane1", 256, 256, 260, 160, kPlane1Frames},
    {"plane2", 256, 256, 260, 160, kPlane2Frames},
    {"penguin", 256, 512, 250, 230, kPenguinFrames},
}};

// Factor 1 keeps the rectangles as listed; the key doubles as the first word of the frame names,
// so "blink" of "fire" becomes "fire blink", number 1.
SheetTable makeTable(const Figure& f) {
  return trimmedTable(carSheetName(f.key), f.key, f.frames, 1, f.sheetWidth, f.sheetHeight,
                      f.sourceWidth, f.sourceHeight);
}

}  // namespace

std::string carSheetName(std::string_view figure) { return "carsprites." + std::string(figure); }

std::string carSheetImage(std::string_view figure) {
  return "carsprites/" + std::string(figure) + ".png";
}

const std::vector<SheetTable>& carSheetTables() {
  // Built once and never changed afterwards, so pointers to its tables, such as those
  // findSheetTable keeps, stay valid.
  static const std::vector<SheetTable> tables = [] {
    std::vector<SheetTable> list;
    for (const Figure& f : kFigureData) list.push_back(makeTable(f));
    return list;
  }();
  return tables;
}

}  // namespace quindle::sheets

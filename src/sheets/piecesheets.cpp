/*
 * Builds the frame tables of the puzzle picture for each piece count at factors 1, 2 and 4. The
 * base rectangles are written once per count; baseFrames picks the list, makeTable multiplies it
 * and the picture size by the factor, and pieceSheetTables collects the results on its first call.
 * The order of the rectangles is the numbering of the pieces, so it has to match the order in
 * which the cuts list them.
 */
#include "sheets/piecesheets.h"

#include <span>
#include <utility>

#include "sheets/piececuts.h"

namespace quindle::sheets {
namespace {

struct Rect {
  int x, y, width, height;
};

// Base frames, row by row from the top left; they overlap their neighbours, and the bottom row
// of the 20- and 24-piece cuts reaches 40 units below the picture.
constexpr Rect kFrames9[] = {
    {0, 0, 160, 160},   {70, 0, 240, 160},   {225, 0, 160, 160},
    {0, 40, 180, 240},  {70, 40, 240, 240},  {205, 40, 180, 240},
    {0, 160, 160, 160}, {70, 160, 240, 160}, {225, 160, 160, 160},
};
constexpr Rect kFrames12[] = {
    {0, 0, 160, 160},   {50, 0, 200, 160},   {150, 0, 200, 160},   {225, 0, 160, 160},
    {0, 40, 160, 220},  {50, 40, 220, 220},  {150, 40, 220, 220},  {225, 40, 160, 220},
    {0, 160, 160, 160}, {50, 160, 220, 160}, {150, 160, 220, 160}, {225, 160, 160, 160},
};
constexpr Rect kFrames16[] = {
    {0, 0, 140, 140},   {50, 0, 200, 140},   {145, 0, 200, 140},   {245, 0, 140, 140},
    {0, 40, 140, 200},  {50, 40, 200, 200},  {145, 40, 200, 200},  {245, 40, 140, 200},
    {0, 120, 140, 180}, {50, 120, 180, 180}, {145, 120, 180, 180}, {245, 120, 140, 180},
    {0, 180, 140, 140}, {50, 180, 180, 140}, {145, 180, 180, 140}, {245, 180, 140, 140},
};
// Five columns by four rows. The last column ends at the picture's right edge, 255 + 130 = 385.
constexpr Rect kFrames20[] = {
    {0, 0, 120, 120},     {39, 0, 160, 120},    {111, 0, 160, 120},   {195, 0, 160, 120},
    {255, 0, 130, 120},   {0, 40, 120, 160},    {40, 40, 160, 160},   {111, 40, 160, 160},
    {195, 40, 160, 160},  {255, 40, 130, 160},  {0, 120, 120, 160},   {40, 120, 160, 160},
    {111, 120, 160, 160}, {195, 120, 160, 160}, {255, 120, 130, 160}, {0, 200, 120, 160},
    {40, 200, 160, 160},  {111, 200, 160, 160}, {195, 200, 160, 160}, {255, 200, 130, 160},
};
constexpr Rect kFrames24[] = {
    {0, 0, 120, 120},     {40, 0, 160, 120},    {80, 0, 160, 120},    {160, 0, 160, 120},
    {200, 0, 160, 120},   {265, 0, 120, 120},   {0, 40, 120, 160},    {40, 40, 160, 160},
    {80, 40, 160, 160},   {160, 40, 160, 160},  {200, 40, 160, 160},  {265, 40, 120, 160},
    {0, 120, 120, 160},   {40, 120, 160, 160},  {80, 120, 160, 160},  {160, 120, 160, 160},
    {200, 120, 160, 160}, {265, 120, 120, 160}, {0, 200, 120, 160},   {40, 200, 160, 160},
    {80, 200, 160, 160},  {160, 200, 160, 160}, {200, 200, 160, 160}, {265, 200, 120, 160},
};

// A count without a case yields an empty span, and its table would then have no frames, so a new
// entry in kPieceCounts needs a list and a case here too.
std::span<const Rect> baseFrames(int count) {
  switch (count) {
    case 9:
      return kFrames9;
    case 12:
      return kFrames12;
    case 16:
      return kFrames16;
    case 20:
      return kFrames20;
    case 24:
      return kFrames24;
    default:
      return {};
  }
}

// For 24 pieces at factor 2, frame 20 goes from {40, 200, 160, 160} to {80, 400, 320, 320} on a
// sheet of 770 by 640. The frames stay untrimmed and get no names, so they are reached by number
// only.
SheetTable makeTable(int count, int factor) {
  Sheet sheet;
  sheet.contentWidth = kPictureWidth * factor;
  sheet.contentHeight = kPictureHeight * factor;
  for (const Rect& r : baseFrames(count)) {
    sheet.frames.push_back({.x = r.x * factor,
                            .y = r.y * factor,
                            .width = r.width * factor,
                            .height = r.height * factor});
  }
  return SheetTable(pieceSheetName(count, factor), std::move(sheet));
}

}  // namespace

std::string pieceSheetName(int count, int resfactor) {
  std::string name = std::to_string(count) + "piece";
  // The base size carries no suffix: 24 at factor 1 gives "24piece", at factor 2 "24piece2x".
  if (resfactor != 1) name += std::to_string(resfactor) + "x";
  return name;
}

const std::vector<SheetTable>& pieceSheetTables() {
  static const std::vector<SheetTable> tables = [] {
    std::vector<SheetTable> list;
    // Grouped by count, then by factor: the table for 12 pieces at factor 2 is at index 4.
    for (int count : kPieceCounts) {
      for (int factor : {1, 2, 4}) list.push_back(makeTable(count, factor));
    }
    return list;
  }();
  return tables;
}

}  // namespace quindle::sheets

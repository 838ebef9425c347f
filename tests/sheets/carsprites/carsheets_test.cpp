/*
 * Checks the sprite tables of the vehicles and the penguin, and the list of wheels that belongs to
 * the vehicles. Most tests walk the list of figures, build each sheet name from the figure's key
 * and look the table up. The wheel test then relies on the source box that the frames of a figure
 * share.
 */
#include "sheets/carsprites/carsheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "../sheet_invariants.h"

namespace quindle::sheets {
namespace {

TEST(CarSheetsTest, NamesAndImages) {
  EXPECT_EQ(carSheetName("fire"), "carsprites.fire");
  EXPECT_EQ(carSheetImage("plane2"), "carsprites/plane2.png");
  for (auto figure : kCarFigures) {
    const SheetTable* t = findSheetTable(carSheetName(figure));
    ASSERT_NE(t, nullptr) << figure;
    EXPECT_EQ(&t->getSheet(), &t->getSheet());
  }
  EXPECT_EQ(findSheetTable("carsprites.bus"), nullptr);
}

// The same rules as the character sheets: rectangles apart, inside the sheet and inside one
// shared source box; names in alphabetical order, each starting with the figure's key.
TEST(CarSheetsTest, EveryTableKeepsItsRectanglesApartAndInsideSheetAndSourceBox) {
  for (auto figure : kCarFigures) {
    SCOPED_TRACE(figure);
    const SheetTable& t = *findSheetTable(carSheetName(figure));
    const Sheet& sheet = t.getSheet();
    // frames[0] is read below as the reference for the shared source box, so an empty sheet has to
    // stop the test here.
    ASSERT_FALSE(sheet.frames.empty());
    testing::expectTrimmedFramesApartAndInside(sheet);
    for (const Frame& f : sheet.frames) {
      EXPECT_EQ(f.sourceWidth, sheet.frames[0].sourceWidth);
      EXPECT_EQ(f.sourceHeight, sheet.frames[0].sourceHeight);
    }
    ASSERT_EQ(t.frameIndex().size(), sheet.frames.size());
    int expected = 0;
    for (const auto& [name, number] : t.frameIndex()) {
      EXPECT_EQ(number, ++expected) << name;
      // Searching backwards from position 0 can only match at the very start, which makes this a
      // prefix test.
      EXPECT_EQ(name.rfind(std::string(figure) + " ", 0), 0u) << name;
    }
  }
}

// The frames each figure's sequences name: resting and blinking eyes, the sirens' two lamps,
// the penguin's clothes and wave.
TEST(CarSheetsTest, FramesSitWhereTheFiguresSequencesNameThem) {
  // The numbers start at 1 and follow the sorted names, so a new frame shifts those sorted after
  // it. "penguin eyes" is 2 and "penguin eyes shut" 3 because the shorter name sorts first.
  const std::map<std::string, int> named = {
      {"fire eyes", 2},      {"fire blink", 1},        {"fire siren 2", 4},
      {"fire siren 4", 6},   {"fire without", 7},      {"police siren 3", 5},
      {"police siren 4", 6}, {"police without", 7},    {"purplecar without", 3},
      {"redvw without", 5},  {"yellowvw without", 5},  {"tealcar without", 3},
      {"tractor eyes", 4},   {"tractor blink", 3},     {"tractor without", 5},
      {"plane1 without", 3}, {"plane2 eyes", 2},       {"penguin earmuff", 1},
      {"penguin eyes", 2},   {"penguin eyes shut", 3}, {"penguin plain", 4},
      {"penguin scarf", 5},  {"penguin wave 1", 6},    {"penguin wave 3", 8},
  };
  for (const auto& [name, number] : named) {
    // The text before the first space is the figure's key, so "penguin eyes shut" is looked up in
    // the penguin's table. This needs keys without spaces, such as "purplecar".
    const std::string figure = name.substr(0, name.find(' '));
    EXPECT_EQ(findSheetTable(carSheetName(figure))->getFrameIndex(name), number) << name;
  }
}

TEST(CarSheetsTest, EveryVehicleButThePlanesRollsOnTwoWheels) {
  std::map<std::string_view, int> wheels;
  for (const CarWheel& w : kCarWheels) {
    ++wheels[w.figure];
    // The wheel's figure must be a listed one, since its sheet is looked up next.
    EXPECT_NE(std::find(kCarFigures.begin(), kCarFigures.end(), w.figure), kCarFigures.end());
    // Inside the figure's box.
    const Frame& box = findSheetTable(carSheetName(w.figure))->getSheet().frames[0];
    // dx and dy count from the middle of the box, so the offset plus half the wheel may not exceed
    // half the box. In a box 200 wide, a wheel 40 wide may sit up to 80 from the middle.
    EXPECT_LE(std::abs(w.dx) + w.width / 2, box.sourceWidth / 2) << w.figure;
    EXPECT_LE(std::abs(w.dy) + w.height / 2, box.sourceHeight / 2) << w.figure;
  }
  EXPECT_EQ(wheels.size(), 7u);
  for (const auto& [figure, count] : wheels) EXPECT_EQ(count, 2) << figure;
  // A figure without wheels has no entry in the list and so no key in this map.
  EXPECT_FALSE(wheels.contains("plane1") || wheels.contains("plane2") ||
               wheels.contains("penguin"));
}

}  // namespace
}  // namespace quindle::sheets

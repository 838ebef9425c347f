/*
 * Checks the lookup that leads from a sheet's name to its table, for piece sheets and character
 * sheets alike. A known name must give a table that carries that same name and has frames, and an
 * unknown one must give null. The tests also fix that a table hands out one lasting sheet object,
 * and that piece tables have numbers but no names for their frames.
 */
#include "sheets/sheettable.h"

#include <gtest/gtest.h>

#include <string>

namespace quindle::sheets {
namespace {

TEST(SheetTableTest, FindsEveryTableByItsOwnName) {
  // Five piece counts and five characters, each at three resolutions. A renamed sheet has to be
  // changed here too.
  const char* names[] = {"9piece",
                         "9piece2x",
                         "9piece4x",
                         "12piece",
                         "12piece2x",
                         "12piece4x",
                         "16piece",
                         "16piece2x",
                         "16piece4x",
                         "20piece",
                         "20piece2x",
                         "20piece4x",
                         "24piece",
                         "24piece2x",
                         "24piece4x",
                         "brimselsprites.bunny1",
                         "brimselsprites.bunny1@2x",
                         "brimselsprites.bunny1@4x",
                         "brimselsprites.bunny2",
                         "brimselsprites.bunny2@2x",
                         "brimselsprites.bunny2@4x",
                         "brimselsprites.chick1",
                         "brimselsprites.chick1@2x",
                         "brimselsprites.chick1@4x",
                         "brimselsprites.chick2",
                         "brimselsprites.chick2@2x",
                         "brimselsprites.chick2@4x",
                         "brimselsprites.chick3",
                         "brimselsprites.chick3@2x",
                         "brimselsprites.chick3@4x"};
  for (const char* name : names) {
    const SheetTable* table = findSheetTable(name);
    ASSERT_NE(table, nullptr) << name;
    EXPECT_EQ(table->name(), name);
    EXPECT_FALSE(table->getSheet().frames.empty()) << name;
  }
}

TEST(SheetTableTest, UnknownNamesFindNothing) {
  // Near misses: a factor of 3, the "@" form on a piece sheet, a capital letter, a key without its
  // prefix, and an image path in place of a sheet name.
  for (const char* name :
       {"", "8piece", "9piece3x", "9piece@2x", "24Piece", "brimselsprites.bunny3", "bunny1",
        "brimselsprites/bunny1.png", "brimselsprites.chick1@3x"}) {
    EXPECT_EQ(findSheetTable(name), nullptr) << name;
  }
}

TEST(SheetTableTest, GetSheetReturnsTheSameObjectEveryTime) {
  for (const char* name : {"16piece4x", "brimselsprites.chick2"}) {
    const SheetTable* table = findSheetTable(name);
    ASSERT_NE(table, nullptr);
    // The addresses are compared, not the contents, so a sheet rebuilt on each call would fail
    // even with equal frames. The next line asks the same of a second lookup by name.
    EXPECT_EQ(&table->getSheet(), &table->getSheet());
    EXPECT_EQ(&findSheetTable(name)->getSheet(), &table->getSheet());
  }
}

TEST(SheetTableTest, PieceTablesHaveNoFrameNames) {
  const SheetTable* table = findSheetTable("9piece");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->frameIndex().empty());
  // A frame name made of digits is not read as a frame number, so "1" finds nothing.
  EXPECT_EQ(table->getFrameIndex("1"), std::nullopt);
}

}  // namespace
}  // namespace quindle::sheets

/*
 * Checks the table of puzzle rows in two ways: rules that must hold within each row, and a
 * written-out list of what each row contains. The helpers turn a row's flags and reveal order into
 * short strings, so that a mismatch reads as names. Rows are numbered from 1 to kPuzzleCount, as
 * the scenes are.
 */
#include "scenes/puzzle/puzzleconfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace quindle::scenes::puzzle {
namespace {

// Egg places and eggcolours run in parallel, so an index names the colour. Names come out in table
// order, separated by single spaces, and a row without eggs gives an empty string.
std::string eggColours(const PuzzleRow& row) {
  std::string out;
  for (std::size_t i = 0; i < row.eggs.size(); ++i) {
    if (!row.eggs[i].on) continue;
    if (!out.empty()) out += ' ';
    out += eggcolours[i].name;
  }
  return out;
}

std::string charactersOn(const PuzzleRow& row) {
  std::string out;
  for (std::size_t i = 0; i < row.characters.size(); ++i) {
    if (!row.characters[i].on) continue;
    if (!out.empty()) out += ' ';
    out += kCharacterNames[i];
  }
  return out;
}

// Characters count from 1 and reveal items from 0, and this relies on the characters being the
// first items, in the same order. Reordering either enum would break layer() without a compile
// error.
RevealItem itemOf(Character c) { return static_cast<RevealItem>(static_cast<int>(c) - 1); }

// Where a character lies at the reveal, from the row's order: behind the front image, between
// it and the basket, or above both.
std::string layer(const PuzzleRow& row, Character c) {
  // Position in the order decides the layer: in an order of chick1, front, basket the character
  // comes at 0, before the front at 1, and is "back". An item absent from the order gets the
  // position past the end.
  const RevealOrder& order = row.reveal();
  auto at = [&](RevealItem item) {
    return std::find(order.begin(), order.end(), item) - order.begin();
  };
  const auto own = at(itemOf(c));
  if (own < at(RevealItem::front)) return "back";
  if (own < at(RevealItem::basket)) return "middle";
  return "top";
}

TEST(PuzzleConfig, EveryRowKeepsTheRulesTheSceneReliesOn) {
  for (int k = 1; k <= kPuzzleCount; ++k) {
    SCOPED_TRACE("row " + std::to_string(k));
    const PuzzleRow& row = puzzlerow(k);
    EXPECT_EQ(row.picturename, "puzzle" + std::to_string(k));
    EXPECT_EQ(std::count(row.basketon.begin(), row.basketon.end(), true), 1);
    const auto eggsOn =
        std::count_if(row.eggs.begin(), row.eggs.end(), [](const EggPlace& e) { return e.on; });
    EXPECT_EQ(eggsOn, row.eggstocollect);
    EXPECT_TRUE(row.eggstocollect == 3 || row.eggstocollect == 4);
    // Holds in both directions: a mode without chick3 is as wrong as chick3 without a mode. The
    // walk of chick2 below is tied one way only, as chick2 may be on without walking.
    EXPECT_EQ(row.chick3mode != Chick3Mode::none, row.on(Character::chick3));
    if (row.chick2walks) {
      EXPECT_TRUE(row.on(Character::chick2));
    }
    for (const RevealAnimation& a : row.revealanimations) {
      EXPECT_TRUE(row.on(a.character));
      // Both bunnies fall through to "arm"; chick3 would too, which is why it is ruled out
      // separately below.
      const std::string wanted = a.character == Character::chick1   ? "eyes"
                                 : a.character == Character::chick2 ? "feet"
                                                                    : "arm";
      EXPECT_EQ(a.sequence, wanted);
      EXPECT_NE(a.character, Character::chick3);
    }
    EXPECT_GE(row.revealorder, 1);
    EXPECT_LE(row.revealorder, 6);
    EXPECT_FALSE(row.layoutmode);
    EXPECT_FALSE(row.startsolved);
    // Row 1 has eggs at 0.4 and so a basket at 0.46; rows 3 and 9 have eggs at 0.6 and baskets at
    // 0.8. In the other rows the two scales are equal.
    const double addend = k == 1 ? 0.06 : (k == 3 || k == 9) ? 0.2 : 0;
    EXPECT_NEAR(row.basketscale, row.eggscale + addend, 1e-12);
    // No egg starts where letting it go would land it.
    const double w = 194 * row.basketscale, h = 268 * row.basketscale;
    // An egg lands only when it is inside the box on both axes. For row 1 the half sizes are 194 *
    // 0.46 / 2 = 44.62 and 268 * 0.46 / 2 = 61.64, so being 45 away across is enough, whatever the
    // height.
    for (const EggPlace& e : row.eggs) {
      if (!e.on) continue;
      EXPECT_FALSE(std::abs(e.x - row.basketx) < w / 2 && std::abs(e.y - row.baskety) < h / 2)
          << e.x << "," << e.y;
    }
  }
}

// The rows as the reward pictures were laid out: characters, eggs, basket and the layers that
// follow from each reveal order.
TEST(PuzzleConfig, RowsHoldTheirCharactersEggsAndBaskets) {
  struct Expected {
    const char* characters;
    const char* layers;  // in character order
    const char* eggs;
    int basket;
    double eggscale;
  };
  const Expected rows[kPuzzleCount] = {
      {"chick1", "back", "blue lilac magenta", 3, 0.4},
      {"bunny1", "back", "lemon papaya robins turq", 2, 0.4},
      {"chick3", "middle", "lilac mint orange peach", 1, 0.6},
      {"bunny2", "back", "blue paleyellow pink robins", 1, 0.4},
      {"chick1 chick2", "top top", "lemon palegreen peach seagreen", 3, 0.4},
      {"bunny2", "top", "blue lilac orange palepink", 1, 0.4},
      {"bunny1 chick3", "back top", "green lemon lilac magenta", 2, 0.4},
      {"chick1", "top", "mint orange palegreen palepink", 3, 0.4},
      {"chick3", "middle", "paleyellow papaya peach pink", 3, 0.6},
      {"chick1 chick2", "top top", "robins seagreen turq yellow", 2, 0.4},
      {"bunny2", "top", "blue green lemon lilac", 1, 0.4},
      {"chick1 chick3", "top top", "magenta mint orange palegreen", 3, 0.4},
  };
  for (int k = 1; k <= kPuzzleCount; ++k) {
    SCOPED_TRACE("row " + std::to_string(k));
    const PuzzleRow& row = puzzlerow(k);
    const Expected& want = rows[k - 1];
    EXPECT_EQ(charactersOn(row), want.characters);
    std::string layers;
    // Walks the characters in the order charactersOn uses, so the nth layer belongs to the nth
    // name: row 7 pairs bunny1 with back and chick3 with top.
    for (int c = 1; c <= kCharacterCount; ++c) {
      if (!row.on(static_cast<Character>(c))) continue;
      if (!layers.empty()) layers += ' ';
      layers += layer(row, static_cast<Character>(c));
    }
    EXPECT_EQ(layers, want.layers);
    EXPECT_EQ(eggColours(row), want.eggs);
    EXPECT_EQ(row.basketnumber(), want.basket);
    EXPECT_EQ(row.eggscale, want.eggscale);
    // Comparing two truth values checks the other rows too: the farm picture must be absent
    // everywhere but in rows 1 and 7.
    EXPECT_EQ(row.backimage == "farmback.jpg", k == 1 || k == 7);
    EXPECT_EQ(row.arrowon, k == 1);
    EXPECT_EQ(row.backbuttontint.has_value(), k == 6);
    EXPECT_EQ(row.chick2walks, k == 10);
  }
  EXPECT_EQ(*puzzlerow(6).backbuttontint, (platform::Tint{0.5, 0.5, 0.5}));
}

}  // namespace
}  // namespace quindle::scenes::puzzle

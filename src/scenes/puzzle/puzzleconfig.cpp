/*
 * Builds the table of all puzzles in one go at the first request and hands out references to it
 * from then on. The rows are written sparsely: small helpers spread each short list of characters,
 * eggs and baskets over a full array, where whatever a row does not name stays off. Numbers in the
 * rows count from 1 and array entries from 0, so each lookup subtracts one, and none of them
 * checks its range. Names are views of string literals, which live as long as the program.
 */
#include "scenes/puzzle/puzzleconfig.h"

#include <cstdlib>
#include <initializer_list>

namespace quindle::scenes::puzzle {

using enum RevealItem;

// Each order holds all seven items once, shown by a row or not. A later item covers an earlier
// one: revealorder 5 reads entry 4, where chick3 comes after front and before basket, so it stands
// over the front but behind the basket.
const std::array<RevealOrder, 6> kRevealOrders = {{
    {bunny1, bunny2, chick1, chick2, chick3, front, basket},
    {bunny1, bunny2, front, basket, chick1, chick2, chick3},
    {front, basket, bunny1, bunny2, chick1, chick2, chick3},
    {front, basket, chick1, chick2, chick3, bunny1, bunny2},
    {bunny1, bunny2, chick1, chick2, front, chick3, basket},
    {bunny1, bunny2, chick1, chick2, front, basket, chick3},
}};

int PuzzleRow::basketnumber() const {
  for (int k = 1; k <= kBasketCount; ++k) {
    if (basketon[static_cast<std::size_t>(k - 1)]) return k;
  }
  // Zero is no basket's number, so test for it before using the result less one as an index.
  return 0;
}

namespace {

// Rows fill this by position, scale before place: {C::chick1, 0.4, 220, 213} is scale 0.4 at (220,
// 213).
struct Placed {
  Character character;
  double scale, x, y;
};

// It carries no scale, because a row's eggs share its eggscale.
struct ColouredEgg {
  std::string_view colour;
  double x, y;
};

// An empty list leaves every character off; one listed twice keeps its last entry.
std::array<CharacterPlace, kCharacterCount> characters(std::initializer_list<Placed> on) {
  std::array<CharacterPlace, kCharacterCount> all{};
  // The enum starts at 1: chick1 is 3 and fills entry 2.
  for (const Placed& p : on)
    all[static_cast<std::size_t>(p.character) - 1] = {true, p.scale, p.x, p.y};
  return all;
}

// The rows name their eggs by colour, as they are written down; a misspelt colour is caught by
// the tests of the table rather than by a player.
std::array<EggPlace, kEggCount> eggs(std::initializer_list<ColouredEgg> on) {
  // The place in eggcolours decides the entry, not the order in the list: lilac always lands in
  // entry 3.
  std::array<EggPlace, kEggCount> all{};
  for (const ColouredEgg& egg : on) {
    // The bounds test has to stay ahead of the comparison, which would otherwise read past the
    // last colour.
    std::size_t i = 0;
    while (i < eggcolours.size() && eggcolours[i].name != egg.colour) ++i;
    // Going on would write past the end of the array. As all rows are built together, one unknown
    // colour ends the program whichever puzzle was asked for.
    if (i == eggcolours.size()) std::abort();
    all[i] = {true, egg.x, egg.y};
  }
  return all;
}

// Takes 1 to 3 and switches on exactly that basket. A 0 would turn into a huge index in the cast.
std::array<bool, kBasketCount> basket(int number) {
  std::array<bool, kBasketCount> on{};
  on[static_cast<std::size_t>(number - 1)] = true;
  return on;
}

using C = Character;

// Fields a row leaves out keep the defaults of PuzzleRow, such as no arrow and Chick3Mode::none.
// Those it names must follow the order of their declaration, or the initializer does not compile.
// eggstocollect is written by hand and equals the number of eggs listed in each row, so change the
// two together.
std::array<PuzzleRow, kPuzzleCount> makeRows() {
  std::array<PuzzleRow, kPuzzleCount> rows{};
  // The only row with the arrow on. Its basket scale of 0.46 makes the basket about 89 by 123 (194
  // and 268 times 0.46).
  rows[0] = {.picturename = "puzzle1",
             .backimage = "farmback.jpg",
             .frontimage = "farmfront.png",
             .characters = characters({{C::chick1, 0.4, 220, 213}}),
             .eggs = eggs({{"blue", 438, 242}, {"lilac", 134, 266}, {"magenta", 237, 242}}),
             .eggstocollect = 3,
             .eggscale = 0.4,
             .basketon = basket(3),
             .basketx = 295,
             .baskety = 254,
             .basketscale = 0.46,
             .arrowon = true,
             .revealorder = 1,
             .revealanimations = {{C::chick1, "eyes"}}};
  rows[1] = {
      .picturename = "puzzle2",
      .backimage = "forestback.jpg",
      .frontimage = "forrestfront.png",
      .characters = characters({{C::bunny1, 0.86, 294, 163}}),
      .eggs = eggs(
          {{"lemon", 132, 239}, {"papaya", 359, 254}, {"robins", 219, 250}, {"turq", 176, 229}}),
      .eggstocollect = 4,
      .eggscale = 0.4,
      .basketon = basket(2),
      .basketx = 406,
      .baskety = 176,
      .basketscale = 0.4,
      .revealorder = 1,
      .revealanimations = {{C::bunny1, "arm"}}};
  // Rows that show chick3 also set chick3mode, which is none by default. Order 5 keeps chick3 over
  // the front and behind the basket.
  rows[2] = {
      .picturename = "puzzle3",
      .backimage = "fenceback.jpg",
      .frontimage = "fencefront.png",
      .characters = characters({{C::chick3, 0.35, 160, 272}}),
      .eggs =
          eggs({{"lilac", 153, 96}, {"mint", 422, 197}, {"orange", 135, 191}, {"peach", 214, 191}}),
      .eggstocollect = 4,
      .eggscale = 0.6,
      .basketon = basket(1),
      .basketx = 341,
      .baskety = 188,
      .basketscale = 0.8,
      .revealorder = 5,
      .chick3mode = Chick3Mode::poptohatch};
  rows[3] = {
      .picturename = "puzzle4",
      .backimage = "meadowback.jpg",
      .frontimage = "meadowfront.png",
      .characters = characters({{C::bunny2, 0.3, 354, 119}}),
      .eggs = eggs(
          {{"blue", 295, 170}, {"paleyellow", 137, 270}, {"pink", 334, 222}, {"robins", 453, 214}}),
      .eggstocollect = 4,
      .eggscale = 0.4,
      .basketon = basket(1),
      .basketx = 291.5,
      .baskety = 255,
      .basketscale = 0.4,
      .revealorder = 1,
      .revealanimations = {{C::bunny2, "arm"}}};
  // Order 2 raises the chicks after front and basket, so both stand before them.
  rows[4] = {.picturename = "puzzle5",
             .backimage = "springback.jpg",
             .frontimage = "springfront.png",
             .characters = characters({{C::chick1, 0.35, 146, 269}, {C::chick2, 0.35, 381, 266}}),
             .eggs = eggs({{"lemon", 212, 268},
                           {"palegreen", 357, 183},
                           {"peach", 390, 181},
                           {"seagreen", 119, 232}}),
             .eggstocollect = 4,
             .eggscale = 0.4,
             .basketon = basket(3),
             .basketx = 298,
             .baskety = 248,
             .basketscale = 0.4,
             .revealorder = 2};
  // The only row that tints the back button; in the others the optional stays empty.
  rows[5] = {
      .picturename = "puzzle6",
      .backimage = "sunriseback.jpg",
      .frontimage = "sunrisefront.png",
      .characters = characters({{C::bunny2, 0.56, 421, 235}}),
      .eggs = eggs(
          {{"blue", 375, 230}, {"lilac", 298, 220}, {"orange", 159, 239}, {"palepink", 416, 149}}),
      .eggstocollect = 4,
      .eggscale = 0.4,
      .basketon = basket(1),
      .basketx = 232,
      .baskety = 264,
      .basketscale = 0.4,
      .revealorder = 3,
      .revealanimations = {{C::bunny2, "arm"}},
      .backbuttontint = platform::Tint{0.5, 0.5, 0.5}};
  // Order 6 raises chick3 last, over the basket, while bunny1 stays behind the front.
  rows[6] = {
      .picturename = "puzzle7",
      .backimage = "farmback.jpg",
      .frontimage = "farmfront.png",
      .characters = characters({{C::bunny1, 0.4, 424, 161}, {C::chick3, 0.28, 126, 281}}),
      .eggs = eggs(
          {{"green", 175, 274}, {"lemon", 212, 277}, {"lilac", 437, 245}, {"magenta", 408, 192}}),
      .eggstocollect = 4,
      .eggscale = 0.4,
      .basketon = basket(2),
      .basketx = 292,
      .baskety = 232,
      .basketscale = 0.4,
      .revealorder = 6,
      .revealanimations = {{C::bunny1, "arm"}},
      .chick3mode = Chick3Mode::poptohatch};
  rows[7] = {.picturename = "puzzle8",
             .backimage = "forestback.jpg",
             .frontimage = "forrestfront.png",
             .characters = characters({{C::chick1, 1, 291, 189}}),
             .eggs = eggs({{"mint", 128, 255},
                           {"orange", 214, 247},
                           {"palegreen", 370, 277},
                           {"palepink", 164, 223}}),
             .eggstocollect = 4,
             .eggscale = 0.4,
             .basketon = basket(3),
             .basketx = 405,
             .baskety = 179,
             .basketscale = 0.4,
             .revealorder = 3,
             .revealanimations = {{C::chick1, "eyes"}}};
  rows[8] = {.picturename = "puzzle9",
             .backimage = "fenceback.jpg",
             .frontimage = "fencefront.png",
             .characters = characters({{C::chick3, 0.35, 147, 225}}),
             .eggs = eggs({{"paleyellow", 423, 100},
                           {"papaya", 153, 102},
                           {"peach", 217, 209},
                           {"pink", 439, 196}}),
             .eggstocollect = 4,
             .eggscale = 0.6,
             .basketon = basket(3),
             .basketx = 345,
             .baskety = 220,
             .basketscale = 0.8,
             .revealorder = 5,
             .chick3mode = Chick3Mode::hatched};
  // The only row with chick2walks, on which the frame loop calls walkchick2 once the puzzle is
  // done; order 2 has chick2 in front of the basket.
  rows[9] = {
      .picturename = "puzzle10",
      .backimage = "meadowback.jpg",
      .frontimage = "meadowfront.png",
      .characters = characters({{C::chick1, 0.3, 130, 182}, {C::chick2, 0.4, 396, 264}}),
      .eggs = eggs(
          {{"robins", 137, 270}, {"seagreen", 250, 170}, {"turq", 336, 225}, {"yellow", 451, 220}}),
      .eggstocollect = 4,
      .eggscale = 0.4,
      .basketon = basket(2),
      .basketx = 282,
      .baskety = 236,
      .basketscale = 0.4,
      .revealorder = 2,
      .revealanimations = {{C::chick1, "eyes"}, {C::chick2, "feet"}},
      .chick2walks = true};
  // The only row with order 4, which raises bunny2 last, above everything else in the order.
  rows[10] = {
      .picturename = "puzzle11",
      .backimage = "springback.jpg",
      .frontimage = "springfront.png",
      .characters = characters({{C::bunny2, 1, 288, 180}}),
      .eggs =
          eggs({{"blue", 291, 72}, {"green", 388, 181}, {"lemon", 219, 266}, {"lilac", 359, 278}}),
      .eggstocollect = 4,
      .eggscale = 0.4,
      .basketon = basket(1),
      .basketx = 135,
      .baskety = 249,
      .basketscale = 0.4,
      .revealorder = 4,
      .revealanimations = {{C::bunny2, "arm"}}};
  rows[11] = {.picturename = "puzzle12",
              .backimage = "sunriseback.jpg",
              .frontimage = "sunrisefront.png",
              .characters = characters({{C::chick1, 0.4, 235, 265}, {C::chick3, 0.4, 379, 268}}),
              .eggs = eggs({{"magenta", 377, 224},
                            {"mint", 179, 184},
                            {"orange", 320, 185},
                            {"palegreen", 418, 151}}),
              .eggstocollect = 4,
              .eggscale = 0.4,
              .basketon = basket(3),
              .basketx = 138,
              .baskety = 262,
              .basketscale = 0.4,
              .revealorder = 3,
              .revealanimations = {{C::chick1, "eyes"}},
              .chick3mode = Chick3Mode::hatched};
  return rows;
}

}  // namespace

const std::array<PuzzleRow, kPuzzleCount>& puzzleconfig() {
  // A local static is built once, on the first call, even if threads race for it. Visits keep a
  // reference to their row, so the table must stay in place.
  static const std::array<PuzzleRow, kPuzzleCount> rows = makeRows();
  return rows;
}

const PuzzleRow& puzzlerow(int puzzle) {
  // Puzzle 12 reads entry 11. The index is unchecked, so the caller keeps to 1 to 12, as
  // registerPuzzles does with its loop.
  return puzzleconfig()[static_cast<std::size_t>(puzzle - 1)];
}

}  // namespace quindle::scenes::puzzle

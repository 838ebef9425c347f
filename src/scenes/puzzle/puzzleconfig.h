// What sets one puzzle apart from the other eleven: one row each, read-only while a scene runs.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/tree/display.h"

namespace quindle::scenes::puzzle {

inline constexpr int kPuzzleCount = 12;
inline constexpr int kCharacterCount = 5;
inline constexpr int kEggCount = 17;
inline constexpr int kBasketCount = 3;

// Image sizes at scale 1; the egg game's landing box is the basket's, scaled.
inline constexpr double kEggWidth = 69, kEggHeight = 96;
inline constexpr double kBasketWidth = 194, kBasketHeight = 268;

// Characters by number: the number indexes the rows, the sheets and the groups.
enum class Character { bunny1 = 1, bunny2, chick1, chick2, chick3 };
inline constexpr std::array<std::string_view, kCharacterCount> kCharacterNames = {
    "bunny1", "bunny2", "chick1", "chick2", "chick3"};

struct EggColour {
  std::string_view name;
  std::string_view file;
};

// The seventeen colours in the order the eggs are numbered, built and revealed.
inline constexpr std::array<EggColour, kEggCount> eggcolours = {{
    {"blue", "brimselsprites/blue.png"},
    {"green", "brimselsprites/green.png"},
    {"lemon", "brimselsprites/lemon.png"},
    {"lilac", "brimselsprites/lilac.png"},
    {"magenta", "brimselsprites/magenta.png"},
    {"mint", "brimselsprites/mint.png"},
    {"orange", "brimselsprites/orange.png"},
    {"palegreen", "brimselsprites/palegreen.png"},
    {"palepink", "brimselsprites/palepink.png"},
    {"paleyellow", "brimselsprites/paleyellow.png"},
    {"papaya", "brimselsprites/papaya.png"},
    {"peach", "brimselsprites/peach.png"},
    {"pink", "brimselsprites/pink.png"},
    {"robins", "brimselsprites/robins.png"},
    {"seagreen", "brimselsprites/seagreen.png"},
    {"turq", "brimselsprites/turq.png"},
    {"yellow", "brimselsprites/yellow.png"},
}};

// A character's switch with the scale of its parts and the place of its group.
struct CharacterPlace {
  bool on = false;
  double scale = 0;
  double x = 0, y = 0;
};

struct EggPlace {
  bool on = false;
  double x = 0, y = 0;
};

enum class Chick3Mode { none, poptohatch, hatched };

// What the reveal raises, bottom to top.
enum class RevealItem { bunny1, bunny2, chick1, chick2, chick3, front, basket };
using RevealOrder = std::array<RevealItem, 7>;
// Orders 1 to 6 are entries 0 to 5.
extern const std::array<RevealOrder, 6> kRevealOrders;

// A sequence the reveal starts on a shown character.
struct RevealAnimation {
  Character character;
  std::string_view sequence;
};

struct PuzzleRow {
  std::string_view picturename;
  std::string_view backimage;
  std::string_view frontimage;
  // By character number less one: bunny1on/bunny1place .. chick3on/chick3place.
  std::array<CharacterPlace, kCharacterCount> characters{};
  // eggon with eggplaces, in eggcolours order.
  std::array<EggPlace, kEggCount> eggs{};
  int eggstocollect = 0;
  double eggscale = 0;
  std::array<bool, kBasketCount> basketon{};
  double basketx = 0, baskety = 0;
  double basketscale = 0;
  bool arrowon = false;
  int revealorder = 0;
  std::vector<RevealAnimation> revealanimations{};
  Chick3Mode chick3mode = Chick3Mode::none;
  std::optional<platform::Tint> backbuttontint{};
  bool chick2walks = false;
  bool layoutmode = false;
  bool startsolved = false;

  const CharacterPlace& character(Character c) const {
    return characters[static_cast<std::size_t>(c) - 1];
  }
  bool on(Character c) const { return character(c).on; }
  // The first switched-on basket, 1 to 3; 0 where none is on.
  int basketnumber() const;
  const RevealOrder& reveal() const {
    return kRevealOrders[static_cast<std::size_t>(revealorder - 1)];
  }
};

// Row 1 for puzzle1 to row 12 for puzzle12.
const std::array<PuzzleRow, kPuzzleCount>& puzzleconfig();
// The row of a puzzle number 1 to 12.
const PuzzleRow& puzzlerow(int puzzle);

}  // namespace quindle::scenes::puzzle

/*
 * Builds the sprite sheet tables of the five characters from frame lists written once, at factor
 * 1. Each character's row supplies the sizes and names from which makeTable derives its tables for
 * factors 1, 2 and 4. The finished list is built on the first request and shared by all later
 * ones.
 */
#include "sheets/brimselsprites/charactersheets.h"

#include <span>

namespace quindle::sheets {
namespace {

// Listed in frame-number order, which is the alphabetical order of the names.
constexpr TrimmedFrame kBunnyFrames[] = {
    {"arm 1", 143, 326, 71, 44, 20, 155},     {"arm 2", 143, 292, 72, 32, 18, 155},
    {"arm 3", 68, 286, 73, 44, 17, 141},      {"arm 4", 2, 276, 64, 65, 26, 118},
    {"eyes closed", 68, 276, 77, 8, 77, 106}, {"eyes open", 147, 276, 74, 14, 78, 102},
    {"without", 2, 2, 187, 272, 21, 12},
};
constexpr TrimmedFrame kChick1Frames[] = {
    {"head 1", 2, 136, 128, 134, 69, 34},   {"head 2", 299, 2, 128, 132, 71, 40},
    {"head 3", 299, 136, 127, 131, 74, 47}, {"head 4", 169, 2, 128, 136, 68, 36},
    {"legs 1", 132, 184, 87, 45, 70, 230},  {"legs 2", 429, 2, 78, 45, 75, 231},
    {"legs 3", 132, 231, 84, 40, 67, 234},  {"legs 4", 132, 140, 94, 42, 54, 230},
    {"without", 2, 2, 165, 132, 22, 114},
};
// The four legs frames match chick 1's except in their first two numbers, so a change to the
// others probably belongs in both lists.
constexpr TrimmedFrame kChick2Frames[] = {
    {"beak 1", 227, 2, 21, 25, 16, 103},  {"beak 2", 178, 2, 23, 19, 14, 109},
    {"beak 3", 203, 2, 22, 22, 14, 109},  {"beak 4", 178, 23, 22, 14, 14, 109},
    {"blink", 202, 26, 19, 9, 51, 108},   {"eye", 223, 29, 17, 16, 52, 104},
    {"legs 1", 98, 216, 87, 45, 70, 230}, {"legs 2", 88, 263, 78, 45, 75, 231},
    {"legs 3", 2, 260, 84, 40, 67, 234},  {"legs 4", 2, 216, 94, 42, 54, 230},
    {"without", 2, 2, 174, 212, 27, 34},
};
constexpr TrimmedFrame kChick3Frames[] = {
    {"blink", 75, 239, 77, 12, 76, 93},      {"eyes", 2, 239, 71, 13, 78, 91},
    {"topon", 160, 2, 159, 177, 33, 11},     {"wings 1", 321, 53, 154, 36, 32, 126},
    {"wings 2", 316, 181, 155, 51, 27, 115}, {"wings 3", 160, 181, 154, 52, 36, 111},
    {"wings 4", 321, 2, 160, 49, 27, 114},   {"without", 2, 2, 156, 235, 34, 17},
};

// The sizes are those of factor 1. The key goes into sheet names, while the words, which may hold
// a space, go into frame names, so the two are not interchangeable.
struct Character {
  std::string_view key;
  std::string_view words;  // what every frame name starts with
  int sheetWidth, sheetHeight;
  int sourceWidth, sourceHeight;
  std::span<const TrimmedFrame> frames;
  // Chick 3's twins carry a source height one pixel taller than doubling gives.
  int sourceHeight2x = 0;
  // Zero in either override means that the plain product holds.
  int sourceHeight4x = 0;
};

// The two bunnies share one sheet layout and differ only in their names.
constexpr std::array<Character, 5> kCharacterData = {{
    {"bunny1", "bunny", 256, 512, 225, 300, kBunnyFrames},
    {"bunny2", "bunny 2", 256, 512, 225, 300, kBunnyFrames},
    {"chick1", "chick 1", 512, 512, 225, 300, kChick1Frames},
    {"chick2", "chick 2", 256, 512, 225, 300, kChick2Frames},
    {"chick3", "chick 3", 512, 256, 225, 265, kChick3Frames, 531, 1061},
}};

// For chick 3, 265 * 2 = 530 and 265 * 4 = 1060 give way to 531 and 1061; a bunny at factor 4 gets
// 300 * 4 = 1200.
int twinSourceHeight(const Character& c, int factor) {
  if (factor == 2 && c.sourceHeight2x != 0) return c.sourceHeight2x;
  if (factor == 4 && c.sourceHeight4x != 0) return c.sourceHeight4x;
  return c.sourceHeight * factor;
}

// The frames are passed unscaled along with the factor, whereas the sheet and source sizes are
// already multiplied here.
SheetTable makeTable(const Character& c, int factor) {
  return trimmedTable(characterSheetName(c.key, factor), c.words, c.frames, factor,
                      c.sheetWidth * factor, c.sheetHeight * factor, c.sourceWidth * factor,
                      twinSourceHeight(c, factor));
}

}  // namespace

// Factor 1 adds no suffix: chick1 gives "brimselsprites.chick1", and at factor 2
// "brimselsprites.chick1@2x".
std::string characterSheetName(std::string_view character, int resfactor) {
  std::string name = "brimselsprites." + std::string(character);
  if (resfactor != 1) name += "@" + std::to_string(resfactor) + "x";
  return name;
}

std::string characterSheetImage(std::string_view character) {
  return "brimselsprites/" + std::string(character) + ".png";
}

const std::vector<SheetTable>& characterSheetTables() {
  static const std::vector<SheetTable> tables = [] {
    std::vector<SheetTable> list;
    for (const Character& c : kCharacterData) {
      // Tables lie in threes per character, so chick 2 at factor 4 is at index 3 * 3 + 2 = 11.
      for (int factor : {1, 2, 4}) list.push_back(makeTable(c, factor));
    }
    return list;
  }();
  return tables;
}

}  // namespace quindle::sheets

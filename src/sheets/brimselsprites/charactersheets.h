// The sheets of the reward picture's five characters. Every part of a character (body, eyes,
// arm, legs, beak, wings) is a trimmed frame that shares the character's source box, so parts
// shown at one position line up into the whole character.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheettable.h"

namespace quindle::sheets {

inline constexpr std::array<std::string_view, 5> kCharacters = {"bunny1", "bunny2", "chick1",
                                                                "chick2", "chick3"};

// "brimselsprites.bunny1", or with "@2x" / "@4x" for resfactor 2 and 4.
std::string characterSheetName(std::string_view character, int resfactor);
// The sheet image the base table describes: "brimselsprites/bunny1.png".
std::string characterSheetImage(std::string_view character);

// The fifteen tables: each character at the base size and its twice and four-times twins.
const std::vector<SheetTable>& characterSheetTables();

}  // namespace quindle::sheets

// The frames the puzzle picture is cut into, one table per piece count and resolution.
#pragma once

#include <string>
#include <vector>

#include "sheets/sheettable.h"

namespace quindle::sheets {

// The size of every puzzle picture at the base resolution.
inline constexpr int kPictureWidth = 385;
inline constexpr int kPictureHeight = 320;

// "9piece", "9piece2x", "9piece4x" for resfactor 1, 2 and 4.
std::string pieceSheetName(int count, int resfactor);

// The fifteen tables, each resolution's frames being the base frames times its factor.
const std::vector<SheetTable>& pieceSheetTables();

}  // namespace quindle::sheets

// The resolution the puzzle picture is cut at. It follows the screen, not the puzzle: the content
// scale picks the set, the piece count picks the table within it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/draw/imagesheet.h"
#include "platform/runtime.h"
#include "sheets/sheettable.h"

namespace quindle::scenes::puzzle {

struct PieceSet {
  int resfactor = 1;      // sheet units per base unit
  double resscale = 1;    // the scale at which a piece shows its base size: 1 / resfactor
  std::string ressuffix;  // of the masks and of the picture file: "", "@2x" or "@4x"

  // "puzzle3" -> "puzzle3@2x.jpg".
  std::string pictureFile(std::string_view picturename) const;
  friend bool operator==(const PieceSet&, const PieceSet&) = default;
};

inline const PieceSet kBaseSet{1, 1.0, ""};
inline const PieceSet kSet2x{2, 0.5, "@2x"};
inline const PieceSet kSet4x{4, 0.25, "@4x"};

// Content units per screen pixel decide: at most 0.35 the 4x set, at most 2 the 2x set, and a
// coarser screen the base set, so every screen gets a set to cut from.
const PieceSet& choosePieceSet(double contentScale);

// The fraction of full size at which a piece waits in the tray; 0 for a count with no cut.
double trayScale(int count);

// The frame table of the count at the set's resolution; nullptr for a count with no cut.
const sheets::SheetTable* pieceSheetTable(int count, const PieceSet& set);

// The puzzle picture of the set, cut by the count's table.
std::shared_ptr<platform::ImageSheet> loadPieceSheet(platform::Runtime& runtime,
                                                     std::string_view picturename, int count,
                                                     const PieceSet& set);

}  // namespace quindle::scenes::puzzle

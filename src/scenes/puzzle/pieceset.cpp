/*
 * Turns the content scale and the piece count into a sheet of pieces: the scale chooses a set,
 * whose factor finds the frame table and whose suffix names the picture, so both have to come from
 * the same set.
 */
#include "scenes/puzzle/pieceset.h"

#include "platform/services/random.h"
#include "sheets/piecesheets.h"

namespace quindle::scenes::puzzle {

std::string PieceSet::pictureFile(std::string_view picturename) const {
  return std::string(picturename) + ressuffix + ".jpg";
}

const PieceSet& choosePieceSet(double contentScale) {
  // The smaller bound is tested first: 0.3 passes both tests and would get the 2x set if they were
  // swapped.
  if (contentScale <= 0.35) return kSet4x;
  if (contentScale <= 2) return kSet2x;
  return kBaseSet;
}

double trayScale(int count) {
  switch (count) {
    case 9:
      return 0.2;
    case 12:
    case 16:
    case 20:
      return 0.25;
    case 24:
      return 0.3;
    default:
      return 0;
  }
}

const sheets::SheetTable* pieceSheetTable(int count, const PieceSet& set) {
  return sheets::findSheetTable(sheets::pieceSheetName(count, set.resfactor));
}

std::shared_ptr<platform::ImageSheet> loadPieceSheet(platform::Runtime& runtime,
                                                     std::string_view picturename, int count,
                                                     const PieceSet& set) {
  const sheets::SheetTable* table = pieceSheetTable(count, set);
  // A count without a table ends here, before a picture is loaded.
  if (!table) return nullptr;
  // The table is written at the picture's own resolution, so the file is taken as named.
  return platform::ImageSheet::loadExact(runtime, set.pictureFile(picturename), table->getSheet());
}

}  // namespace quindle::scenes::puzzle

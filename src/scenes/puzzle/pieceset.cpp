#include "scenes/puzzle/pieceset.h"

#include "platform/random.h"
#include "scenes/puzzle/puzzlescene.h"
#include "sheets/piecesheets.h"

namespace quindle::scenes::puzzle {

std::string PieceSet::pictureFile(std::string_view picturename) const {
  return std::string(picturename) + ressuffix + ".jpg";
}

const PieceSet& choosePieceSet(double contentScale) {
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
  if (!table) return nullptr;
  // The table is written at the picture's own resolution, so the file is taken as named.
  return platform::ImageSheet::loadExact(runtime, set.pictureFile(picturename), table->getSheet());
}

void PuzzleVisit::choosepiecesheet() {
  const PieceSet& set = choosePieceSet(contentscale);
  piecesheetdata = pieceSheetTable(N, set);
  piecesheet = loadPieceSheet(runtime, config.picturename, N, set);
  resfactor = set.resfactor;
  resscale = set.resscale;
  ressuffix = set.ressuffix;
}

void PuzzleVisit::startpiecestate() {
  pieces.reset(N);
  trayscale = trayScale(N);
  freedslotx = 0;
  freedsloty = 0;
  puzzledone = false;
  stars.clear();
  dragfree = true;
  // Seeded in whole seconds, so two visits within one second deal the same tray.
  auto& random = platform::randomSource(runtime);
  random.seedFromClock();
  random.real();
  random.real();
}

}  // namespace quindle::scenes::puzzle

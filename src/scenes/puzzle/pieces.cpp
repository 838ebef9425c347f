#include "scenes/puzzle/pieces.h"

#include <algorithm>

#include "sheets/piececuts.h"

namespace quindle::scenes::puzzle {

PieceStates piecestates(const PuzzlePiece& piece) {
  const bool shown = piece.image && piece.image->visible();
  const auto at = [&](double x, double y) {
    return piece.image && piece.image->x() == x && piece.image->y() == y;
  };
  // A snap leaves the held mark as it was, and so does a reshuffle that takes a piece whose drag
  // was cancelled out of the tray: placed and waiting are what the piece is, whatever it holds.
  const bool held = piece.picked && piece.held && !piece.placed;
  const bool loose = piece.picked && !piece.held && !piece.placed && shown;
  return {.tray = loose && at(piece.trayx, piece.trayy),
          .held = held,
          .gliding = loose && !at(piece.trayx, piece.trayy),
          .placed = piece.picked && piece.placed && shown && at(piece.homex, piece.homey),
          .waiting = !piece.picked && !piece.placed && !shown};
}

std::string pieceName(int number) { return "piece" + std::to_string(number); }

void Pieces::reset(int count) {
  records_.assign(static_cast<std::size_t>(std::max(count, 0)), PuzzlePiece{});
  for (int k = 1; k <= this->count(); ++k) (*this)[k].number = k;
}

void Pieces::cut(const PieceSet& set) {
  const sheets::Cut* cut = sheets::findCut(count());
  if (!cut) return;
  for (PuzzlePiece& piece : records_) {
    const sheets::PieceCut& c = cut->piece(piece.number);
    piece.anchorx = c.anchorX.value();
    piece.anchory = c.anchorY.value();
    piece.mask = sheets::maskFileName(count(), piece.number, set.ressuffix);
    piece.homex = c.homeX;
    piece.homey = c.homeY;
    piece.maskoffsetx = c.maskOffsetX;
    piece.maskoffsety = c.maskOffsetY;
  }
}

namespace {

// The piece's frame of the sheet and its mask, drawn at the sheet's resolution: one mask pixel
// to one unit of the image.
platform::TextureCache::CutAhead pieceMask(const PuzzlePiece& piece, const PieceSet& set) {
  return {piece.number, piece.mask, static_cast<double>(piece.maskoffsetx * set.resfactor),
          static_cast<double>(piece.maskoffsety * set.resfactor), 1.0};
}

}  // namespace

std::vector<platform::TextureCache::CutAhead> pieceCutsAhead(int count, const PieceSet& set) {
  Pieces pieces;
  pieces.reset(count);
  pieces.cut(set);
  std::vector<platform::TextureCache::CutAhead> cuts;
  for (const PuzzlePiece& piece : pieces) {
    if (!piece.mask.empty()) cuts.push_back(pieceMask(piece, set));
  }
  return cuts;
}

void Pieces::build(platform::Runtime& runtime, const platform::ImageSheetRef& sheet,
                   const PieceSet& set, double trayscale, platform::Group& scenegroup) {
  std::vector<platform::TextureCache::MaskRequest> masks;
  for (PuzzlePiece& piece : records_) {
    auto image = platform::newImageFromSheet(runtime, sheet, piece.number, &scenegroup);
    image->name = pieceName(piece.number);
    image->setAnchor(piece.anchorx, piece.anchory);
    const auto mask = pieceMask(piece, set);
    masks.push_back({image.get(), mask.maskFile, mask.offsetX, mask.offsetY, mask.pixelsPerUnit});
    image->setScale(trayscale * set.resscale);
    piece.image = std::move(image);
    piece.picked = false;
  }
  runtime.applyMasks(masks);
}

int Pieces::placedCount() const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [](const PuzzlePiece& p) { return p.placed; }));
}

}  // namespace quindle::scenes::puzzle

// The puzzle's pieces: one record per piece of the cut, its masked image and its state in play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/imagesheet.h"
#include "platform/runtime.h"
#include "platform/tree/display.h"
#include "scenes/controls.h"
#include "scenes/hooks.h"
#include "scenes/puzzle/pieceset.h"

namespace quindle::scenes::puzzle {

struct PuzzlePiece {
  int number = 0;
  std::shared_ptr<platform::Image> image;

  // Fixed for the visit, from the cut of the count.
  std::string mask;  // the mask file at the scene's piece set
  double anchorx = 0.5, anchory = 0.5;
  int maskoffsetx = 0, maskoffsety = 0;  // base units
  int homex = 0, homey = 0;              // content units

  // Where the anchor waits in the tray; (0, 0) while the piece waits hidden.
  double trayx = 0, trayy = 0;
  bool picked = false;  // dealt into the tray (and still so once placed)
  bool held = false;    // treated as in the hand; a cancelled touch leaves it so
  bool placed = false;  // home for good

  // Its drag and the drag's listener, attached while the piece is not placed.
  Drag drag;
  TouchHook handler;
};

// Pieces 1 to N. Nothing is added or removed while the scene lives, and every loop runs over
// 1 .. N only.
class Pieces {
 public:
  // N fresh records, none held or placed.
  void reset(int count);
  // Anchors, masks, mask offsets and homes from the cut of N, masks named for the set.
  void cut(const PieceSet& set);
  // Each piece's image: its frame of the sheet, anchored, masked (hit tests on the shape too),
  // at tray size, inserted on top of the group in piece order; not yet dealt.
  void build(platform::Runtime& runtime, const platform::ImageSheetRef& sheet, const PieceSet& set,
             double trayscale, platform::Group& scenegroup);

  int count() const { return static_cast<int>(records_.size()); }
  PuzzlePiece& operator[](int number) { return records_[static_cast<std::size_t>(number - 1)]; }
  const PuzzlePiece& operator[](int number) const {
    return records_[static_cast<std::size_t>(number - 1)];
  }
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  int placedCount() const;
  bool allPlaced() const { return placedCount() == count(); }

 private:
  std::vector<PuzzlePiece> records_;
};

// The masks of N's pieces as their build applies them, so that they can be cut ahead of it.
std::vector<platform::TextureCache::CutAhead> pieceCutsAhead(int count, const PieceSet& set);

// Every state of play whose marks a piece bears, for tests that play at random: in the tray (at
// its tray place), held, gliding back to it, placed (home), waiting (not dealt, hidden). A piece
// in play bears exactly one.
struct PieceStates {
  bool tray = false, held = false, gliding = false, placed = false, waiting = false;
  int count() const { return tray + held + gliding + placed + waiting; }
};
PieceStates piecestates(const PuzzlePiece& piece);

// "piece7": the name a script finds a piece by.
std::string pieceName(int number);

}  // namespace quindle::scenes::puzzle

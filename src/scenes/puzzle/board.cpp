#include "scenes/puzzle/board.h"

#include <string>

#include "platform/config.h"
#include "platform/services/random.h"
#include "platform/services/sound.h"
#include "scenes/puzzle/buttons.h"
#include "scenes/puzzle/celebration.h"
#include "scenes/puzzle/growandglide.h"
#include "scenes/puzzle/pieceset.h"
#include "sheets/piececuts.h"

namespace quindle::scenes::puzzle {

using platform::TouchEvent;
using platform::TouchPhase;

bool snapsHome(double x, double y, double homex, double homey, double margin) {
  return homex - margin < x && x < homex + margin && homey - margin < y && y < homey + margin;
}

bool onscreen(const platform::Image& piece) {
  const platform::Point centre = piece.localToContent(
      {(0.5 - piece.anchorX()) * piece.width(), (0.5 - piece.anchorY()) * piece.height()});
  return platform::inContentArea(centre.x, centre.y);
}

void Board::start(int count, double margin) {
  count_ = count;
  margin_ = margin;
  placedcount_ = 0;
}

void Board::choosepiecesheet() {
  set_ = choosePieceSet(runtime_.contentScale());
  piecesheet_ = loadPieceSheet(runtime_, config_.picturename, count_, set_);
}

void Board::startpiecestate() {
  pieces_.reset(count_);
  trayscale_ = trayScale(count_);
  freedslotx_ = 0;
  freedsloty_ = 0;
  dragfree_ = true;
  // Seeded in whole seconds, so two visits within one second deal the same tray.
  auto& random = platform::randomSource(runtime_);
  random.seedFromClock();
  random.real();
  random.real();
}

void Board::makeboard() {
  boardback_ = runtime_.newImage("back.jpg", 387, 322, &scenegroup_);
  boardback_->name = "boardback";
  boardback_->setAnchor(0, 0);
  boardback_->setPosition(94, 0);
  boardframe_ = runtime_.newImage("puzzleback2.png", 693, 360, &scenegroup_);
  boardframe_->name = "boardframe";
  boardframe_->setAnchor(0, 0);
  boardframe_->setPosition(-106.5, -20);
}

void Board::makeguides(bool backhelp, bool outline) {
  if (backhelp) {
    backhelpimage_ =
        runtime_.newImage(std::string(config_.picturename) + ".jpg", 385, 320, nullptr);
    backhelpimage_->name = "backhelpimage";
    backhelpimage_->setPosition(288, 160);
    backhelpimage_->setAlpha(0.3);
  }
  if (outline) {
    outlineimage_ = runtime_.newImage(sheets::outlineFileName(count_), 388, 320, nullptr);
    outlineimage_->name = "outlineimage";
    outlineimage_->setPosition(290, 160);
  }
}

void Board::setpiecegeometry() { pieces_.cut(set_); }

void Board::makepieces() { pieces_.build(runtime_, piecesheet_, set_, trayscale_, scenegroup_); }

void Board::dealpieces() { tray_.firstDeal(); }

void Board::stackguides() {
  if (backhelpimage_) scenegroup_.insert(backhelpimage_);
  if (outlineimage_) scenegroup_.insert(outlineimage_);
}

void Board::attachdragpieces() {
  for (int k = 4; k >= 1; --k) {
    if (k <= count_) attachdragpiece(k);
  }
  for (int k = 5; k <= count_; ++k) attachdragpiece(k);
}

void Board::animatepieces() {
  for (int i = count_; i >= 1; --i) {
    PuzzlePiece& piece = pieces_[i];
    if (piece.placed || !piece.image) continue;
    auto& image = *piece.image;
    const PieceMotion moved =
        growandglide({image.x(), image.y(), image.xScale()}, piece.held, piece.trayx, piece.trayy,
                     trayscale_ * set_.resscale, set_.resscale);
    image.setPosition(moved.x, moved.y);
    image.setScale(moved.scale);
  }
}

void Board::raiseframe() {
  if (boardframe_) scenegroup_.insert(boardframe_);
}

void Board::hidepieces() {
  for (int i = 1; i <= count_; ++i) {
    if (pieces_[i].image) pieces_[i].image->setVisible(false);
  }
}

void Board::reshuffletray() { tray_.reshuffletray(); }

void Board::markallplaced() {
  for (int i = 1; i <= count_; ++i) pieces_[i].placed = true;
}

void Board::letgo() {
  for (int k = count_; k >= 1; --k) {
    if (!pieces_[k].placed) detachdragpiece(k);
  }
}

void Board::attachdragpiece(int k) {
  PuzzlePiece& piece = pieces_[k];
  if (!piece.image || piece.handler.attached()) return;
  // The held piece keeps every touch; while none is held a finger sliding onto one picks it up.
  piece.drag =
      Drag(runtime_, {.focus = DragFocus::everyTouch, .slideOnPicksUp = &dragfree_}, piece.image);
  piece.handler.set(piece.image, [this, k](const TouchEvent& e) { return dragpiece(k, e); });
  piece.handler.attach();
}

void Board::detachdragpiece(int k) {
  PuzzlePiece& piece = pieces_[k];
  piece.handler.detach();
}

bool Board::dragpiece(int k, const TouchEvent& event) {
  PuzzlePiece& piece = pieces_[k];
  auto& sound = runtime_.service<platform::Sound>();
  const DragStep step = piece.drag.touched(event);
  if (step == DragStep::pickedUp) {
    piece.held = true;
    if (sounds_.boing) sound.play(sounds_.boing);
  }
  // A drag cancelled with the piece off the screen (the window lost the focus there) would leave
  // it where no finger can reach it: it goes back to the tray instead.
  if (step == DragStep::released && event.phase == TouchPhase::cancelled &&
      !onscreen(*piece.image)) {
    piece.held = false;
  }
  // Judged where the piece stands; the release point itself moves nothing. A cancelled touch is
  // not judged and, on the screen, leaves the piece held where it was.
  if (event.phase == TouchPhase::ended) {
    if (snapsHome(piece.image->x(), piece.image->y(), piece.homex, piece.homey, margin_)) {
      snappiece(piece);
    } else {
      piece.held = false;
      if (sounds_.ret) sound.play(sounds_.ret);
    }
  }
  return true;
}

void Board::snappiece(PuzzlePiece& piece) {
  piece.image->setPosition(piece.homex, piece.homey);
  // Placing one of pieces 1 to 4 leaves the back button where it lies in the stacking.
  if (piece.number >= 5) buttons_.raiseback();
  if (sounds_.chime) runtime_.service<platform::Sound>().play(sounds_.chime);
  celebration_.sparkleat(piece.homex, piece.homey);
  detachdragpiece(piece.number);
  piece.placed = true;
  ++placedcount_;
  if (count_ - placedcount_ < 13) buttons_.fadeRandomize();
  freedslotx_ = piece.trayx;
  freedsloty_ = piece.trayy;
  tray_.refilltray(placedcount_, freedslotx_, freedsloty_);
  snapped_();
}

}  // namespace quindle::scenes::puzzle

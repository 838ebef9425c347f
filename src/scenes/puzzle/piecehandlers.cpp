#include "scenes/puzzle/piecehandlers.h"

#include "platform/config.h"
#include "platform/sound.h"
#include "scenes/puzzle/puzzlescene.h"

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

void PuzzleVisit::attachdragpiece(int k) {
  PuzzlePiece& piece = pieces[k];
  if (!piece.image || piece.handler.attached()) return;
  piece.handler.set(piece.image, [this, k](const TouchEvent& e) { return dragpiece(k, e); });
  piece.handler.attach();
}

void PuzzleVisit::detachdragpiece(int k) {
  PuzzlePiece& piece = pieces[k];
  piece.handler.detach();
}

bool PuzzleVisit::dragpiece(int k, const TouchEvent& event) {
  PuzzlePiece& piece = pieces[k];
  auto& sound = runtime.service<platform::Sound>();
  if (event.phase == TouchPhase::began || (event.phase == TouchPhase::moved && dragfree)) {
    dragfree = false;
    scenegroup->insert(piece.image);
    runtime.setFocus(piece.image);
    piece.held = true;
    if (boingsound) sound.play(boingsound);
    piece.isFocus = true;
    piece.x0 = event.x - piece.image->x();
    piece.y0 = event.y - piece.image->y();
  } else if (piece.isFocus) {
    if (event.phase == TouchPhase::moved) {
      piece.image->setPosition(event.x - piece.x0, event.y - piece.y0);
    } else if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
      runtime.touches().clearFocus();
      piece.isFocus = false;
      dragfree = true;
      // A drag cancelled with the piece off the screen (the window lost the focus there) would
      // leave it where no finger can reach it: it goes back to the tray instead.
      if (event.phase == TouchPhase::cancelled && !onscreen(*piece.image)) {
        piece.held = false;
      }
    }
  }
  // Judged where the piece stands; the release point itself moves nothing. A cancelled touch is
  // not judged and, on the screen, leaves the piece held where it was.
  if (event.phase == TouchPhase::ended) {
    if (snapsHome(piece.image->x(), piece.image->y(), piece.homex, piece.homey, margin)) {
      snappiece(piece);
    } else {
      piece.held = false;
      if (returnsound) sound.play(returnsound);
    }
  }
  return true;
}

void PuzzleVisit::snappiece(PuzzlePiece& piece) {
  piece.image->setPosition(piece.homex, piece.homey);
  // Placing one of pieces 1 to 4 leaves the back button where it lies in the stacking.
  if (piece.number >= 5) buttons_.raiseback();
  if (chimesound) runtime.service<platform::Sound>().play(chimesound);
  celebration_.sparkleat(piece.homex, piece.homey);
  detachdragpiece(piece.number);
  piece.placed = true;
  ++placedcount;
  if (N - placedcount < 13) buttons_.fadeRandomize();
  freedslotx = piece.trayx;
  freedsloty = piece.trayy;
  refilltray();
  checkcomplete();
}

}  // namespace quindle::scenes::puzzle

#include "scenes/puzzle/piecehandlers.h"

#include "platform/particles.h"

namespace quindle::scenes::puzzle {

using platform::TouchEvent;
using platform::TouchPhase;

bool snapsHome(double x, double y, int homex, int homey, double margin) {
  return homex - margin < x && x < homex + margin && homey - margin < y && y < homey + margin;
}

void PieceHandlers::attachAll() {
  const int n = s_.pieces.count();
  for (int k = 4; k >= 1; --k) {
    if (k <= n) attach(k);
  }
  for (int k = 5; k <= n; ++k) attach(k);
}

void PieceHandlers::attach(int k) {
  PuzzlePiece& piece = s_.pieces[k];
  if (!piece.image || piece.handler != 0) return;
  piece.handler =
      piece.image->addTouchListener([this, k](const TouchEvent& e) { return dragpiece(k, e); });
}

void PieceHandlers::detach(int k) {
  PuzzlePiece& piece = s_.pieces[k];
  if (piece.image && piece.handler != 0) piece.image->removeTouchListener(piece.handler);
  piece.handler = 0;
}

void PieceHandlers::play(const platform::SoundHandle& sound) {
  if (sound) s_.runtime.service<platform::Sound>().play(sound);
}

void PieceHandlers::pickUp(PuzzlePiece& piece, const TouchEvent& event) {
  s_.play.dragfree = false;
  s_.scenegroup.insert(piece.image);
  s_.runtime.setFocus(piece.image);
  piece.held = true;
  play(s_.boingsound);
  piece.isFocus = true;
  piece.x0 = event.x - piece.image->x();
  piece.y0 = event.y - piece.image->y();
}

bool PieceHandlers::dragpiece(int k, const TouchEvent& event) {
  PuzzlePiece& piece = s_.pieces[k];
  if (!piece.image) return true;
  if (event.phase == TouchPhase::began ||
      (event.phase == TouchPhase::moved && s_.play.dragfree)) {
    pickUp(piece, event);
  } else if (piece.isFocus) {
    if (event.phase == TouchPhase::moved) {
      piece.image->setPosition(event.x - piece.x0, event.y - piece.y0);
    } else if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
      s_.runtime.touches().clearFocus();
      piece.isFocus = false;
      s_.play.dragfree = true;
    }
  }
  // Judged where the piece stands; the release point itself moves nothing. A cancelled touch
  // is not judged and leaves the piece held where it was.
  if (event.phase == TouchPhase::ended) {
    if (snapsHome(piece.image->x(), piece.image->y(), piece.homex, piece.homey, s_.margin)) {
      snap(piece);
    } else {
      piece.held = false;
      play(s_.returnsound);
    }
  }
  return true;
}

void PieceHandlers::snap(PuzzlePiece& piece) {
  piece.image->setPosition(piece.homex, piece.homey);
  auto& particles = s_.runtime.service<platform::Particles>();
  if (auto sparkle = particles.emitterObject("E1")) sparkle->setPosition(piece.homex, piece.homey);
  // Placing one of pieces 1 to 4 leaves the back button where it lies in the stacking.
  if (piece.number >= 5 && s_.buttons.backbutton) s_.scenegroup.insert(s_.buttons.backbutton);
  play(s_.chimesound);
  particles.start("E1");
  detach(piece.number);
  piece.placed = true;
  ++s_.play.placedcount;
  if (s_.pieces.count() - s_.play.placedcount < 13 && !s_.play.randomizegone) {
    if (s_.buttons.randomizebutton) {
      s_.runtime.transition(s_.buttons.randomizebutton, {.timeMs = 400, .alpha = 0.0});
    }
    s_.play.randomizegone = true;
  }
  s_.play.freedslotx = piece.trayx;
  s_.play.freedsloty = piece.trayy;
  s_.tray.refilltray(s_.play.placedcount, s_.play.freedslotx, s_.play.freedsloty);
  if (s_.checkcomplete) s_.checkcomplete();
}

}  // namespace quindle::scenes::puzzle

/*
 * Deals unplaced pieces at random into the tray's places and hides the rest until there is room.
 * The piece's picked flag ties the steps together: dealing sets it, hiding and showing read it,
 * and a reshuffle clears it for unplaced pieces only. Dealing only records a place in trayx and
 * trayy; the image moves in a separate step.
 */
#include "scenes/puzzle/tray.h"

#include <algorithm>

namespace quindle::scenes::puzzle {

void Tray::moveToTrayPlace(PuzzlePiece& piece) {
  if (piece.image) piece.image->setPosition(piece.trayx, piece.trayy);
}

void Tray::firstDeal() {
  dealtcount_ = 0;
  traysize_ = pieces_.count() == 9 ? 9 : 12;
  dealpieces();
  hideundealt();
  for (PuzzlePiece& piece : pieces_) moveToTrayPlace(piece);
}

void Tray::dealpieces() {
  const int n = pieces_.count();
  // Never ask for more than there are pieces to deal, or free slots to deal them into.
  int undealt = 0;
  for (const PuzzlePiece& piece : pieces_) undealt += piece.picked ? 0 : 1;
  const int freeSlots = static_cast<int>(std::count(slottaken_.begin(), slottaken_.end(), false));
  const int target = std::min(traysize_, dealtcount_ + std::min(undealt, freeSlots));
  // Draws that hit a picked piece are simply repeated; the loop ends because target never exceeds
  // the unpicked pieces left.
  while (dealtcount_ < target) {
    PuzzlePiece& piece = pieces_[std::clamp(draw_(n), 1, n)];
    if (piece.picked) continue;
    const auto slot = static_cast<std::size_t>(
        std::find(slottaken_.begin(), slottaken_.end(), false) - slottaken_.begin());
    piece.trayx = kTraySlots[slot].x;
    piece.trayy = kTraySlots[slot].y;
    slottaken_[slot] = true;
    ++dealtcount_;
    piece.picked = true;
  }
}

void Tray::hideundealt() {
  for (PuzzlePiece& piece : pieces_) {
    if (piece.picked) continue;
    if (piece.image) piece.image->setVisible(false);
    piece.trayx = 0;
    piece.trayy = 0;
  }
}

void Tray::showdealt() {
  for (PuzzlePiece& piece : pieces_) {
    if (piece.picked && piece.image) piece.image->setVisible(true);
  }
}

void Tray::refilltray(int placedcount, double freedslotx, double freedsloty) {
  const int n = pieces_.count();
  // With 16 pieces, a placedcount of 4 leaves 12 and still refills; 5 leaves 11 and does not.
  if (n - placedcount <= 11) return;
  int probe = std::clamp(draw_(n), 1, n);
  // N steps visit every piece once; with none waiting the freed place simply stays empty.
  for (int step = 0; step < n; ++step, probe = probe % n + 1) {
    PuzzlePiece& piece = pieces_[probe];
    if (piece.picked) continue;
    // The new piece takes over the freed place directly, so its slot stays marked as taken and
    // dealtcount_ is unchanged.
    piece.trayx = freedslotx;
    piece.trayy = freedsloty;
    moveToTrayPlace(piece);
    piece.picked = true;
    if (piece.image) piece.image->setVisible(true);
    return;
  }
}

void Tray::reshuffletray() {
  int unplacedcount = 0;
  for (const PuzzlePiece& piece : pieces_) unplacedcount += piece.placed ? 0 : 1;
  if (unplacedcount <= 12) return;
  dealtcount_ = 0;
  slottaken_.fill(false);
  for (PuzzlePiece& piece : pieces_) {
    // Placed pieces stay picked, so the new deal skips them and hideundealt leaves them visible.
    if (!piece.placed) piece.picked = false;
  }
  dealpieces();
  showdealt();
  hideundealt();
  for (PuzzlePiece& piece : pieces_) {
    if (!piece.placed) moveToTrayPlace(piece);
  }
}

}  // namespace quindle::scenes::puzzle

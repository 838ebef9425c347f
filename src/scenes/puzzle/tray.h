// The tray at the left edge: twelve places where dealt pieces wait at tray size. Dealing,
// refilling and reshuffling happen at once, inside the event that asks for them.
#pragma once

#include <array>
#include <functional>

#include "scenes/puzzle/pieces.h"

namespace quindle::scenes::puzzle {

struct TraySlot {
  int x = 0, y = 0;
};

// Two columns, odd slots on the left, rows from the top. The columns are not quite straight.
// A row of the tray a line.
// clang-format off
inline constexpr std::array<TraySlot, 12> kTraySlots = {{
    {24, 32},  {64, 32},
    {22, 82},  {62, 82},
    {22, 128}, {60, 128},
    {22, 178}, {62, 178},
    {22, 228}, {62, 228},
    {22, 278}, {62, 278},
}};
// clang-format on

// A whole number from 1 to n; the scene's random source, or a script in a test.
using DrawNumber = std::function<int(int n)>;

class Tray {
 public:
  Tray(Pieces& pieces, DrawNumber draw) : pieces_(pieces), draw_(std::move(draw)) {}

  // Deals the tray when the pieces are built: traysize random pieces into slots 1 .. traysize,
  // the rest hidden at (0, 0), every piece moved at once to its tray place.
  void firstDeal();

  // Random pieces not yet dealt into the lowest free slots until the tray holds traysize.
  void dealpieces();
  // Every piece not dealt: hidden, tray place (0, 0).
  void hideundealt();
  // Every dealt piece (placed ones too) shown.
  void showdealt();

  // After a placement: while at least 12 pieces are left unplaced, the first waiting piece at or
  // after a random number (counting round past N) takes the freed place, shown at once.
  void refilltray(int placedcount, double freedslotx, double freedsloty);
  // With more than 12 unplaced, deals the whole tray afresh from every unplaced piece.
  void reshuffletray();

  int traysize() const { return traysize_; }
  int dealtcount() const { return dealtcount_; }
  bool slottaken(int slot) const { return slottaken_[static_cast<std::size_t>(slot - 1)]; }

 private:
  void moveToTrayPlace(PuzzlePiece& piece);

  Pieces& pieces_;
  DrawNumber draw_;
  std::array<bool, 12> slottaken_{};
  int dealtcount_ = 0;
  int traysize_ = 12;
};

}  // namespace quindle::scenes::puzzle

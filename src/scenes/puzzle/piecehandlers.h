// The drag-and-snap handlers of the pieces: one behaviour, bound to each piece by its number.
#pragma once

#include <functional>

#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "scenes/puzzle/buttons.h"
#include "scenes/puzzle/pieces.h"
#include "scenes/puzzle/tray.h"

namespace quindle::scenes::puzzle {

// The state of play that the handlers keep for the whole visit.
struct PlayState {
  int placedcount = 0;
  bool dragfree = true;  // no piece is in hand
  bool randomizegone = false;
  int freedslotx = 0, freedsloty = 0;  // the tray place of the piece placed last
};

// A let-go piece snaps home when its anchor lies strictly within margin of home on both axes.
bool snapsHome(double x, double y, int homex, int homey, double margin);

// What the handlers reach of the rest of the scene; the scene owns all of it.
struct PieceHandlerLinks {
  platform::Runtime& runtime;
  platform::Group& scenegroup;
  Pieces& pieces;
  Tray& tray;
  PlayState& play;
  Buttons& buttons;
  const platform::SoundHandle& boingsound;
  const platform::SoundHandle& chimesound;
  const platform::SoundHandle& returnsound;
  double margin;
  // The completion check, after every placement and its refill.
  std::function<void()> checkcomplete;
};

class PieceHandlers {
 public:
  explicit PieceHandlers(PieceHandlerLinks links) : s_(std::move(links)) {}
  PieceHandlers(const PieceHandlers&) = delete;
  PieceHandlers& operator=(const PieceHandlers&) = delete;

  // dragpiece1 .. dragpieceN onto their pieces, 4 down to 1 first, then 5 upwards.
  void attachAll();
  void attach(int k);
  // Takes the handler off piece k; nothing when it has none.
  void detach(int k);

  // The handler of piece k; every touch that reaches it stops at the piece.
  bool dragpiece(int k, const platform::TouchEvent& event);

 private:
  void pickUp(PuzzlePiece& piece, const platform::TouchEvent& event);
  void snap(PuzzlePiece& piece);
  void play(const platform::SoundHandle& sound);

  PieceHandlerLinks s_;
};

}  // namespace quindle::scenes::puzzle

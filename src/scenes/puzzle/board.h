// The board: its ground and the full-screen frame under the pieces, the pieces cut from the
// puzzle's picture at the screen's set and dealt into the tray, their drag and snap, and the
// faint guide picture and the outline that the settings ask for above them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/imagesheet.h"
#include "platform/runtime.h"
#include "platform/services/random.h"
#include "platform/services/sound.h"
#include "platform/tree/display.h"
#include "scenes/puzzle/pieces.h"
#include "scenes/puzzle/pieceset.h"
#include "scenes/puzzle/puzzleconfig.h"
#include "scenes/puzzle/tray.h"
#include "sheets/sheettable.h"

namespace quindle::scenes::puzzle {

class Buttons;
class Celebration;

// A let-go piece snaps home when its anchor lies strictly within margin of home on both axes.
bool snapsHome(double x, double y, double homex, double homey, double margin);

// Whether the centre of a piece's box lies on the content area, where a finger can reach it.
bool onscreen(const platform::Image& piece);

// The sounds of a drag, owned and freed by the visit: a freed one is empty and not played.
struct BoardSounds {
  const platform::SoundHandle& chime;
  const platform::SoundHandle& boing;
  const platform::SoundHandle& ret;
};

class Board {
 public:
  // `snapped` is asked after every snap, once the tray is refilled.
  Board(platform::Runtime& runtime, platform::Group& scenegroup, const PuzzleRow& config,
        Buttons& buttons, Celebration& celebration, BoardSounds sounds,
        std::function<void()> snapped)
      : runtime_(runtime),
        scenegroup_(scenegroup),
        config_(config),
        buttons_(buttons),
        celebration_(celebration),
        sounds_(sounds),
        snapped_(std::move(snapped)) {}
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // The construction steps, in the order the visit runs them.
  void start(int count, double margin);
  void choosepiecesheet();
  void startpiecestate();
  void makeboard();
  void setpiecegeometry();
  void makepieces();
  void dealpieces();
  // Made outside the group: the final stacking puts them above the pieces.
  void makeguides(bool backhelp, bool outline);
  void stackguides();
  // Pieces 4 down to 1, then 5 up to N.
  void attachdragpieces();

  // The grow-and-glide step of every piece not placed, N down to 1.
  void animatepieces();
  void raiseframe();
  void hidepieces();
  // Deals the tray afresh, for the randomize button.
  void reshuffletray();
  // For a start on the reward picture: every piece counts as placed where it lies.
  void markallplaced();
  // For the leaving: every piece not placed stops answering.
  void letgo();

  // Pieces 1 to N.
  const Pieces& pieces() const { return pieces_; }
  const Tray& tray() const { return tray_; }
  int placedcount() const { return placedcount_; }
  // No piece is held: a finger sliding onto one picks it up.
  bool dragfree() const { return dragfree_; }
  // A piece in the tray shows at this scale, a held or placed one at fullscale().
  double trayscale() const { return trayscale_ * set_.resscale; }
  double fullscale() const { return set_.resscale; }
  // The tray place the last placed piece left.
  platform::Point freedslot() const { return {freedslotx_, freedsloty_}; }
  const std::shared_ptr<platform::Image>& boardframe() const { return boardframe_; }

 private:
  void attachdragpiece(int k);
  void detachdragpiece(int k);
  bool dragpiece(int k, const platform::TouchEvent& event);
  void snappiece(PuzzlePiece& piece);

  platform::Runtime& runtime_;
  platform::Group& scenegroup_;
  const PuzzleRow& config_;
  Buttons& buttons_;
  Celebration& celebration_;
  BoardSounds sounds_;
  std::function<void()> snapped_;

  int count_ = 9;
  double margin_ = 40;

  // Set by the sheet choice.
  PieceSet set_ = kBaseSet;
  platform::ImageSheetRef piecesheet_;

  int placedcount_ = 0;
  bool dragfree_ = true;
  double trayscale_ = 0.2;
  double freedslotx_ = 0, freedsloty_ = 0;
  // Dealt from the game's random source.
  Pieces pieces_;
  Tray tray_{pieces_, [&runtime = runtime_](int n) {
               return platform::randomSource(runtime).wholeNumber(n);
             }};

  std::shared_ptr<platform::Image> boardback_, boardframe_;
  std::shared_ptr<platform::Image> backhelpimage_, outlineimage_;
};

}  // namespace quindle::scenes::puzzle

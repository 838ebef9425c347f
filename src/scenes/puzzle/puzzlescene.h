// The twelve puzzle scenes: one module template filled from the puzzle's row, and the visit, the
// whole state of one puzzle from its construction to the end of the change away from it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/imagesheet.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/scenes.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "scenes/controls.h"
#include "scenes/puzzle/board.h"
#include "scenes/puzzle/buttons.h"
#include "scenes/puzzle/celebration.h"
#include "scenes/puzzle/leaving.h"
#include "scenes/puzzle/pieces.h"
#include "scenes/puzzle/puzzleconfig.h"
#include "scenes/puzzle/reward.h"
#include "scenes/puzzle/tray.h"
#include "sheets/sheettable.h"

namespace quindle::scenes::puzzle {

class PuzzleVisit;

// Pictures the builders load by these names, so that the preload names the same files.
inline constexpr std::string_view kRandomizeFile = "randomize.png";
inline constexpr std::string_view kBackButtonFile = "backbutton.png";
inline constexpr std::string_view kSirenFile = "sirenbutton.png";
inline constexpr std::string_view kHornFile = "hornbutton.png";
inline constexpr std::string_view kPointyArrowFile = "pointyarrow.png";
inline constexpr std::string_view kSpinnerFile = "spinner.png";
inline std::string basketFile(int number) {
  return "brimselsprites/basket" + std::to_string(number) + ".png";
}

// One scene module per puzzle; its members outlive the visits.
class PuzzleModule : public platform::SceneModule {
 public:
  explicit PuzzleModule(int puzzle) : puzzle_(puzzle) {}
  ~PuzzleModule() override;

  std::shared_ptr<platform::Group> create(platform::Runtime& runtime) override;
  void unload() override;
  // Every picture the build loads: the picture to cut at the screen's set, its masks for the
  // count the settings ask for, the board, the reward's backdrop and the sprites.
  void preload(platform::Runtime& runtime) override;

  int puzzle() const { return puzzle_; }
  // The visit under way, or null between visits.
  PuzzleVisit* visit() const { return visit_.get(); }

  // A finger sliding onto an egg (or chick 3) picks it up only while this is true; false until
  // the first release of the run, kept as the last visit left it.
  bool firstmove = false;
  // The Back-key poll of the latest visit; every visit replaces it.
  std::function<void(const platform::FrameEvent&)> listenforback;

 private:
  int puzzle_;
  std::unique_ptr<PuzzleVisit> visit_;
};

// Registers puzzle1 .. puzzle12.
void registerPuzzles(platform::SceneManager& scenes);

class PuzzleVisit {
 public:
  // Builds the whole scene and wires its listeners last; create() then returns scenegroup.
  PuzzleVisit(platform::Runtime& runtime, PuzzleModule& module);
  ~PuzzleVisit();
  PuzzleVisit(const PuzzleVisit&) = delete;
  PuzzleVisit& operator=(const PuzzleVisit&) = delete;

  platform::Runtime& runtime;
  PuzzleModule& module;
  const int puzzle;
  const PuzzleRow& config;

  std::shared_ptr<platform::Group> scenegroup;

  Celebration& celebration() { return celebration_; }
  const Celebration& celebration() const { return celebration_; }
  Buttons& buttons() { return buttons_; }
  const Buttons& buttons() const { return buttons_; }
  Reward& reward() { return reward_; }
  const Reward& reward() const { return reward_; }
  Board& board() { return board_; }
  const Board& board() const { return board_; }

  platform::SoundHandle chimesound, applausesound, boingsound, returnsound, buttonclick, popsound;

  // Read once from the settings box.
  int N = 9;
  bool backhelp = false;
  bool outline = false;
  double margin = 40;

  // The row's developer switches, or a run's.
  bool layoutmode = false;
  bool startsolved = false;

  bool puzzledone = false;
  // How often the reveal ran in this visit: once at the most.
  int reveals = 0;

  // Run after every snap: reveals the reward picture once every piece is home.
  void checkcomplete();
  // The per-frame listener, registered last by the wiring.
  void gameloop(const platform::FrameEvent& event);
  // The reward picture replaces the finished one.
  void reveal();

 private:
  // The construction steps in the order they run.
  void loadsounds();
  void readsettings();
  void startrewardstate();
  void finalstacking();
  void startsolvedstep();
  void wirelisteners();

  // Frees every sound the visit loaded; a freed handle is empty, so none is freed twice.
  void freesounds();
  // What the leaving lets go of before it asks for the title: the sounds, the sheets and every
  // listener of the other parts.
  void letgo();

  Celebration celebration_{runtime, *scenegroup};
  Buttons buttons_{runtime, *scenegroup, config};
  Reward reward_{runtime, module,       *scenegroup,
                 config,  celebration_, {chimesound, applausesound, popsound}};
  Board board_{runtime,
               *scenegroup,
               config,
               buttons_,
               celebration_,
               {chimesound, boingsound, returnsound},
               [this] { checkcomplete(); }};

  Leaving leaving_{runtime, module, *scenegroup, [this] { letgo(); }};
  // Goes with the visit if nothing detached it before.
  FrameHook gameloop_;
};

}  // namespace quindle::scenes::puzzle

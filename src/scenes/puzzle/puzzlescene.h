// The twelve puzzle scenes: one module template filled from the puzzle's row, and the visit, the
// whole state of one puzzle from its construction to the end of the change away from it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime.h"
#include "platform/services/scenes.h"
#include "platform/services/sound.h"
#include "platform/tree/display.h"
#include "scenes/hooks.h"
#include "scenes/puzzle/board.h"
#include "scenes/puzzle/buttons.h"
#include "scenes/puzzle/celebration.h"
#include "scenes/puzzle/leaving.h"
#include "scenes/puzzle/puzzleconfig.h"
#include "scenes/puzzle/reward.h"
#include "shell/playsettings.h"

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

// The sounds of a visit: loaded once by its construction and freed once by the leaving (or with
// the visit); the parts play these handles, and a freed one is empty.
struct PuzzleSounds {
  platform::SoundHandle chime, applause, boing, ret, click, pop;
};

// One visit of a puzzle: from its construction to the end of the change away from it. It builds
// its parts in the order their objects stack and their listeners run, wires them, and keeps only
// what they share: the scene's group, the sounds, the settings read once and the reveal. Each
// part is a file of its own: board.cpp (the ground, the pieces and the tray, the guides),
// reward.cpp (the reward picture and its egg game), celebration.cpp (the sparkle, the stars and
// the confetti), buttons.cpp and leaving.cpp; puzzlescene.cpp holds the construction, the
// wiring, the frame loop and the reveal.
class PuzzleVisit {
 public:
  // Builds the whole scene and wires its listeners last; create() then returns its group.
  PuzzleVisit(platform::Runtime& runtime, PuzzleModule& module);
  ~PuzzleVisit();
  PuzzleVisit(const PuzzleVisit&) = delete;
  PuzzleVisit& operator=(const PuzzleVisit&) = delete;

  const std::shared_ptr<platform::Group>& group() const { return scenegroup_; }
  const PuzzleRow& config() const { return config_; }
  const shell::PlaySettings& settings() const { return settings_; }
  const PuzzleSounds& sounds() const { return sounds_; }
  // The row's developer switch, or a run's: the scene opens on its reward picture.
  bool startsolved() const { return startsolved_; }
  bool puzzledone() const { return reveals_ > 0; }
  // How often the reveal ran in this visit: once at the most.
  int reveals() const { return reveals_; }

  Board& board() { return board_; }
  const Board& board() const { return board_; }
  Reward& reward() { return reward_; }
  const Reward& reward() const { return reward_; }
  Celebration& celebration() { return celebration_; }
  const Celebration& celebration() const { return celebration_; }
  Buttons& buttons() { return buttons_; }
  const Buttons& buttons() const { return buttons_; }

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

  platform::Runtime& runtime_;
  PuzzleModule& module_;
  const PuzzleRow& config_;
  const std::shared_ptr<platform::Group> scenegroup_;
  PuzzleSounds sounds_;
  shell::PlaySettings settings_;
  // Off in every row; a run turns them on with --dev.
  bool layoutmode_ = false;
  bool startsolved_ = false;
  int reveals_ = 0;

  Celebration celebration_{runtime_, *scenegroup_};
  Buttons buttons_{runtime_, *scenegroup_, config_};
  Reward reward_{runtime_, module_,      *scenegroup_,
                 config_,  celebration_, {sounds_.chime, sounds_.applause, sounds_.pop}};
  Board board_{runtime_,
               *scenegroup_,
               config_,
               buttons_,
               celebration_,
               {sounds_.chime, sounds_.boing, sounds_.ret},
               [this] { checkcomplete(); }};
  Leaving leaving_{runtime_, module_, *scenegroup_, [this] { letgo(); }};
  // Goes with the visit if nothing detached it before.
  FrameHook gameloop_;
};

}  // namespace quindle::scenes::puzzle

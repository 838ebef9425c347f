#include "scenes/puzzle/puzzlescene.h"

#include <algorithm>
#include <string>

#include "platform/services/devswitches.h"
#include "platform/services/particles.h"
#include "platform/services/store.h"
#include "scenes/puzzle/particletypes.h"
#include "sheets/brimselsprites/charactersheets.h"
#include "sheets/piececuts.h"
#include "shell/globals.h"
#include "shell/playsettings.h"

namespace quindle::scenes::puzzle {

using platform::FrameEvent;
using platform::Runtime;

PuzzleModule::~PuzzleModule() = default;

std::shared_ptr<platform::Group> PuzzleModule::create(Runtime& runtime) {
  visit_ = std::make_unique<PuzzleVisit>(runtime, *this);
  return visit_->group();
}

void PuzzleModule::unload() { visit_.reset(); }

void PuzzleModule::preload(Runtime& runtime) {
  const PuzzleRow& config = puzzlerow(puzzle_);
  const int count =
      shell::readPlaySettings(*platform::openBox(runtime, shell::kSettingsBoxName)).numberofpieces;
  const PieceSet& set = choosePieceSet(runtime.contentScale());
  runtime.preload({set.pictureFile(config.picturename)}, true);
  std::vector<std::string> masks;
  if (sheets::findCut(count)) {
    for (int k = 1; k <= count; ++k) masks.push_back(sheets::maskFileName(count, k, set.ressuffix));
  }
  runtime.preload(masks, true, false);
  if (const auto* table = pieceSheetTable(count, set)) {
    runtime.preloadCuts(set.pictureFile(config.picturename), table->getSheet(),
                        pieceCutsAhead(count, set));
  }
  std::vector<std::string> files{"back.jpg",
                                 "puzzleback2.png",
                                 std::string(config.backimage),
                                 std::string(config.frontimage),
                                 sheets::outlineFileName(count),
                                 std::string(kPointyArrowFile),
                                 std::string(kSpinnerFile),
                                 std::string(kRandomizeFile),
                                 std::string(kBackButtonFile),
                                 std::string(kSirenFile),
                                 std::string(kHornFile),
                                 std::string(fairyDust().image),
                                 std::string(bigSplat().image)};
  for (std::size_t n = 0; n < kCharacterCount; ++n) {
    if (config.characters[n].on) files.push_back(sheets::characterSheetImage(kCharacterNames[n]));
  }
  for (std::size_t i = 0; i < kEggCount; ++i) {
    if (config.eggs[i].on) files.emplace_back(eggcolours[i].file);
  }
  for (int k = 1; k <= kBasketCount; ++k) {
    if (config.basketon[static_cast<std::size_t>(k - 1)]) files.push_back(basketFile(k));
  }
  runtime.preload(files);
}

void registerPuzzles(platform::SceneManager& scenes) {
  for (int k = 1; k <= kPuzzleCount; ++k) {
    scenes.registerModule("puzzle" + std::to_string(k),
                          [k] { return std::make_unique<PuzzleModule>(k); });
  }
}

namespace {

std::shared_ptr<platform::Group> namedgroup(Runtime& runtime, std::string_view name) {
  auto group = runtime.newGroup();
  group->name = name;
  return group;
}

}  // namespace

// Every listener is registered in the last step, so no handler runs before the whole scene
// exists.
PuzzleVisit::PuzzleVisit(Runtime& runtime, PuzzleModule& module)
    : runtime_(runtime),
      module_(module),
      config_(puzzlerow(module.puzzle())),
      scenegroup_(namedgroup(runtime, config_.picturename)) {
  loadsounds();
  readsettings();
  module_.preload(runtime_);  // its largest pictures decode on worker threads meanwhile
  board_.start(settings_.numberofpieces, settings_.margin);
  startrewardstate();
  reward_.placecharacters();
  reward_.makeeggs();
  reward_.makebaskets();
  reward_.makepointyarrow();
  celebration_.makesparkle();
  reward_.makespinner();
  board_.choosepiecesheet();
  board_.startpiecestate();
  board_.makeboard();
  board_.setpiecegeometry();
  board_.makepieces();
  board_.dealpieces();
  board_.makeguides(settings_.backhelp, settings_.outline);
  buttons_.make(settings_.numberofpieces, sounds_.click);
  reward_.makebackdrop();
  celebration_.makeconfetti(sounds_.pop);
  finalstacking();
  startsolvedstep();
  leaving_.assignlistenforback();
  wirelisteners();
}

PuzzleVisit::~PuzzleVisit() {
  // What the leaving steps have not freed yet.
  freesounds();
}

void PuzzleVisit::freesounds() {
  auto& sound = runtime_.service<platform::Sound>();
  for (auto* s : {&sounds_.chime, &sounds_.applause, &sounds_.boing, &sounds_.ret, &sounds_.click,
                  &sounds_.pop}) {
    if (*s) sound.free(*s);
  }
}

// Loaded once here and freed once by the leaving steps: every other step plays these handles.
void PuzzleVisit::loadsounds() {
  auto& sound = runtime_.service<platform::Sound>();
  sounds_.chime = sound.load("chime.wav");
  sounds_.applause = sound.load("applause.wav");
  sounds_.boing = sound.load("boing2.wav");
  sounds_.ret = sound.load("return1.wav");
  sounds_.click = sound.load("button.wav");
  sounds_.pop = sound.load("pop.wav");
}

void PuzzleVisit::readsettings() {
  settings_ = shell::readPlaySettings(*platform::openBox(runtime_, shell::kSettingsBoxName));
}

void PuzzleVisit::startrewardstate() {
  layoutmode_ = config_.layoutmode || platform::devSwitch(runtime_, "layoutmode");
  startsolved_ = config_.startsolved || platform::devSwitch(runtime_, "startsolved");
  reward_.start(layoutmode_);
}

void PuzzleVisit::finalstacking() {
  board_.stackguides();
  reward_.stackbackdrop();
  celebration_.stack();
  buttons_.stacksilent();
}

// A developer's way straight to the reward picture: before the scene is first shown.
void PuzzleVisit::startsolvedstep() {
  if (!startsolved_) return;
  board_.markallplaced();
  checkcomplete();
}

void PuzzleVisit::wirelisteners() {
  // The Back-key poll first and the frame loop last: the only order between listeners that shows.
  leaving_.attach();
  buttons_.attachback([this] { leaving_.leavefortitle(200); });
  board_.attachdragpieces();
  buttons_.attachrandomize([this] { board_.reshuffletray(); });
  gameloop_.set(runtime_, [this](const FrameEvent& e) { gameloop(e); });
  gameloop_.attach();
}

// Once the puzzle is done, the reward picture's animations, counted in frames. The particles are
// advanced by the engine itself, ahead of this listener.
void PuzzleVisit::gameloop(const FrameEvent&) {
  if (puzzledone()) {
    celebration_.fallstars();
    reward_.animate();
    board_.raiseframe();
    buttons_.raiseback();
    if (config_.chick2walks) reward_.walkchick2();
  }
  board_.animatepieces();
}

// Once done, never again: a second reveal would play the applause again and give the eggs in
// the basket their handler back.
void PuzzleVisit::checkcomplete() {
  if (puzzledone()) return;
  if (std::ranges::find(sheets::kPieceCounts, settings_.numberofpieces) ==
      sheets::kPieceCounts.end()) {
    return;
  }
  if (!board_.pieces().allPlaced()) return;
  reveal();
}

// The finished picture gives way to the reward picture in one event: backdrop, spinner, eggs,
// characters, front and basket in the row's order, then the buttons and the frame on top.
void PuzzleVisit::reveal() {
  ++reveals_;
  reward_.reveal();
  buttons_.raiseback();
  board_.hidepieces();
  reward_.show();
  board_.raiseframe();
  runtime_.service<platform::Sound>().play(sounds_.applause);
}

// The leaving stops no sprite: the reward's parts play on through the fade and go with the
// scene's group.
void PuzzleVisit::letgo() {
  runtime_.service<platform::Sound>().stopAll();
  freesounds();
  reward_.letgo();
  runtime_.service<platform::Particles>().removeAll();
  board_.letgo();
  if (board_.pieces().allPlaced()) celebration_.detachstars();
  buttons_.detach();
  gameloop_.detach();
}

}  // namespace quindle::scenes::puzzle

#include "scenes/puzzle/puzzlescene.h"

#include <string>

#include "platform/devswitches.h"
#include "platform/particles.h"
#include "platform/store.h"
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
  return visit_->scenegroup;
}

void PuzzleModule::unload() { visit_.reset(); }

void PuzzleModule::preload(Runtime& runtime) {
  const PuzzleRow& config = puzzlerow(puzzle_);
  const int count =
      shell::readPlaySettings(*platform::openBox(shell::kSettingsBoxName)).numberofpieces;
  const PieceSet& set = choosePieceSet(runtime.contentScale());
  runtime.preload({set.pictureFile(config.picturename)}, true);
  std::vector<std::string> masks;
  if (sheets::findCut(count)) {
    for (int k = 1; k <= count; ++k) masks.push_back(sheets::maskFileName(count, k, set.ressuffix));
  }
  runtime.preload(masks, true, false);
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
PuzzleVisit::PuzzleVisit(Runtime& rt, PuzzleModule& mod)
    : runtime(rt),
      module(mod),
      puzzle(mod.puzzle()),
      config(puzzlerow(mod.puzzle())),
      scenegroup(namedgroup(rt, config.picturename)) {
  loadsounds();
  readsettings();
  module.preload(runtime);  // its largest pictures decode on worker threads meanwhile
  board_.start(N, margin);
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
  board_.makeguides(backhelp, outline);
  buttons_.make(N, buttonclick);
  reward_.makebackdrop();
  celebration_.makeconfetti(popsound);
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
  auto& sound = runtime.service<platform::Sound>();
  for (auto* s :
       {&chimesound, &applausesound, &boingsound, &returnsound, &buttonclick, &popsound}) {
    if (*s) sound.free(*s);
  }
}

// Loaded once here and freed once by the leaving steps: every other step plays these handles.
void PuzzleVisit::loadsounds() {
  auto& sound = runtime.service<platform::Sound>();
  chimesound = sound.load("chime.wav");
  applausesound = sound.load("applause.wav");
  boingsound = sound.load("boing2.wav");
  returnsound = sound.load("return1.wav");
  buttonclick = sound.load("button.wav");
  popsound = sound.load("pop.wav");
}

void PuzzleVisit::readsettings() {
  const shell::PlaySettings settings =
      shell::readPlaySettings(*platform::openBox(shell::kSettingsBoxName));
  N = settings.numberofpieces;
  backhelp = settings.backhelp;
  outline = settings.outline;
  margin = settings.margin;
}

void PuzzleVisit::startrewardstate() {
  // Off in every row; a run turns them on with --dev.
  layoutmode = config.layoutmode || platform::devSwitch("layoutmode");
  startsolved = config.startsolved || platform::devSwitch("startsolved");
  reward_.start(layoutmode);
}

void PuzzleVisit::finalstacking() {
  board_.stackguides();
  reward_.stackbackdrop();
  celebration_.stack();
  buttons_.stacksilent();
}

// Nothing of the puzzle scene is a sprite the leaving has to stop.
void PuzzleVisit::letgo() {
  runtime.service<platform::Sound>().stopAll();
  freesounds();
  reward_.letgo();
  runtime.service<platform::Particles>().removeAll();
  board_.letgo();
  if (board_.pieces().allPlaced()) celebration_.detachstars();
  buttons_.detach();
  gameloop_.detach();
}

}  // namespace quindle::scenes::puzzle

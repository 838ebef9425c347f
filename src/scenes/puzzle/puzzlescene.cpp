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

// Every listener is registered in the last step, so no handler runs before the whole scene
// exists.
PuzzleVisit::PuzzleVisit(Runtime& rt, PuzzleModule& mod)
    : runtime(rt), module(mod), puzzle(mod.puzzle()), config(puzzlerow(mod.puzzle())) {
  scenegroup = runtime.newGroup();
  scenegroup->name = config.picturename;
  loadsounds();
  readsettings();
  module.preload(runtime);  // its largest pictures decode on worker threads meanwhile
  startworkingstate();
  blinkcount.fill(0);  // the layout tool and the builders need nothing else made ready
  startrewardstate();
  placecharacters();
  makeeggs();
  makebaskets();
  makepointyarrow();
  makesparkle();
  makespinner();
  choosepiecesheet();
  startpiecestate();
  makeboard();
  setpiecegeometry();
  makepieces();
  dealpieces();
  makeguides();
  makebuttons();
  makerewardbackdrop();
  makeconfetti();
  finalstacking();
  startsolvedstep();
  assignlistenforback();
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

void PuzzleVisit::startworkingstate() {
  placedcount = 0;
  randomizegone = false;
  piecesheetdata = nullptr;
  piecesheet.reset();
  resfactor = 1;
  resscale = 1;
  ressuffix.clear();
  maskoffsetx.clear();
  maskoffsety.clear();
  contentscale = runtime.contentScale();
}

void PuzzleVisit::startrewardstate() {
  // Off in every row; a run turns them on with --dev.
  layoutmode = config.layoutmode || platform::devSwitch("layoutmode");
  startsolved = config.startsolved || platform::devSwitch("startsolved");
  eggsdone = false;
  basketnumber = config.basketnumber();
}

// Made hidden and left outside the group: the final stacking puts them over the board.
void PuzzleVisit::makerewardbackdrop() {
  rewardback = runtime.newImage(config.backimage, 385, 320);
  rewardback->name = "rewardback";
  rewardback->setPosition(287.5, 160);
  rewardback->setVisible(false);
  rewardfront = runtime.newImage(config.frontimage, 385, 320);
  rewardfront->name = "rewardfront";
  rewardfront->setPosition(287.5, 160);
  rewardfront->setVisible(false);
}

void PuzzleVisit::finalstacking() {
  if (backhelp && backhelpimage) scenegroup->insert(backhelpimage);
  if (outline && outlineimage) scenegroup->insert(outlineimage);
  scenegroup->insert(rewardback);
  scenegroup->insert(rewardfront);
  if (E1) scenegroup->insert(E1);
  if (E3) scenegroup->insert(E3);
  if (sirenbutton) scenegroup->insert(sirenbutton);
  if (hornbutton) scenegroup->insert(hornbutton);
}

void PuzzleVisit::assignlistenforback() {
  std::weak_ptr<int> alive = alive_;
  module.listenforback = [this, alive](const FrameEvent&) {
    if (alive.expired() || !shell::switchscene) return;
    leavefortitle(100);
  };
}

// Nothing of the puzzle scene is a sprite the leaving has to stop.
void PuzzleVisit::removeallsprites() {}

}  // namespace quindle::scenes::puzzle

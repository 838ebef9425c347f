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
#include "scenes/puzzle/pieces.h"
#include "scenes/puzzle/puzzleconfig.h"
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

// An entry of `eggs`: a switched-off egg is a bare record with no image.
struct Egg {
  std::shared_ptr<platform::Image> image;
  bool eggactive = false;
  bool isFocus = false;
  double x0 = 0, y0 = 0;
  // Its drag, attached from the reveal until it lands in the basket.
  TouchHook listener;
};

struct PointyArrow {
  std::shared_ptr<platform::Image> image;
  bool on = false;
  // The lowest point of its bob (largest y).
  double max = 220;
};

// chick3group's own fields.
struct Chick3State {
  bool poptop = false;
  bool isFocus = false;
  double x0 = 0, y0 = 0;
  // The pop at its first touch, attached from the reveal until then.
  TouchHook listener;
};

// One pair per character: the blink counter's last random step and its running total.
using BlinkCounts = std::array<int, 2 * kCharacterCount>;
// Adds a step to character n's total; true, with the total back at 0, when it passed 300.
bool advanceblink(BlinkCounts& counts, Character character, int step);

// One frame of the hint arrow's bob: down half a unit, back up 10 past its lowest point.
double bobarrow(double y, double max);

// One frame of chick 2's rock, about the group's origin.
void rockstep(double& rotation, bool& rockingright);

// The centre an egg is let go at is kept inside the picture's opening, so it can be reached again.
platform::Point insidepicture(platform::Point centre);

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

  platform::SoundHandle chimesound, applausesound, boingsound, returnsound, buttonclick, popsound;

  // Read once from the settings box.
  int N = 9;
  bool backhelp = false;
  bool outline = false;
  double margin = 40;

  // The row's developer switches, or a run's.
  bool layoutmode = false;
  bool startsolved = false;

  // Sheet state: set by the sheet choice.
  double contentscale = 1;
  int resfactor = 1;
  double resscale = 1;
  std::string ressuffix;
  const sheets::SheetTable* piecesheetdata = nullptr;
  platform::ImageSheetRef piecesheet;
  std::vector<double> maskoffsetx, maskoffsety;

  // Piece, tray and play state.
  int placedcount = 0;
  bool randomizegone = false;
  bool dragfree = true;
  double trayscale = 0.2;
  double freedslotx = 0, freedsloty = 0;
  bool puzzledone = false;
  // How often the reveal ran in this visit: once at the most.
  int reveals = 0;
  std::vector<std::shared_ptr<platform::Image>> stars;
  // Each star's fall in units per frame, by star.
  std::vector<double> starspeed;
  // Each star's popstar, so the leaving can take it off again.
  std::vector<TouchHook> popstars;
  int fallingcount = 1;
  // Chick 2's rocking while it walks: towards +2 degrees while true.
  bool rockingright = false;
  // Pieces 1 to N, and the tray they are dealt into from the game's random source.
  Pieces pieces;
  Tray tray{pieces,
            [&runtime = runtime](int n) { return platform::randomSource(runtime).wholeNumber(n); }};

  // The reward picture.
  std::array<const sheets::SheetTable*, kCharacterCount> characterdata{};
  std::array<platform::ImageSheetRef, kCharacterCount> charactersheets{};
  // Slots 1 to 17 are entries 0 to 16.
  std::array<std::shared_ptr<platform::Sprite>, 17> characterparts{};
  BlinkCounts blinkcount{};
  // bunny1group .. chick3group by character number less one; null where the character is off.
  std::array<std::shared_ptr<platform::Group>, kCharacterCount> charactergroups{};
  Chick3State chick3;
  std::array<Egg, kEggCount> eggs{};
  std::array<std::shared_ptr<platform::Image>, kBasketCount> baskets{};
  int basketnumber = 0;
  PointyArrow pointyarrow;
  int eggsinbasket = 0;
  bool eggsdone = false;
  int celebrationstyle = 1;
  std::shared_ptr<platform::Group> E1, E3;
  std::shared_ptr<platform::Image> spinner;
  std::shared_ptr<platform::Image> rewardback, rewardfront;

  // The board, the guides and the buttons.
  std::shared_ptr<platform::Image> boardback, boardframe;
  std::shared_ptr<platform::Image> backhelpimage, outlineimage;
  std::shared_ptr<platform::Image> backbutton, randomizebutton;
  // Never shown and never touched; they only take their place in the stacking.
  std::shared_ptr<platform::Image> sirenbutton, hornbutton;

  // Where the layout tool writes positions; the game ships with it switched off.
  std::function<void(double)> debugoutput;

  std::shared_ptr<platform::Group>& group(Character c) {
    return charactergroups[static_cast<std::size_t>(c) - 1];
  }
  std::shared_ptr<platform::Sprite>& part(int slot) {
    return characterparts[static_cast<std::size_t>(slot - 1)];
  }
  Egg& egg(int number) { return eggs[static_cast<std::size_t>(number - 1)]; }
  std::shared_ptr<platform::Image>& basket(int number) {
    return baskets[static_cast<std::size_t>(number - 1)];
  }

  // Characters.
  void makecharacter(Character c, double scale, platform::Group& into, bool partsdraggable,
                     bool groupdraggable);
  void blinkcharacter(Character c);
  // The part of a shown character that plays the named sequence; null where there is none.
  std::shared_ptr<platform::Sprite> partnamed(Character c, std::string_view sequence);
  // A top-on chick 3 pops at its first touch from the reveal on.
  void attachchick3touched();
  bool chick3touched(const platform::TouchEvent& event);

  // The layout tool: drags an object by hand and writes where it is.
  void dragtoplace(const std::shared_ptr<platform::DisplayObject>& object);

  // The sparkle where a piece snaps or an egg lands.
  void sparkleat(double x, double y);

  // Run after every snap: reveals the reward picture once every piece is home.
  void checkcomplete();
  // The per-frame listener, registered last by the wiring.
  void gameloop(const platform::FrameEvent& event);
  // The reward picture replaces the finished one.
  void reveal();

  // After the egg game: makes a falling star now and then, at most 20.
  void bubblemaker();
  bool popstar(const std::shared_ptr<platform::Image>& star, const platform::TouchEvent& event);
  void walkchick2();
  // The grow-and-glide step of every piece not placed, N down to 1.
  void animatepieces();
  void hidepieces();

  // The pieces: dragpiece1 .. dragpiece24 are one handler taking the piece's number.
  void attachdragpiece(int k);
  void detachdragpiece(int k);
  bool dragpiece(int k, const platform::TouchEvent& event);
  // The buttons' handlers.
  bool randomizetouched(const platform::TouchEvent& event);
  bool backtomain(const platform::TouchEvent& event);
  // The tray after a placement, and dealt afresh by the randomize button.
  void refilltray();
  void reshuffletray();

  // The egg game.
  void attachdragegg(int number);
  bool dragegg(int number, const platform::TouchEvent& event);
  void eggtobasket(int number);

 private:
  // The construction steps in the order they run.
  void loadsounds();
  void readsettings();
  void startworkingstate();
  void startrewardstate();
  void placecharacters();
  void makeeggs();
  void makebaskets();
  void makepointyarrow();
  void makesparkle();
  void makespinner();
  void choosepiecesheet();
  void startpiecestate();
  void makeboard();
  void setpiecegeometry();
  void makepieces();
  void dealpieces();
  void makeguides();
  void makebuttons();
  void makerewardbackdrop();
  void makeconfetti();
  void finalstacking();
  void startsolvedstep();
  void assignlistenforback();
  void wirelisteners();
  void snappiece(PuzzlePiece& piece);

  // Leaving steps, run by the Back key's poll before the change to the title.
  void removeallsprites();
  // Frees every sound the visit loaded; a freed handle is empty, so none is freed twice.
  void freesounds();
  void cleanupthesounds();
  void removeallthelisteners();
  // The three leaving steps, then the change to the title after the delay.
  void leavefortitle(double delayMs);

  // Objects made outside the group land on the stage until the final stacking or the scene
  // manager takes them in.
  platform::Group* inscene(bool outside) { return outside ? nullptr : scenegroup.get(); }

  // Frame hooks go with the visit if nothing detached them before.
  FrameHook listenforback_, gameloop_;
  Press backpress_, randomizepress_;
  TouchHook backtomain_, randomizetouched_;
  // Lets a poll kept by the module outlive the visit harmlessly.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quindle::scenes::puzzle

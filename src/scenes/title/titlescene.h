#pragma once

// One visit of the title scene: its objects, its drag, hold and panel state, and the listeners it
// attaches. Each behaviour lives in a file of its own: construction, the puzzle strip, the hold
// controls, the settings panel, and the re-stacking, wiring and leaving.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime.h"
#include "platform/services/sound.h"
#include "platform/services/store.h"
#include "platform/text/text.h"
#include "platform/tree/display.h"
#include "scenes/controls.h"
#include "shell/buildsettings.h"
#include "shell/translations.h"

namespace quindle::scenes::title {

inline constexpr int kPictureCount = 12;
inline constexpr double kPictureSpacing = 200;
inline constexpr double kStripY = 161;
// Picture 1's x stays strictly above the left limit and at most at the right one.
inline constexpr double kStripLeftLimit = -1815;
inline constexpr double kStripRightLimit = 100;
inline constexpr double kTapSlop = 10;
inline constexpr double kBackgroundDragFactor = 1.25;
// A hold acts in the counted frame after this many.
inline constexpr int kHoldFrames = 100;
inline constexpr double kHintFadeMs = 400;
inline constexpr double kNoticeFadeMs = 600;
inline constexpr double kPanelFadeMs = 600;
inline constexpr double kPuzzleDelayMs = 100;
inline constexpr std::array<int, 5> kPieceCounts = {9, 12, 16, 20, 24};

// The strip's position as read from the box: anything a move could never have left is the start.
double checkedStripPlace(std::optional<double> stored);

// Begins decoding the title's largest pictures on worker threads.
void preloadTitle(platform::Runtime& runtime);

class TitleScene {
 public:
  TitleScene(platform::Runtime& runtime, shell::StoreFlavour flavour);
  ~TitleScene();
  TitleScene(const TitleScene&) = delete;
  TitleScene& operator=(const TitleScene&) = delete;

  const std::shared_ptr<platform::Group>& group() const { return titlegroup_; }

 private:
  enum class HoldKind { parents, advert, cancel };
  // A control that acts only after a finger has stayed on it: its look, its hint, its press,
  // its listeners and the frames of the hold under way.
  class Hold {
   public:
    explicit Hold(HoldKind kind) : kind_(kind) {}
    // Gives the hold its look and handlers; nothing is attached yet. The look dims while
    // pressed.
    void define(platform::Runtime& runtime, const platform::DisplayRef& control,
                std::vector<platform::DisplayRef> look, platform::DisplayRef hint,
                const platform::SoundHandle* click, platform::TouchHandler touched,
                std::function<void(const platform::FrameEvent&)> counter);

    HoldKind kind() const { return kind_; }
    const platform::DisplayRef& hint() const { return hint_; }
    PressStep touched(const platform::TouchEvent& event) { return control_.press().touched(event); }
    void drop() { control_.press().drop(); }
    void undim() const { control_.press().shade(1); }
    Control& control() { return control_; }
    // The Parents counter runs for the whole visit; the other two only during their holds.
    FrameHook& counter() { return counter_; }

    void start();
    void stop();
    // One more frame of the hold under way; true in the frame it acts.
    bool counted();
    // A hold that acted counts afresh; only the Parents one goes on holding.
    void acted();

   private:
    HoldKind kind_;
    platform::DisplayRef hint_;
    Control control_;
    FrameHook counter_;
    bool holding_ = false;
    int frames_ = 0;
  };

  enum class PanelControl { settingsbutton, savearrow, piecestile, backhelptile, outlinetile };

  // construction.cpp
  void readSettings();
  void buildParents();
  void buildStrip();
  void buildNotices();
  void buildSettingsControls();
  void buildPanel();
  void stackAtConstruction();
  void buildHoldHints();
  void applyOtherLayout();
  void fitTexts();
  void layoutPanelRow();
  void placeCaption();
  void lowerUnder(platform::DisplayObject& object, const platform::DisplayObject& button,
                  double top, double foot);
  std::shared_ptr<platform::Image> image(std::string file, double width, double height,
                                         std::string name, double x, double y, double scale = 1);
  std::shared_ptr<platform::Text> text(std::string content, std::string font, double size,
                                       platform::Tint colour, std::string name, double x, double y);
  // The key's text in the language of the run.
  std::string translated(shell::TextKey key) const;
  // "On" or "Off" in that language.
  std::string onOff(bool on) const;

  // strip.cpp
  bool puzzletouched(int k, const platform::TouchEvent& event);
  bool titlepagedrag(const platform::TouchEvent& event);
  void movestrip(double step);
  void openPuzzle(int k);

  // holds.cpp
  bool holdtouched(Hold& hold, const platform::TouchEvent& event);
  void stopHold(Hold& hold);
  void holdcounter(Hold& hold);
  void holdFires(Hold& hold);
  void openParentsPage();

  // settingspanel.cpp
  bool paneltouched(PanelControl which, const platform::TouchEvent& event);
  Control& panel(PanelControl which) { return panel_[static_cast<std::size_t>(which)]; }
  void openPanel();
  void closePanel();
  void fadePanel(bool open);
  void nextPieceCount();
  void toggleBackhelp();
  void toggleOutline();
  platform::DisplayRef countOutline(int pieces) const;

  // wiring.cpp
  // Gives every hook its object and handler; none is attached yet.
  void defineListeners();
  void restacktitle();
  void wire();
  void stoptitlesounds();
  void removetitlelisteners();
  // A change of scene that was refused leaves the title as it was before the leaving steps.
  void stayOnTitle();
  void playButtonSound();
  // A new fade of an object replaces the one it is running.
  void fade(const platform::DisplayRef& object, double alpha, double ms);
  // At once and for good: a fade still running on it is dropped.
  void setAlphaNow(const platform::DisplayRef& object, double alpha);
  void releaseFocus();

  platform::Runtime& runtime_;
  const shell::StoreFlavour flavour_;
  const bool otherapp_;
  std::shared_ptr<platform::Box> settings_;
  std::shared_ptr<platform::Group> titlegroup_;

  // Scene state.
  double storedPlace_ = kStripRightLimit;
  bool noticeson_ = false;
  int numberofpieces_ = 9;
  bool backhelp_ = true;
  bool outline_ = true;
  double lastx_ = 0, touchdownx_ = 0;
  bool stripdragging_ = false;
  bool panelOpen_ = false;
  bool leaving_ = false;
  platform::SoundHandle buttonsound_;

  // Objects.
  std::shared_ptr<platform::Image> titlebackground_;
  std::array<std::shared_ptr<platform::Image>, kPictureCount> puzzlepictures_;
  std::shared_ptr<platform::Image> parentsbutton_;
  platform::DisplayRef parentslabel_;
  std::shared_ptr<platform::Text> parentshint_;
  std::shared_ptr<platform::Image> noticebanner_, adpicture_, adtext_, cancelbutton_;
  std::shared_ptr<platform::Text> adhint_, cancelhint_;
  std::shared_ptr<platform::Image> settingsbutton_, savearrow_;
  std::shared_ptr<platform::Group> settingscaption_;
  std::shared_ptr<platform::Text> savetext_;
  std::shared_ptr<platform::Image> piecestile_, backhelptile_, outlinetile_;
  std::array<std::shared_ptr<platform::Image>, kPieceCounts.size()> countoutlines_;
  std::shared_ptr<platform::Image> backhelptilepicture_, outlinetileoverlay_;
  std::shared_ptr<platform::Text> piecestext_, piecescount_, backhelptext_, backhelpstate_,
      outlinetext_, outlinestate_;

  // Listeners.
  std::array<Control, kPictureCount> pictures_;
  TouchHook backgroundTouch_;
  Hold parentsHold_{HoldKind::parents};
  Hold advertHold_{HoldKind::advert};
  Hold cancelHold_{HoldKind::cancel};
  // In the order of PanelControl.
  std::array<Control, 5> panel_;
  FrameHook restack_;
  std::unordered_map<const platform::DisplayObject*, platform::TransitionId> fades_;
};

}  // namespace quindle::scenes::title

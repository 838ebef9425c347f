// The control kit of every scene: the release box, how a control takes a press and how an object
// is dragged, with named options for the ways the game's controls and drags differ.
#pragma once

#include <vector>

#include "platform/runtime.h"
#include "platform/services/sound.h"
#include "platform/tree/display.h"
#include "scenes/hooks.h"

namespace quindle::scenes {

// The point lies in the object's unscaled box centred on its position, edges included: a scaled
// control answers over its full loaded size.
bool withinbounds(const platform::DisplayObject& object, double x, double y);

// When a press makes its control act.
enum class Acts {
  // Only a release on the control, so a finger that slides off and lets go does nothing.
  onReleaseInside,
  // Any release, wherever the finger is, and a press the system cancels.
  onReleaseAnywhere,
  // Only a finger kept on it: the scene counts the hold between the press and its end.
  onHold,
  // Only the release that ends a press begun on it, wherever the finger is then; the scene
  // judges the release by where it lies. A press the system cancels only ends.
  onReleaseOfItsPress,
};

// How the control looks while pressed.
enum class Shade {
  // Dimmed while the finger is on it, at full alpha while the finger is off it.
  whileInside,
  // Dimmed from the press on, wherever the finger goes.
  whilePressed,
  // Never dimmed.
  never,
};

struct PressOptions {
  Acts acts = Acts::onReleaseInside;
  Shade shade = Shade::whileInside;
  // A cancelled touch only lets go of the focus: the control keeps its pressed look and state,
  // so a later release on it still acts.
  bool cancelKeepsPressedLook = false;
  // The focus is kept for the pressing touch alone rather than for every touch.
  bool focusPressingTouchOnly = false;
};

// What one phase of a touch did to the press.
enum class PressStep {
  none,
  // The press began: shaded, clicking, the focus taken.
  pressed,
  // The finger moved while pressing, on the control or off it.
  slidOn,
  slidOff,
  // The control acts now.
  acts,
  // The press ended without acting (for a hold, the hold ends here).
  ended,
};

class Press {
 public:
  Press() = default;
  // `look` is what dims while pressed (the control itself when empty); `click` is played at each
  // press while it holds a sound, so a sound freed by the leaving is never played.
  Press(platform::Runtime& runtime, PressOptions options, platform::DisplayRef control,
        std::vector<platform::DisplayRef> look = {}, const platform::SoundHandle* click = nullptr);

  PressStep touched(const platform::TouchEvent& event);
  // A press began on the control and has not ended yet.
  bool active() const { return active_; }
  // Forgets the press under way, for a control that stops answering.
  void drop() { active_ = false; }
  void shade(double alpha) const;

 private:
  PressStep cancelled();
  PressStep ended(bool inside);

  platform::Runtime* runtime_ = nullptr;
  PressOptions options_;
  platform::DisplayRef control_;
  std::vector<platform::DisplayRef> look_;
  const platform::SoundHandle* click_ = nullptr;
  bool active_ = false;
};

// Which touches a picked-up object holds, so that their later phases come to it wherever the
// finger goes.
enum class DragFocus {
  // Every touch, whichever finger makes it.
  everyTouch,
  // Only the touch that picked it up.
  pressingTouchOnly,
  // None: the later phases reach it only where the finger is over it.
  none,
};

struct DragOptions {
  DragFocus focus = DragFocus::pressingTouchOnly;
  // Raised to the top of its group at the pick-up.
  bool raises = true;
  // A flag the drags of one kind share: while it is true, a finger that slides onto the object
  // picks it up too. Every pick-up sets it false and every release true. Without one only a
  // touch that begins on the object picks it up.
  bool* slideOnPicksUp = nullptr;
};

// What one phase of a touch did to the drag.
enum class DragStep {
  none,
  // Picked up where it stands: the object does not move at the pick-up.
  pickedUp,
  // Moved with the finger, keeping the offset it was grabbed at.
  followed,
  // Let go, the touch ended or cancelled.
  released,
};

// A dragged object: picked up by a touch that begins on it (or slides onto it while the options'
// flag allows), it follows the finger until the touch ends. Nothing bounds where it goes.
class Drag {
 public:
  Drag() = default;
  Drag(platform::Runtime& runtime, DragOptions options, platform::DisplayRef object);

  DragStep touched(const platform::TouchEvent& event);
  // Picked up and not let go yet.
  bool active() const { return active_; }

 private:
  platform::Runtime* runtime_ = nullptr;
  DragOptions options_;
  platform::DisplayRef object_;
  bool active_ = false;
  // The touch point less the object's position at the pick-up.
  double grabx_ = 0, graby_ = 0;
};

// A touchable object of a scene: the object, how it takes a press, and its listener.
class Control {
 public:
  Control() = default;
  // Its handler is bound to where it lives.
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Gives the control its press and what a touch on it does; it answers once attached. A
  // control defined anew lets go of its old listener first.
  void define(platform::Runtime& runtime, PressOptions options, platform::DisplayRef object,
              platform::TouchHandler touched, std::vector<platform::DisplayRef> look = {},
              const platform::SoundHandle* click = nullptr);
  // For a scene that lays its objects out before it defines their controls: the object alone,
  // taking no touches until defined.
  void setObject(platform::DisplayRef object);
  void attach() { touch_.attach(); }
  void detach() { touch_.detach(); }
  bool attached() const { return touch_.attached(); }

  const platform::DisplayRef& object() const { return object_; }
  Press& press() { return press_; }
  const Press& press() const { return press_; }

 private:
  platform::DisplayRef object_;
  Press press_;
  TouchHook touch_;
};

}  // namespace quindle::scenes

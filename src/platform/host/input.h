#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/config.h"
#include "platform/tree/display.h"
#include "platform/tree/listeners.h"

namespace quindle::platform {

enum class KeyPhase { down, up };

struct KeyEvent {
  // "back" (Escape on a desktop, AC Back on a device), "volumeUp", "volumeDown", else SDL's name
  // of the key in lower case.
  std::string name;
  KeyPhase phase = KeyPhase::down;
};

std::string_view phaseName(KeyPhase phase);
std::string_view phaseName(TouchPhase phase);

// A touch as it comes from the device, in content units.
struct TouchInput {
  TouchPhase phase = TouchPhase::began;
  double x = 0, y = 0;
  long long id = 0;
};

// The window lost the keyboard focus or the app went to the background: the touch under way
// will not be seen to end.
struct FocusLost {};

using InputEvent = std::variant<TouchInput, KeyEvent, FocusLost>;

// One touch at a time. The trees that come before (an overlay with its alerts) are offered each
// touch first, then the filters (a modal panel, a change of scene), then the object holding the
// focus, then the trees topmost first; a focus inside the overlay comes first of all.
//
// Touches always end: a touch under way gets the cancelled phase when the window loses focus,
// when a blocker goes up (an alert, a change of scene) or when a new press of the same finger
// shows that its end was lost. When the object holding its focus is removed, or the visit whose
// object first heard it ends, the touch ends there and its later phases reach nobody.
class TouchDispatcher {
 public:
  // Every later touch goes to the object, or only the touch with that id. A null object drops
  // the focus, as clearFocus() does.
  void setFocus(const DisplayRef& object, std::optional<long long> touchId = std::nullopt);
  void clearFocus() { setFocus(nullptr); }
  DisplayRef focus() const;

  ListenerId addFilter(std::function<bool(const TouchEvent&)> filter);
  void removeFilter(ListenerId id) { filters_.remove(id); }

  // Handlers run with the visit of their object current.
  void setVisitContext(VisitContext* visits) { visits_ = visits; }

  // `before` are trees that take touches ahead of the filters (an overlay); `trees` the rest.
  void dispatch(const TouchInput& input, double timeMs, const std::vector<const Group*>& before,
                const std::vector<const Group*>& trees);
  // Cancels the touch under way, if any; asked for during a delivery, once that has finished.
  void cancel(double timeMs);
  // After a visit's objects went: ends a touch that belonged to them.
  void visitEnded(std::uint64_t visitId);

  bool touchUnderWay() const { return active_.has_value(); }

 private:
  bool deliverTo(const std::vector<const Group*>& trees, const TouchEvent& event);
  bool send(DisplayObject& object, const TouchEvent& event);
  void deliver(const TouchEvent& event, bool filtered);
  void cancelNow(double timeMs);
  bool focusFor(long long touchId) const;
  void endQuietly();

  std::optional<long long> active_;
  double startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;
  std::uint64_t serial_ = 0;
  std::uint64_t touchVisit_ = 0;
  std::weak_ptr<DisplayObject> focus_;
  bool hasFocus_ = false;
  std::optional<long long> focusTouch_;
  ListenerList<const TouchEvent&> filters_;
  VisitContext* visits_ = nullptr;
  // Those of the last touch, for a cancel that comes between its phases.
  std::vector<const Group*> before_, trees_;
  int dispatching_ = 0;
  std::optional<double> cancelPending_;
};

}  // namespace quindle::platform

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/config.h"
#include "platform/display.h"
#include "platform/listeners.h"

union SDL_Event;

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

using InputEvent = std::variant<TouchInput, KeyEvent>;

// Mouse, finger and key events of SDL in content units of the given letterbox; window
// coordinates are scaled to pixels by pixelsPerWindowUnit (high-density windows).
std::optional<InputEvent> translateSdlEvent(const SDL_Event& event, const Letterbox& box,
                                            double pixelsPerWindowUnitX,
                                            double pixelsPerWindowUnitY, int pixelWidth,
                                            int pixelHeight);

// One touch at a time, the focus first, then the trees topmost first. A filter may swallow a
// touch before it reaches the trees (a modal panel, a change of scene).
class TouchDispatcher {
 public:
  // Every later touch goes to the object, or only the touch with that id.
  void setFocus(const DisplayRef& object, std::optional<long long> touchId = std::nullopt);
  void clearFocus();
  DisplayRef focus() const;

  ListenerId addFilter(std::function<bool(const TouchEvent&)> filter);
  void removeFilter(ListenerId id) { filters_.remove(id); }

  // `before` are trees that take touches ahead of the filters (an overlay); `trees` the rest.
  void dispatch(const TouchInput& input, double timeMs, const std::vector<const Group*>& before,
                const std::vector<const Group*>& trees);

  bool touchUnderWay() const { return active_.has_value(); }

 private:
  bool deliverTo(const std::vector<const Group*>& trees, const TouchEvent& event);

  std::optional<long long> active_;
  double startX_ = 0, startY_ = 0;
  std::weak_ptr<DisplayObject> focus_;
  std::optional<long long> focusTouch_;
  ListenerList<const TouchEvent&> filters_;
};

}  // namespace quindle::platform

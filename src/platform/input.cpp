/*
 * Turns SDL events into touches and keys in the game's own terms, and routes touches to display
 * objects. translateSdlEvent yields nothing for events the game ignores. The dispatcher follows
 * one touch id from began to ended or cancelled, remembering where it started, and offers its
 * events to the focus or else to the front trees, the filters and the remaining trees in turn. The
 * focus is held weakly, so it does not keep an object alive.
 */
#include "platform/input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/ascii.h"

namespace quindle::platform {

std::string_view phaseName(KeyPhase phase) { return phase == KeyPhase::down ? "down" : "up"; }

std::string_view phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::began:
      return "began";
    case TouchPhase::moved:
      return "moved";
    case TouchPhase::ended:
      return "ended";
    case TouchPhase::cancelled:
      return "cancelled";
  }
  return "";
}

namespace {

// Escape and both forms of AC Back share one name, so handlers test only for "back". A key SDL has
// no name for gives an empty string.
std::string keyName(SDL_Keycode key, SDL_Scancode scancode) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || scancode == SDL_SCANCODE_AC_BACK) return "back";
  if (key == SDLK_VOLUMEUP) return "volumeUp";
  if (key == SDLK_VOLUMEDOWN) return "volumeDown";
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), asciiLower);
  return name;
}

// The id of the mouse's one touch; fingers keep SDL's own ids, which are never negative.
constexpr long long mouseTouch = -1;

}  // namespace

std::optional<InputEvent> translateSdlEvent(const SDL_Event& event, const Letterbox& box,
                                            double pixelsPerWindowUnitX,
                                            double pixelsPerWindowUnitY, int pixelWidth,
                                            int pixelHeight) {
  // Takes pixels: the bar's offset comes off before the scale is divided out. A mouse at 300 with
  // 2 pixels per window unit is pixel 600; with offset 100 and scale 2 that is 250 content units.
  // Points on the bars fall outside the content area and are still returned.
  auto content = [&](double px, double py, TouchPhase phase, long long id) -> InputEvent {
    return TouchInput{phase, (px - box.offsetX) / box.scale, (py - box.offsetY) / box.scale, id};
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Fingers arrive as finger events; SDL's mouse copies of them would count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      return content(event.button.x * pixelsPerWindowUnitX, event.button.y * pixelsPerWindowUnitY,
                     event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::began : TouchPhase::ended,
                     mouseTouch);
    case SDL_MOUSEMOTION:
      // Without the left button held, motion is mere hovering and no touch.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK))
        break;
      return content(event.motion.x * pixelsPerWindowUnitX, event.motion.y * pixelsPerWindowUnitY,
                     TouchPhase::moved, mouseTouch);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::began
                               : event.type == SDL_FINGERUP ? TouchPhase::ended
                                                            : TouchPhase::moved;
      // SDL gives finger positions as fractions of the window, hence the factor of its pixel size.
      // Clearing the sign bit keeps a finger's id from ever equalling mouseTouch.
      return content(event.tfinger.x * pixelWidth, event.tfinger.y * pixelHeight, phase,
                     static_cast<long long>(event.tfinger.fingerId & 0x7fffffffffffffffLL));
    }
    case SDL_KEYDOWN:
      // A held key counts as one press, however often the system repeats it.
      if (event.key.repeat) break;
      [[fallthrough]];
    case SDL_KEYUP:
      return KeyEvent{keyName(event.key.keysym.sym, event.key.keysym.scancode),
                      event.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up};
    default:
      break;
  }
  return std::nullopt;
}

void TouchDispatcher::setFocus(const DisplayRef& object, std::optional<long long> touchId) {
  if (!object) {
    clearFocus();
    return;
  }
  focus_ = object;
  focusTouch_ = touchId;
}

void TouchDispatcher::clearFocus() {
  focus_.reset();
  focusTouch_.reset();
}

// Null once the object is destroyed or removed, even if something else still owns it; touches then
// take the ordinary route.
DisplayRef TouchDispatcher::focus() const {
  auto object = focus_.lock();
  if (object && object->removed()) return nullptr;
  return object;
}

ListenerId TouchDispatcher::addFilter(std::function<bool(const TouchEvent&)> filter) {
  return filters_.add(std::move(filter));
}

// Stops at the first object whose listeners return true; one that returns false lets the touch
// through to what lies beneath.
bool TouchDispatcher::deliverTo(const std::vector<const Group*>& trees, const TouchEvent& event) {
  for (const Group* tree : trees) {
    if (!tree) continue;
    for (const auto& object : objectsAt(*tree, {event.x, event.y})) {
      // A handler earlier in this touch may have removed this one.
      if (object->removed() || !object->hasTouchListeners()) continue;
      if (object->deliverTouch(event)) return true;
    }
  }
  return false;
}

void TouchDispatcher::dispatch(const TouchInput& input, double timeMs,
                               const std::vector<const Group*>& before,
                               const std::vector<const Group*>& trees) {
  if (input.phase == TouchPhase::began) {
    // A second finger while one is down reaches nobody.
    if (active_ && *active_ != input.id) return;
    active_ = input.id;
    startX_ = input.x;
    startY_ = input.y;
  } else if (!active_ || *active_ != input.id) {
    // A finger ignored at its began stays ignored until it lifts and lands again, even if the
    // first finger has gone by then.
    return;
  }
  const bool last = input.phase == TouchPhase::ended || input.phase == TouchPhase::cancelled;
  // Cleared before delivery, so touchUnderWay() is already false for handlers of the last event.
  if (last) active_.reset();

  TouchEvent event;
  event.phase = input.phase;
  event.x = input.x;
  event.y = input.y;
  event.xStart = startX_;
  event.yStart = startY_;
  event.timeMs = timeMs;
  event.id = input.id;

  // A focus takes the event alone, whatever its listeners return: nothing is passed on to the
  // filters or trees. A focus bound to another touch id is skipped here. Otherwise the first to
  // return true ends the chain, so a filter cannot hold back what a tree in `before` has taken.
  if (auto focused = focus(); focused && (!focusTouch_ || *focusTouch_ == input.id)) {
    focused->deliverTouch(event);
  } else if (!deliverTo(before, event) && !filters_.deliver(event)) {
    deliverTo(trees, event);
  }
  // Done after delivery, so the focused object still gets its ended or cancelled. A focus set
  // without a touch id outlives the touch.
  if (last && focusTouch_ && *focusTouch_ == input.id) clearFocus();
}

}  // namespace quindle::platform

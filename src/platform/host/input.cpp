/*
 * Turns SDL events into touches in content units, key events and a focus-lost notice, and routes
 * touches to display objects. translateSdlEvent keeps no state. dispatch follows one finger from
 * press to release, gives its phases one serial, and leaves it to deliver to choose who hears
 * them. Handlers may remove objects, move the focus or ask for a cancel while a touch is
 * delivered, so the active finger is released before its last phase goes out, and a cancel asked
 * for meanwhile waits until the delivery is over.
 */
#include "platform/host/input.h"

#include <algorithm>

#include "platform/sdl.h"
#include "platform/services/ascii.h"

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

// Back is matched by scancode as well as by key code, so either one is enough. A key SDL has no
// name for gives an empty string.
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

// Returns nothing for events the game does not handle. Mouse positions come in window units and
// finger positions as fractions of the window, so both are turned into pixels before the letterbox
// is taken off.
std::optional<InputEvent> translateSdlEvent(const SDL_Event& event, const Letterbox& box,
                                            double pixelsPerWindowUnitX,
                                            double pixelsPerWindowUnitY, int pixelWidth,
                                            int pixelHeight) {
  // With offsetX 100 and scale 2, pixel 300 becomes (300 - 100) / 2 = 100. A point on the bars
  // falls outside the content, below 0 for instance, and is not clamped.
  auto content = [&](double px, double py, TouchPhase phase, long long id) -> InputEvent {
    return TouchInput{phase, (px - box.offsetX) / box.scale, (py - box.offsetY) / box.scale, id};
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Fingers arrive as finger events; SDL's mouse copies of them would count twice. Every
      // button is the one finger: a small child presses whichever is under the hand.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      return content(event.button.x * pixelsPerWindowUnitX, event.button.y * pixelsPerWindowUnitY,
                     event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::began : TouchPhase::ended,
                     mouseTouch);
    case SDL_MOUSEMOTION:
      // Motion with no button held is hovering, which is no touch.
      if (event.motion.which == SDL_TOUCH_MOUSEID || event.motion.state == 0) break;
      return content(event.motion.x * pixelsPerWindowUnitX, event.motion.y * pixelsPerWindowUnitY,
                     TouchPhase::moved, mouseTouch);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::began
                               : event.type == SDL_FINGERUP ? TouchPhase::ended
                                                            : TouchPhase::moved;
      // A finger at x 0.5 on a 1920 pixel wide window is at pixel 960. The mask clears the sign
      // bit, so no finger can have the mouse's id of -1.
      return content(event.tfinger.x * pixelWidth, event.tfinger.y * pixelHeight, phase,
                     static_cast<long long>(event.tfinger.fingerId & 0x7fffffffffffffffLL));
    }
    case SDL_KEYDOWN:
      // A held key gives one down, not a stream of them. The first press falls through to share
      // the code of the release.
      if (event.key.repeat) break;
      [[fallthrough]];
    case SDL_KEYUP:
      return KeyEvent{keyName(event.key.keysym.sym, event.key.keysym.scancode),
                      event.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return FocusLost{};
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      return FocusLost{};
    default:
      break;
  }
  return std::nullopt;
}

namespace {
// Serials are unique across runtimes: listeners compare them with the touch being delivered.
std::uint64_t lastSerial = 0;
}  // namespace

// hasFocus_ is kept apart from the weak pointer so that a focus whose object has gone can be told
// from no focus at all. An empty focusTouch_ means the focus holds for any finger.
void TouchDispatcher::setFocus(const DisplayRef& object, std::optional<long long> touchId) {
  focus_ = object;
  hasFocus_ = object != nullptr;
  focusTouch_ = object ? touchId : std::nullopt;
}

DisplayRef TouchDispatcher::focus() const {
  auto object = focus_.lock();
  if (object && object->removed()) return nullptr;
  return object;
}

// Says whether a focus covers this touch, even if its object is gone. Callers pair it with
// !focus() to detect that the holder was removed.
bool TouchDispatcher::focusFor(long long touchId) const {
  return hasFocus_ && (!focusTouch_ || *focusTouch_ == touchId);
}

ListenerId TouchDispatcher::addFilter(std::function<bool(const TouchEvent&)> filter) {
  return filters_.add(std::move(filter));
}

// Remembers in touchVisit_ the visit of the first object offered the press, whether or not it
// takes it; 0 means none yet. The id is read before the visit is moved into the scope, which lasts
// until the handler returns.
bool TouchDispatcher::send(DisplayObject& object, const TouchEvent& event) {
  VisitRef visit = visitOf(object);
  if (event.phase == TouchPhase::began && touchVisit_ == 0 && visit) touchVisit_ = visit->id();
  std::optional<VisitContext::Scope> scope;
  if (visits_) scope.emplace(*visits_, std::move(visit));
  return object.deliverTouch(event);
}

bool TouchDispatcher::deliverTo(const std::vector<const Group*>& trees, const TouchEvent& event) {
  for (const Group* tree : trees) {
    if (!tree) continue;
    for (const auto& object : objectsAt(*tree, {event.x, event.y})) {
      // A handler earlier in this touch may have removed this one.
      if (object->removed() || !object->hasTouchListeners()) continue;
      if (send(*object, event)) return true;
    }
  }
  return false;
}

namespace {

// The object itself counts, so a focus on the root of a tree is inside it.
bool inside(const DisplayObject& object, const std::vector<const Group*>& trees) {
  for (const DisplayObject* o = &object; o; o = o->parent()) {
    for (const Group* tree : trees) {
      if (o == tree) return true;
    }
  }
  return false;
}

}  // namespace

// The serial of an outer delivery is put back at the end, so one started from within a handler
// does not disturb it. A cancel passes filtered as false and skips the filters.
void TouchDispatcher::deliver(const TouchEvent& event, bool filtered) {
  const std::uint64_t outer = touchBeingDelivered();
  setTouchBeingDelivered(event.serial);
  ++dispatching_;
  DisplayRef focused = focusFor(event.id) ? focus() : nullptr;
  if (focused && inside(*focused, before_)) {
    send(*focused, event);
  } else if (!deliverTo(before_, event) && !(filtered && filters_.deliver(event))) {
    // Nothing in the overlay took it and no blocker is up.
    if (focused) {
      send(*focused, event);
    } else {
      deliverTo(trees_, event);
    }
  }
  --dispatching_;
  setTouchBeingDelivered(outer);
}

// Sends no cancelled phase. A focus tied to this touch goes with it, while one that holds for any
// finger stays.
void TouchDispatcher::endQuietly() {
  if (active_ && focusTouch_ && *focusTouch_ == *active_) clearFocus();
  active_.reset();
}

// Builds the cancelled phase from what dispatch remembered: a touch that began at (10, 10) and
// last moved to (40, 20) is cancelled at (40, 20) with its start still (10, 10).
void TouchDispatcher::cancelNow(double timeMs) {
  if (!active_) return;
  TouchEvent event;
  event.phase = TouchPhase::cancelled;
  event.x = lastX_;
  event.y = lastY_;
  event.xStart = startX_;
  event.yStart = startY_;
  event.timeMs = timeMs;
  event.id = *active_;
  event.serial = serial_;
  // If the holder of the focus is gone, nobody is told; passing the event on would hand it to
  // objects that never had the touch.
  const bool focusGone = focusFor(event.id) && !focus();
  const bool ownFocus = focusTouch_ && *focusTouch_ == event.id;
  active_.reset();
  // A blocker is why it is cancelled: the filters do not hold it back.
  if (!focusGone) deliver(event, false);
  if (ownFocus) clearFocus();
}

// While handlers run, only the time is noted, and dispatch does the rest. A second request before
// then replaces the first.
void TouchDispatcher::cancel(double timeMs) {
  if (dispatching_ > 0) {
    cancelPending_ = timeMs;
  } else {
    cancelNow(timeMs);
  }
}

void TouchDispatcher::visitEnded(std::uint64_t visitId) {
  if (!active_) return;
  // An id of 0 matches nothing, because touchVisit_ is also 0 when no visit heard the press.
  if ((visitId != 0 && touchVisit_ == visitId) || (focusFor(*active_) && !focus())) endQuietly();
}

void TouchDispatcher::dispatch(const TouchInput& input, double timeMs,
                               const std::vector<const Group*>& before,
                               const std::vector<const Group*>& trees) {
  // Kept because cancel() and a repeated press deliver without being given trees of their own.
  before_ = before;
  trees_ = trees;
  if (input.phase == TouchPhase::began) {
    if (active_ && *active_ == input.id) {
      // The same finger pressed again: the end of its last touch was lost.
      cancelNow(timeMs);
    } else if (active_) {
      // A second finger while one is down reaches nobody.
      return;
    }
    active_ = input.id;
    startX_ = input.x;
    startY_ = input.y;
    serial_ = ++lastSerial;
    touchVisit_ = 0;
    // A focus whose object went between touches is dropped.
    if (hasFocus_ && !focus()) clearFocus();
  } else if (!active_ || *active_ != input.id) {
    // Covers moves and releases of a second finger that was turned away, and late phases of a
    // touch already cancelled or ended.
    return;
  } else if (focusFor(input.id) && !focus()) {
    // The object holding it was removed: the touch is over for everyone.
    endQuietly();
    return;
  }
  lastX_ = input.x;
  lastY_ = input.y;
  const bool last = input.phase == TouchPhase::ended || input.phase == TouchPhase::cancelled;
  // Released before delivery, so touchUnderWay() is already false for handlers of the last phase,
  // and a cancel they ask for finds nothing to cancel.
  if (last) active_.reset();

  TouchEvent event;
  event.phase = input.phase;
  event.x = input.x;
  event.y = input.y;
  event.xStart = startX_;
  event.yStart = startY_;
  event.timeMs = timeMs;
  event.id = input.id;
  event.serial = serial_;
  deliver(event, true);
  // Done after delivery, because the focus decides who receives the last phase.
  if (last && focusTouch_ && *focusTouch_ == input.id) clearFocus();
  // Carries out a cancel asked for by a handler. The request is taken out first so that it cannot
  // run again at the next phase.
  if (auto pending = std::exchange(cancelPending_, std::nullopt); pending && dispatching_ == 0) {
    cancelNow(*pending);
  }
}

}  // namespace quindle::platform

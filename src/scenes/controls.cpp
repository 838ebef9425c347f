/*
 * Turns touch events into steps for the caller to act on, both for pressed controls and for
 * dragged objects. Press shades its look, takes the touch focus and decides by its options whether
 * a release acts; Drag keeps the grab offset and moves its object. Each remembers in active_
 * whether a touch sequence is under way. Control joins a Press and a touch handler to one object.
 */
#include "scenes/controls.h"

#include <optional>
#include <utility>

namespace quindle::scenes {

using platform::TouchPhase;

namespace {
constexpr double kPressedAlpha = 0.5;
}  // namespace

// Takes x() and y() as the object's centre and counts the edges as inside: centred on 100 and 40
// wide, it accepts 80 to 120.
bool withinbounds(const platform::DisplayObject& object, double x, double y) {
  const double left = object.x() - object.width() / 2;
  const double top = object.y() - object.height() / 2;
  return left <= x && x <= left + object.width() && top <= y && y <= top + object.height();
}

Press::Press(platform::Runtime& runtime, PressOptions options, platform::DisplayRef control,
             std::vector<platform::DisplayRef> look, const platform::SoundHandle* click)
    : runtime_(&runtime),
      options_(options),
      control_(std::move(control)),
      look_(std::move(look)),
      click_(click) {
  if (look_.empty()) look_.push_back(control_);
}

void Press::shade(double alpha) const {
  for (const auto& object : look_) {
    if (object) object->setAlpha(alpha);
  }
}

PressStep Press::touched(const platform::TouchEvent& event) {
  if (!runtime_ || !control_) return PressStep::none;
  const bool inside = withinbounds(*control_, event.x, event.y);
  if (event.phase == TouchPhase::began) {
    if (options_.shade != Shade::never) shade(kPressedAlpha);
    active_ = true;
    runtime_->setFocus(control_, options_.focusPressingTouchOnly
                                     ? std::optional<long long>(event.id)
                                     : std::nullopt);
    if (click_ && *click_) runtime_->service<platform::Sound>().play(*click_);
    return PressStep::pressed;
  }
  // A move with no press under way skips this branch, releases the focus below and gives none.
  if (event.phase == TouchPhase::moved && active_) {
    // Sliding off restores full alpha and sliding back on dims it again, while whilePressed stays
    // dimmed wherever the touch goes.
    if (options_.shade == Shade::whileInside) shade(inside ? kPressedAlpha : 1);
    if (options_.shade == Shade::whilePressed) shade(kPressedAlpha);
    return inside ? PressStep::slidOn : PressStep::slidOff;
  }
  // Whatever else comes, no touch stays held by the control.
  runtime_->setFocus(nullptr);
  if (event.phase == TouchPhase::ended) return ended(inside);
  if (event.phase == TouchPhase::cancelled) return cancelled();
  return PressStep::none;
}

// Neither this nor cancelled() touches the alpha, so a dimmed look stays dimmed until something
// else sets it.
PressStep Press::ended(bool inside) {
  switch (options_.acts) {
    case Acts::onReleaseInside:
      if (!active_) return PressStep::none;
      active_ = false;
      return inside ? PressStep::acts : PressStep::ended;
    // Needs no press of its own: a touch that began elsewhere and is released here acts too.
    case Acts::onReleaseAnywhere:
      active_ = false;
      return PressStep::acts;
    case Acts::onReleaseOfItsPress:
      if (!active_) return PressStep::none;
      active_ = false;
      return PressStep::acts;
    // A release never acts in this mode; it only reports the end.
    case Acts::onHold:
      break;
  }
  active_ = false;
  return PressStep::ended;
}

PressStep Press::cancelled() {
  // The press stays active as well, so a later move still counts as part of it.
  if (options_.cancelKeepsPressedLook) return PressStep::none;
  if (options_.acts == Acts::onReleaseAnywhere) {
    // Unlike a release, a cancel acts in this mode only if a press was under way.
    if (!active_) return PressStep::none;
    active_ = false;
    return PressStep::acts;
  }
  if (options_.acts == Acts::onReleaseOfItsPress && !active_) return PressStep::none;
  active_ = false;
  return PressStep::ended;
}

Drag::Drag(platform::Runtime& runtime, DragOptions options, platform::DisplayRef object)
    : runtime_(&runtime), options_(options), object_(std::move(object)) {}

DragStep Drag::touched(const platform::TouchEvent& event) {
  if (!runtime_ || !object_) return DragStep::none;
  bool* const flag = options_.slideOnPicksUp;
  // The flag belongs to the caller and must outlive the drag. While it is true, a touch sliding
  // onto the object picks it up; the pickup clears it and a release sets it, so objects sharing
  // one flag are not picked up in passing during a drag.
  if (event.phase == TouchPhase::began || (event.phase == TouchPhase::moved && flag && *flag)) {
    if (flag) *flag = false;
    if (options_.raises) object_->toFront();
    if (options_.focus != DragFocus::none) {
      runtime_->setFocus(object_, options_.focus == DragFocus::pressingTouchOnly
                                      ? std::optional<long long>(event.id)
                                      : std::nullopt);
    }
    active_ = true;
    // Keeps the grabbed point under the touch: an object at 100 touched at 110 stores 10, and a
    // move to 150 puts it at 140.
    grabx_ = event.x - object_->x();
    graby_ = event.y - object_->y();
    return DragStep::pickedUp;
  }
  if (!active_) return DragStep::none;
  if (event.phase == TouchPhase::moved) {
    object_->setPosition(event.x - grabx_, event.y - graby_);
    return DragStep::followed;
  }
  if (options_.focus != DragFocus::none) runtime_->setFocus(nullptr);
  active_ = false;
  if (flag) *flag = true;
  return DragStep::released;
}

void Control::define(platform::Runtime& runtime, PressOptions options, platform::DisplayRef object,
                     platform::TouchHandler touched, std::vector<platform::DisplayRef> look,
                     const platform::SoundHandle* click) {
  // Stored first, because the press and the touch handler below are both given object_.
  object_ = std::move(object);
  press_ = Press(runtime, options, object_, std::move(look), click);
  touch_.set(object_, std::move(touched));
}

void Control::setObject(platform::DisplayRef object) {
  // The handler and press state of the old object go first, so the new one has neither until
  // define() sets them.
  touch_.set(nullptr, {});
  press_ = Press();
  object_ = std::move(object);
}

}  // namespace quindle::scenes

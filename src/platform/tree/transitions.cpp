/*
 * Moves properties of display objects towards target values, working out each position from the
 * start time so that the frame rate does not change the length. Cancelling or finishing only marks
 * an item, and update() erases the marked ones at its end, so indexes hold while completion
 * callbacks run.
 */
#include "platform/tree/transitions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quindle::platform {

namespace easing {
double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return t * (2 - t); }
double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double inOutSine(double t) { return 0.5 - 0.5 * std::cos(std::numbers::pi * t); }
// Here u runs from -1 to 0, so the curve starts at 0 and ends at 1 but passes above 1 between: t =
// 0.5 gives about 1.088.
double outBack(double t) {
  constexpr double s = 1.70158;
  const double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
}  // namespace easing

void Transitions::cancelAllOf(const DisplayObject& object) {
  for (auto& item : items_) {
    if (item.object.lock().get() == &object) item.cancelled = true;
  }
}

TransitionId Transitions::start(const std::shared_ptr<DisplayObject>& object, double nowMs,
                                TransitionSpec spec, std::uint64_t tag) {
  // Real ids start at 1, so 0 tells the caller that nothing was started.
  if (!object || object->removed()) return 0;
  items_.push_back({++lastId_, object, nowMs, std::move(spec), std::nullopt, tag});
  return lastId_;
}

void Transitions::cancelTagged(std::uint64_t tag) {
  if (tag == 0) return;
  for (auto& item : items_) {
    if (item.tag == tag) item.cancelled = true;
  }
}

void Transitions::cancel(TransitionId id) {
  for (auto& item : items_) {
    if (item.id == id) item.cancelled = true;
  }
}

void Transitions::update(double nowMs) {
  // Completions may start or cancel transitions: walk the ones present now, by index.
  const std::size_t count = items_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (items_[i].cancelled) continue;
    auto object = items_[i].object.lock();
    if (!object || object->removed()) {
      items_[i].cancelled = true;
      continue;
    }
    const double begin = items_[i].startMs + items_[i].spec.delayMs;
    if (nowMs < begin) continue;
    Item& item = items_[i];
    if (!item.from) {
      // Read on the first update after the delay, so the move starts from wherever the object is
      // by then.
      item.from = Values{object->alpha(), object->rotation(), object->x(),
                         object->y(),     object->xScale(),   object->yScale()};
    }
    const double t =
        item.spec.timeMs <= 0 ? 1.0 : std::min(1.0, (nowMs - begin) / item.spec.timeMs);
    const double k = item.spec.easing ? item.spec.easing(t) : t;
    // The share k is not clamped, which lets an easing overshoot. From 1 to 0 with k = 0.25 gives
    // 0.75.
    auto lerp = [k](double a, const std::optional<double>& b) { return b ? a + (*b - a) * k : a; };
    const Values& f = *item.from;
    const TransitionSpec& s = item.spec;
    if (s.alpha) object->setAlpha(lerp(f.alpha, s.alpha));
    if (s.rotation) object->setRotation(lerp(f.rotation, s.rotation));
    if (s.x) object->setX(lerp(f.x, s.x));
    if (s.y) object->setY(lerp(f.y, s.y));
    if (s.xScale) object->setScale(lerp(f.xScale, s.xScale), object->yScale());
    // setScale() takes both axes, so each of these lines passes the other axis's current value and
    // leaves it unchanged.
    if (s.yScale) object->setScale(object->xScale(), lerp(f.yScale, s.yScale));
    if (t >= 1) {
      item.cancelled = true;
      // The callback is moved to a local first: it may start a transition, which can reallocate
      // items_ and leave item dangling, so item is not used after the call.
      if (auto done = std::move(item.spec.onComplete)) done();
    }
  }
  std::erase_if(items_, [](const Item& item) { return item.cancelled; });
}

}  // namespace quindle::platform

/*
 * Keeps pending actions in one vector sorted by due time and id, from which fireDue takes the
 * first ripe timer, round after round.
 */
#include "platform/timers.h"

#include <algorithm>

namespace quindle::platform {

TimerId Timers::after(double nowMs, double delayMs, std::function<void()> action,
                      std::weak_ptr<DisplayObject> owner, std::uint64_t tag) {
  // Noted now, since at firing time an expired owner would look the same as none; ownerless timers
  // still run.
  const bool owned = !owner.expired();
  Timer timer{++lastId_, nowMs + std::max(0.0, delayMs), std::move(action), std::move(owner),
              owned, tag};
  auto at =
      std::upper_bound(timers_.begin(), timers_.end(), timer, [](const Timer& a, const Timer& b) {
        return a.dueMs < b.dueMs || (a.dueMs == b.dueMs && a.id < b.id);
      });
  timers_.insert(at, std::move(timer));
  return lastId_;
}

void Timers::cancel(TimerId id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void Timers::cancelTagged(std::uint64_t tag) {
  if (tag != 0) std::erase_if(timers_, [tag](const Timer& t) { return t.tag == tag; });
}

void Timers::fireDue(double nowMs) {
  const TimerId newest = lastId_;
  for (;;) {
    // Searched afresh each round because an action may add or cancel timers, which invalidates
    // iterators. Without the id limit, a zero-delay timer that re-arms itself would loop here
    // forever.
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.dueMs <= nowMs && t.id <= newest; });
    if (it == timers_.end()) return;
    Timer timer = std::move(*it);
    timers_.erase(it);
    if (timer.owned) {
      auto owner = timer.owner.lock();
      if (!owner || owner->removed()) continue;
    }
    timer.action();
  }
}

}  // namespace quindle::platform

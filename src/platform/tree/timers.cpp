/*
 * Keeps timers in one list sorted by due time and runs the due ones from fireDue(), on the time
 * its caller passes in. A due timer leaves the list before its action runs, so cancel() and
 * pause() reach it through the firing fields, which fireDue() reads once the action returns.
 * Changing a due time or a pause means erasing the timer and inserting it again, since the order
 * depends on both.
 */
#include "platform/tree/timers.h"

#include <algorithm>
#include <limits>

namespace quindle::platform {

namespace {

// Paused timers sort last: they are never due.
double dueOf(double dueMs, const std::optional<double>& paused) {
  return paused ? std::numeric_limits<double>::infinity() : dueMs;
}

}  // namespace

void Timers::insert(Timer timer) {
  auto at =
      std::upper_bound(timers_.begin(), timers_.end(), timer, [](const Timer& a, const Timer& b) {
        // The id breaks ties, so a timer put back keeps its rank by age: id 3 due at 100 goes
        // before id 5 due at 100.
        const double da = dueOf(a.dueMs, a.pausedWithMs), db = dueOf(b.dueMs, b.pausedWithMs);
        return da < db || (da == db && a.id < b.id);
      });
  timers_.insert(at, std::move(timer));
}

TimerId Timers::add(Timer timer) {
  // Ids start at 1, which leaves 0 to mean that no timer is firing.
  timer.id = ++lastId_;
  insert(std::move(timer));
  return lastId_;
}

TimerId Timers::after(double nowMs, double delayMs, std::function<void()> action,
                      std::weak_ptr<DisplayObject> owner, std::uint64_t tag) {
  // Recorded now, because an owner that dies later leaves a weak_ptr just as expired as one never
  // set.
  const bool owned = !owner.expired();
  return add({0, nowMs + std::max(0.0, delayMs), std::move(action), std::move(owner), owned, tag});
}

TimerId Timers::every(double nowMs, double intervalMs, int count, std::function<void()> action,
                      std::weak_ptr<DisplayObject> owner, std::uint64_t tag) {
  const bool owned = !owner.expired();
  // A round at least every millisecond, so a zero interval cannot lock a frame.
  const double interval = std::max(1.0, intervalMs);
  return add({0, nowMs + interval, std::move(action), std::move(owner), owned, tag, interval,
              std::max(0, count)});
}

void Timers::cancel(TimerId id) {
  // The firing timer is not in the list, so the erase below would miss it and its next round would
  // be inserted.
  if (id != 0 && id == firing_) firingCancelled_ = true;
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void Timers::cancelTagged(std::uint64_t tag) {
  if (tag == 0) return;
  for (const auto& t : timers_) {
    if (t.tag == tag && t.id == firing_) firingCancelled_ = true;
  }
  std::erase_if(timers_, [tag](const Timer& t) { return t.tag == tag; });
}

void Timers::pause(TimerId id, double nowMs) {
  if (id != 0 && id == firing_) {
    firingPausedAt_ = nowMs;
    return;
  }
  auto it =
      std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it == timers_.end() || it->pausedWithMs) return;
  Timer timer = std::move(*it);
  timers_.erase(it);
  // Due at 500 and paused at 300, it keeps 200; resumed at 1000, it is due at 1200. An overdue
  // timer keeps 0.
  timer.pausedWithMs = std::max(0.0, timer.dueMs - nowMs);
  insert(std::move(timer));
}

void Timers::resume(TimerId id, double nowMs) {
  if (id != 0 && id == firing_) {
    firingPausedAt_.reset();
    return;
  }
  auto it =
      std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it == timers_.end() || !it->pausedWithMs) return;
  Timer timer = std::move(*it);
  timers_.erase(it);
  timer.dueMs = nowMs + *timer.pausedWithMs;
  timer.pausedWithMs.reset();
  insert(std::move(timer));
}

void Timers::fireDue(double nowMs) {
  // Timers made by the actions wait for a later call, so one that keeps adding zero-delay timers
  // cannot hold this loop.
  const TimerId newest = lastId_;
  for (;;) {
    // Searched afresh each round, since the action may have changed the list.
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
      return !t.pausedWithMs && t.dueMs <= nowMs && t.id <= newest;
    });
    if (it == timers_.end()) return;
    Timer timer = std::move(*it);
    timers_.erase(it);
    if (timer.owned) {
      auto owner = timer.owner.lock();
      if (!owner || owner->removed()) continue;
    }
    const bool again = timer.intervalMs > 0 && timer.roundsLeft != 1;
    firing_ = timer.id;
    firingCancelled_ = false;
    firingPausedAt_.reset();
    // A copy: the action stays with the timer for its next round.
    auto action = again ? timer.action : std::move(timer.action);
    action();
    firing_ = 0;
    if (!again || firingCancelled_) continue;
    if (timer.roundsLeft > 1) --timer.roundsLeft;
    // Counted from the due time, not nowMs: with an interval of 100 first due at 100, a call at
    // 350 fires the rounds of 100, 200 and 300 and leaves 400.
    timer.dueMs += timer.intervalMs;
    if (firingPausedAt_) timer.pausedWithMs = std::max(0.0, timer.dueMs - *firingPausedAt_);
    insert(std::move(timer));
  }
}

}  // namespace quindle::platform

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tree/display.h"

namespace quindle::platform {

using TimerId = std::uint64_t;

// Timers in milliseconds, one-shot or repeating. Timers due at the same time fire in the order
// they were made. A repeating timer's rounds are due at whole intervals from its start, not
// from the frame that fired the last one, so a late frame fires every round it owes.
class Timers {
 public:
  // With an owner, the timer does nothing once the owner is removed or gone. A tag names whom
  // the timer belongs to (a visit), so all of theirs can go at once.
  TimerId after(double nowMs, double delayMs, std::function<void()> action,
                std::weak_ptr<DisplayObject> owner = {}, std::uint64_t tag = 0);
  // Every intervalMs, count times; a count of 0 repeats for ever.
  TimerId every(double nowMs, double intervalMs, int count, std::function<void()> action,
                std::weak_ptr<DisplayObject> owner = {}, std::uint64_t tag = 0);
  // Cancelling a timer that fired or was cancelled does nothing; a timer may cancel itself.
  void cancel(TimerId id);
  void cancelTagged(std::uint64_t tag);
  // A paused timer keeps the time it still had to wait, and waits it from the resume on.
  void pause(TimerId id, double nowMs);
  void resume(TimerId id, double nowMs);
  // Fires, in order, every round due by nowMs of the timers that existed when the call began.
  void fireDue(double nowMs);
  std::size_t pending() const { return timers_.size(); }

 private:
  struct Timer {
    TimerId id;
    double dueMs;
    std::function<void()> action;
    std::weak_ptr<DisplayObject> owner;
    bool owned;
    std::uint64_t tag;
    double intervalMs = 0;
    int roundsLeft = 1;  // 0: for ever
    std::optional<double> pausedWithMs{};
  };

  TimerId add(Timer timer);
  void insert(Timer timer);

  std::vector<Timer> timers_;  // running ones by due time, then by id; paused ones anywhere
  TimerId lastId_ = 0;
  // The timer whose action runs, and what that action did to it.
  TimerId firing_ = 0;
  bool firingCancelled_ = false;
  std::optional<double> firingPausedAt_;
};

}  // namespace quindle::platform

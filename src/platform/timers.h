#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display.h"

namespace quindle::platform {

using TimerId = std::uint64_t;

// One-shot timers in milliseconds. Timers due at the same time fire in the order they were made.
class Timers {
 public:
  // With an owner, the timer does nothing once the owner is removed or gone.
  // A tag names whom the timer belongs to (a visit), so all of theirs can go at once.
  TimerId after(double nowMs, double delayMs, std::function<void()> action,
                std::weak_ptr<DisplayObject> owner = {}, std::uint64_t tag = 0);
  // Cancelling a timer that fired or was cancelled does nothing.
  void cancel(TimerId id);
  void cancelTagged(std::uint64_t tag);
  // Fires, in order, every timer due by nowMs that existed when the call began.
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
  };

  std::vector<Timer> timers_;  // by due time, then by id
  TimerId lastId_ = 0;
};

}  // namespace quindle::platform

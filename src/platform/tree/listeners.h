#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quindle::platform {

using ListenerId = std::uint64_t;

// Listeners in the order added. One removed while a delivery runs (itself included) is not
// called again, not even later in that delivery; one added during a delivery waits for the next.
// A listener may carry a tag (whom it belongs to), by which a whole set of them can go at once.
template <typename... Args>
class ListenerList {
 public:
  using Function = std::function<bool(Args...)>;

  ListenerId add(Function f, std::uint64_t tag = 0) {
    entries_.push_back({++lastId_, std::move(f), true, tag});
    return lastId_;
  }

  // Removes every listener carrying the tag; tag 0 names nobody.
  void removeTagged(std::uint64_t tag) {
    if (tag == 0) return;
    for (auto& e : entries_) {
      if (e.tag == tag && e.alive) {
        e.alive = false;
        ++dead_;
      }
    }
    compact();
  }

  // Removing an id that is not attached does nothing.
  void remove(ListenerId id) {
    for (auto& e : entries_) {
      if (e.id == id && e.alive) {
        e.alive = false;
        ++dead_;
      }
    }
    compact();
  }

  void clear() {
    for (auto& e : entries_) e.alive = false;
    dead_ = entries_.size();
    compact();
  }

  bool contains(ListenerId id) const {
    for (const auto& e : entries_) {
      if (e.id == id && e.alive) return true;
    }
    return false;
  }

  bool empty() const { return entries_.size() == dead_; }

  // Calls each listener in turn; stops at the first that returns true and says so.
  template <typename... CallArgs>
  bool deliver(CallArgs&&... args) {
    return deliverIf([](std::uint64_t) { return true; }, std::forward<CallArgs>(args)...);
  }

  // The same, skipping the listeners whose tag the predicate refuses.
  template <typename Predicate, typename... CallArgs>
  bool deliverIf(const Predicate& heard, CallArgs&&... args) {
    ++depth_;
    bool handled = false;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && !handled; ++i) {
      if (!entries_[i].alive || !heard(entries_[i].tag)) continue;
      // A copy: the listener may remove itself and so destroy the stored function.
      auto f = entries_[i].fn;
      handled = f(args...);
    }
    --depth_;
    compact();
    return handled;
  }

 private:
  struct Entry {
    ListenerId id;
    Function fn;
    bool alive;
    std::uint64_t tag;
  };

  void compact() {
    if (depth_ > 0 || dead_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    dead_ = 0;
  }

  std::vector<Entry> entries_;
  ListenerId lastId_ = 0;
  std::size_t dead_ = 0;
  int depth_ = 0;
};

}  // namespace quindle::platform

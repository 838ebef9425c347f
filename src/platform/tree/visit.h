#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quindle::platform {

class DisplayObject;
class Group;

// One stay in a scene: from the moment the change to it begins until the change away ends.
// Whatever is registered while a visit is current (frame and key listeners, timers,
// transitions, emitters, objects made through the runtime) belongs to it and goes when it ends,
// so a forgotten removal can never run a listener of a scene that is gone.
class Visit {
 public:
  Visit(std::uint64_t id, std::string scene) : id_(id), scene_(std::move(scene)) {}
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& scene() const { return scene_; }
  bool ended() const { return ended_; }
  // The scene's root group, once its constructor has returned.
  std::shared_ptr<Group> group() const { return group_.lock(); }
  void setGroup(const std::shared_ptr<Group>& group) { group_ = group; }

 private:
  friend class Runtime;

  std::uint64_t id_;
  std::string scene_;
  bool ended_ = false;
  std::weak_ptr<Group> group_;
  std::vector<std::weak_ptr<DisplayObject>> objects_;
  std::size_t prunedAt_ = 0;
};

using VisitRef = std::shared_ptr<Visit>;

// Which visit is current. A callback runs with the visit that was current when it was
// registered, so what it registers in turn belongs to the same visit.
class VisitContext {
 public:
  const VisitRef& current() const { return current_; }
  std::uint64_t currentId() const { return current_ ? current_->id() : 0; }

  class [[nodiscard]] Scope {
   public:
    Scope(VisitContext& context, VisitRef visit)
        : context_(context), saved_(std::exchange(context.current_, std::move(visit))) {}
    ~Scope() { context_.current_ = std::move(saved_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    VisitContext& context_;
    VisitRef saved_;
  };

  Scope enter(VisitRef visit) { return Scope(*this, std::move(visit)); }

 private:
  VisitRef current_;
};

// The visit that made the object or the nearest group holding it; null when none did.
VisitRef visitOf(const DisplayObject& object);

}  // namespace quindle::platform

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime.h"
#include "platform/tree/display.h"
#include "platform/tree/listeners.h"

namespace quindle::platform {

// A scene module, made on its first load and kept for the rest of the run: its members are the
// values that outlive a visit. Everything of one visit belongs to what create() builds, and
// whatever create() and the callbacks it sets up register goes with the visit (see Runtime).
class SceneModule {
 public:
  virtual ~SceneModule() = default;
  // The scene's constructor: builds the whole scene and returns its root group. Objects it
  // leaves on the stage are taken into that group when it returns.
  virtual std::shared_ptr<Group> create(Runtime& runtime) = 0;
  // The visit is over and its group destroyed: drop what belonged to it.
  virtual void unload() {}
  // Begins decoding, on worker threads, the pictures that create() reads most of, so that a
  // change that is coming (a tap's short wait, a splash) builds the scene sooner.
  virtual void preload(Runtime&) {}
};

enum class SceneEffect { crossfade };

// Changes between scene modules by name, one runtime service (runtime.service<SceneManager>()).
// A request is applied at the start of the frame's service work, never inside a scene's own
// handler. The change begins a visit and builds the scene in it; its 1000 ms crossfade is timed
// from when the build has returned, so a long build never makes the fade jump. From the request
// until the change ends touches are swallowed (a touch under way is cancelled) and further
// requests ignored. When it ends the old visit ends, the old scene's group is destroyed and its
// module unloaded.
class SceneManager {
 public:
  static constexpr double crossfadeMs = 1000;

  explicit SceneManager(Runtime& runtime);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Registering a name again replaces its factory; a module already made stays as it is.
  void registerModule(std::string name, std::function<std::unique_ptr<SceneModule>()> factory);

  // False, and nothing happens, for an unknown name, the scene already shown, or while a
  // change is asked for or under way.
  bool gotoScene(std::string_view name, SceneEffect effect = SceneEffect::crossfade);

  bool hasScene(std::string_view name) const { return entries_.contains(name); }
  // From the moment a change to the scene begins until a change away from it ends.
  bool isLoaded(std::string_view name) const;
  bool changing() const { return pending_.has_value() || change_.has_value(); }
  // The scene changed to last; empty before the first change.
  const std::string& currentScene() const { return current_; }
  // Its visit; null before the first change.
  const VisitRef& currentVisit() const { return visit_; }
  // Made on first use; the values it holds outlive visits. Null for an unknown name.
  SceneModule* module(std::string_view name);
  // The scene's pictures begin decoding for a change to it that is to come.
  void preload(std::string_view name) {
    if (SceneModule* scene = module(name)) scene->preload(runtime_);
  }

  // Holds the scenes' groups; it can be put into any group.
  const std::shared_ptr<Group>& view() const { return view_; }

 private:
  struct Entry {
    std::function<std::unique_ptr<SceneModule>()> factory;
    std::unique_ptr<SceneModule> module;
    bool loaded = false;
  };
  struct Change {
    double startMs = 0;
    std::string from;
    std::shared_ptr<Group> oldGroup;
    VisitRef oldVisit;
  };

  void update(double nowMs);
  void begin(const std::string& name, double nowMs);
  void finish();
  void unload(const std::string& name);

  Runtime& runtime_;
  std::shared_ptr<Group> view_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::optional<std::string> pending_;
  std::optional<Change> change_;
  std::string current_;
  std::shared_ptr<Group> currentGroup_;
  VisitRef visit_;
  ListenerId work_ = 0;
  ListenerId swallow_ = 0;
};

}  // namespace quindle::platform

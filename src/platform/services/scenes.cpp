#include "platform/services/scenes.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace quindle::platform {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime), view_(runtime.newGroup()) {
  view_->name = "scenes";
  work_ = runtime_.addFrameWork([this](const FrameEvent& e) { update(e.timeMs); });
  runtime_.setSceneNameSource([this] { return current_; });
}

SceneManager::~SceneManager() {
  if (change_) runtime_.endVisit(change_->oldVisit);
  runtime_.endVisit(visit_);
  runtime_.removeFrameWork(work_);
  if (swallow_ != 0) runtime_.touches().removeFilter(swallow_);
  runtime_.setSceneNameSource({});
}

void SceneManager::registerModule(std::string name,
                                  std::function<std::unique_ptr<SceneModule>()> factory) {
  entries_[std::move(name)].factory = std::move(factory);
}

SceneModule* SceneManager::module(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.module && entry.factory) entry.module = entry.factory();
  return entry.module.get();
}

bool SceneManager::isLoaded(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.loaded;
}

bool SceneManager::gotoScene(std::string_view name, SceneEffect) {
  if (changing()) return false;
  if (!entries_.contains(name)) {
    std::fprintf(stderr, "quindle: there is no scene named %.*s\n", static_cast<int>(name.size()),
                 name.data());
    return false;
  }
  if (name == current_) return false;
  pending_ = std::string(name);
  // From the request on, so no touch slips in before the change begins; a touch under way
  // ends here rather than in a scene that is going.
  runtime_.cancelTouch();
  swallow_ = runtime_.touches().addFilter([](const TouchEvent&) { return true; });
  return true;
}

void SceneManager::update(double nowMs) {
  if (change_) {
    // A frame's time is a sum of thirtieths of a second: allow for its rounding.
    const double t = (nowMs - change_->startMs) / crossfadeMs;
    if (t >= 1 - 1e-9) {
      finish();
    } else {
      // A dissolve: the new scene's picture over the old one's whole, so that each frame shows
      // old x (1 - t) + new x t. Fading the old one too would dim both, over black.
      currentGroup_->setAlpha(t);
    }
  }
  if (pending_ && !change_) {
    const std::string name = std::move(*pending_);
    pending_.reset();
    begin(name, nowMs);
  }
}

void SceneManager::begin(const std::string& name, double nowMs) {
  SceneModule* scene = module(name);
  if (!scene) {
    std::fprintf(stderr, "quindle: the scene %s cannot be made\n", name.c_str());
    runtime_.touches().removeFilter(std::exchange(swallow_, 0));
    return;
  }
  change_ = Change{nowMs, current_, currentGroup_, visit_};
  entries_.find(name)->second.loaded = true;

  Group& stage = runtime_.stage();
  const std::vector<DisplayRef> before = stage.children();
  VisitRef visit = runtime_.beginVisit(name);
  std::shared_ptr<Group> group;
  {
    auto scope = runtime_.enterVisit(visit);
    group = scene->create(runtime_);
  }
  // The fade starts now that the scene stands, however long it took to build.
  change_->startMs = std::max(nowMs, runtime_.nowMs());

  // What the constructor left on the stage, in the order it got there.
  std::vector<DisplayRef> strays;
  for (const auto& child : stage.children()) {
    if (child != group && std::find(before.begin(), before.end(), child) == before.end()) {
      strays.push_back(child);
    }
  }
  if (!group) {
    std::fprintf(stderr, "quindle: the scene %s built no group\n", name.c_str());
    for (const auto& stray : strays) stray->removeSelf();
    runtime_.endVisit(visit);
    change_.reset();
    unload(name);
    runtime_.touches().removeFilter(std::exchange(swallow_, 0));
    return;
  }
  // The one made last goes in first, so the one made first ends topmost.
  for (auto it = strays.rbegin(); it != strays.rend(); ++it) group->insert(*it);
  view_->insert(group);
  group->setAlpha(0);
  // Each scene fades as one picture, which is also drawn once while it stands still.
  group->setFlattened(true);
  if (change_->oldGroup) change_->oldGroup->setFlattened(true);
  visit->setGroup(group);

  current_ = name;
  currentGroup_ = group;
  visit_ = std::move(visit);
  runtime_.log().record("scene " + name);
}

void SceneManager::finish() {
  Change change = std::move(*change_);
  change_.reset();
  currentGroup_->setAlpha(1);
  currentGroup_->setFlattened(false);
  runtime_.endVisit(change.oldVisit);
  change.oldVisit.reset();
  if (change.oldGroup) change.oldGroup->removeSelf();
  change.oldGroup.reset();
  if (!change.from.empty()) unload(change.from);
  runtime_.touches().removeFilter(std::exchange(swallow_, 0));
}

void SceneManager::unload(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end() || !it->second.loaded) return;
  it->second.loaded = false;
  if (it->second.module) it->second.module->unload();
}

}  // namespace quindle::platform

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/services/scenes.h"
#include "platform/services/store.h"
#include "platform/text/text.h"
#include "scenes/title/title.h"
#include "scenes/title/titlescene.h"
#include "shell/globals.h"
#include "support/launch.h"

namespace quindle::scenes::title::testing {

// A scene that shows nothing, so that a change to a scene the title asks for is taken.
class EmptyScene : public platform::SceneModule {
 public:
  std::shared_ptr<platform::Group> create(platform::Runtime& runtime) override {
    return runtime.newGroup();
  }
};

// The title as the splash hands over to it, on the virtual clock of a headless host, with a
// settings box of its own that the start-up's defaults were written to.
class TitleTest : public ::testing::Test, protected support::TestLaunch {
 protected:
  platform::Box& box() { return *platform::openBox(runtime(), shell::kSettingsBoxName); }

  // `tweak` changes the box after the defaults, before the title reads it.
  void open(shell::StoreFlavour flavour = shell::StoreFlavour::kGoogle,
            shell::Language language = shell::Language::kEn,
            const std::function<void(platform::Box&)>& tweak = {}) {
    // Each opening is a launch of its own on a device that never ran the game.
    std::filesystem::remove(folder() / "settings.box");
    freshHost();
    shell::session(runtime()).language = language;
    platform::textEngine(runtime()).setLanguage(std::string(shell::code(language)));
    platform::Box& settings = box();
    shell::writeSettingsDefaults(
        [&](std::string_view key, auto value) { settings.store(key, value); },
        [&](std::string_view key, auto value) { settings.storeIfAbsent(key, value); },
        [&] { settings.save(); });
    if (tweak) tweak(settings);
    registerTitle(scenes(), flavour);
    ASSERT_TRUE(scenes().gotoScene("title"));
    host().frames(1);
    builtAtMs_ = host().nowMs();
  }

  // The crossfade into the title has ended.
  void settle() { host().advanceMs(platform::SceneManager::crossfadeMs + 100); }

  void addScene(const std::string& name) {
    scenes().registerModule(name, [] { return std::make_unique<EmptyScene>(); });
  }

  double builtAtMs() const { return builtAtMs_; }

  // The visit's group: the one named "title" that is still shown.
  platform::Group& titleGroup() {
    for (const auto& child : scenes().view()->children()) {
      if (child->name == "title" && !child->removed()) {
        return static_cast<platform::Group&>(*child);
      }
    }
    ADD_FAILURE() << "no title group";
    return *scenes().view();
  }

  platform::DisplayObject& find(std::string_view name) {
    for (const auto& child : titleGroup().children()) {
      if (child->name == name) return *child;
    }
    ADD_FAILURE() << "no object named " << name;
    return titleGroup();
  }
  platform::Text& text(std::string_view name) { return dynamic_cast<platform::Text&>(find(name)); }
  platform::DisplayObject& picture(int k) { return find("picture" + std::to_string(k)); }
  double stripAt() { return picture(1).x(); }

  // What the box's file holds, as a later launch would read it.
  std::optional<platform::StoredValue> saved(std::string_view key) {
    std::string error;
    auto values = platform::Box::parse(platform::readRaw(folder() / "settings.box"), error);
    if (!values) return std::nullopt;
    auto it = values->find(key);
    if (it == values->end()) return std::nullopt;
    return it->second;
  }

  // Whether any object of the title still answers touches.
  bool anyTouchListener() {
    std::function<bool(const platform::DisplayObject&)> listens =
        [&](const platform::DisplayObject& object) {
          if (object.hasTouchListeners()) return true;
          if (auto* group = dynamic_cast<const platform::Group*>(&object)) {
            for (const auto& child : group->children()) {
              if (listens(*child)) return true;
            }
          }
          return false;
        };
    return listens(titleGroup());
  }

  // A press, then `frames` frames with the finger still, then a release where it was.
  void press(double x, double y, int frames) {
    host().down(x, y);
    host().frames(frames);
    host().up(x, y);
  }

 private:
  double builtAtMs_ = 0;
};

}  // namespace quindle::scenes::title::testing

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/services/files.h"
#include "platform/services/scenes.h"
#include "platform/services/store.h"
#include "platform/text/text.h"
#include "scenes/parents/credits2.h"
#include "scenes/title/title.h"
#include "shell/globals.h"
#include "startup/main.h"
#include "support/launch.h"

namespace quindle::scenes::parents {

using platform::DisplayObject;
using shell::Language;
using shell::StoreFlavour;

inline constexpr double kFrameMs = platform::BuildConfig::frameMs;

// A game wired as the start-up wires it (the title, the page of one store flavour and
// the shell's Back key), brought from the title to the parents' page as the title's gate will.
// Its data folder is the test's own, so the title's settings are never the user's.
class PageTest : public ::testing::Test, protected support::TestLaunch {
 protected:
  // Up to the moment the change to the page begins.
  void startOpening(StoreFlavour flavour, bool googleplus = false, Language lang = Language::kEn) {
    freshHost();
    // As the start-up does: the store page of a product pop-up is the game's.
    runtime().setIdentity(startup::gameIdentity());
    shell::session(runtime()).language = lang;
    platform::textEngine(runtime()).setLanguage(std::string(shell::code(lang)));
    registerTitle(scenes(), flavour);
    registerCredits2(scenes(), {flavour, googleplus});
    if (flavour != StoreFlavour::kApple) {
      runtime().addKeyListener([this](const platform::KeyEvent& event) {
        return startup::onKeyEvent(runtime(), event);
      });
    }
    scenes().gotoScene("title");
    settle();
    runtime().log().clear();
    ASSERT_TRUE(scenes().gotoScene(kSceneName));
    host().frames(1);
    ASSERT_EQ(runtime().currentSceneName(), kSceneName);
  }

  void openPage(StoreFlavour flavour, bool googleplus = false, Language lang = Language::kEn) {
    startOpening(flavour, googleplus, lang);
    settle();
  }

  // Until the change under way has ended.
  void settle() {
    host().frames(1);
    while (scenes().changing()) host().frames(1);
  }

  // The object of that name on the stage; fails the test when there is none.
  DisplayObject& object(std::string_view name) {
    DisplayObject* found = find(runtime().stage(), name);
    if (!found) {
      ADD_FAILURE() << "no object named " << name;
      static platform::Group none;
      return none;
    }
    return *found;
  }
  bool exists(std::string_view name) { return find(runtime().stage(), name) != nullptr; }
  platform::Group& page() { return dynamic_cast<platform::Group&>(object(kSceneName)); }

  void tap(std::string_view name) {
    const DisplayObject& target = object(name);
    host().tap(target.x(), target.y());
  }

  // The lines logged since the last call, and forgets them.
  std::vector<std::string> takeLog() {
    std::vector<std::string> lines = runtime().log().lines();
    runtime().log().clear();
    return lines;
  }

 private:
  static DisplayObject* find(const DisplayObject& from, std::string_view name) {
    if (from.name == name) return const_cast<DisplayObject*>(&from);
    if (auto* group = dynamic_cast<const platform::Group*>(&from)) {
      for (const auto& child : group->children()) {
        if (auto* hit = find(*child, name)) return hit;
      }
    }
    return nullptr;
  }
};

}  // namespace quindle::scenes::parents

#pragma once

// What every test that plays the real game from outside does: find an object with `objects`,
// touch it where a touch reaches it, and read back what the game printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/game_process.h"

namespace quindle::testing {

inline std::string point(double x, double y) { return std::to_string(x) + ' ' + std::to_string(y); }

class PlayTest : public ::testing::Test {
 protected:
  // Every line the game printed for what was sent since the last call.
  std::vector<std::string> lines() {
    game_.send("objects -");
    std::vector<std::string> out = game_.readUntil("objects end");
    out.pop_back();
    return out;
  }
  static int count(const std::vector<std::string>& lines, std::string_view line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  ListedObject touchable(std::string_view name) {
    std::optional<ListedObject> found = game_.object(name);
    if (!found || !found->touchX) {
      ADD_FAILURE() << name << " cannot be touched";
      return {};
    }
    return *found;
  }
  static std::string at(const ListedObject& o) {
    return o.touchX && o.touchY ? point(*o.touchX, *o.touchY) : point(o.x, o.y);
  }
  void tap(const ListedObject& o) { game_.send("tap " + at(o)); }

  GameProcess game_;
};

}  // namespace quindle::testing

// A headless game with the twelve puzzles registered, a title to go back to, and a settings box
// of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/touchpoints.h"
#include "platform/services/scenes.h"
#include "platform/services/store.h"
#include "scenes/puzzle/puzzlescene.h"
#include "scenes/title/title.h"
#include "shell/globals.h"
#include "support/launch.h"

namespace quindle::scenes::puzzle {

class PuzzleFixture : public ::testing::Test, protected support::TestLaunch {
 protected:
  PuzzleFixture() {
    scenes::registerTitle(sceneManager, shell::StoreFlavour::kGoogle);
    registerPuzzles(sceneManager);
  }

  void setting(std::string_view key, platform::StoredValue value) {
    platform::openBox(rt, shell::kSettingsBoxName)->store(key, std::move(value));
  }

  // Changes to the scene and runs frames until the crossfade has ended.
  void change(const std::string& name) {
    ASSERT_TRUE(sceneManager.gotoScene(name)) << name;
    host.frames(1);
    host.advanceMs(platform::SceneManager::crossfadeMs);
    ASSERT_FALSE(sceneManager.changing());
  }

  PuzzleModule& module(int puzzle) {
    return *static_cast<PuzzleModule*>(sceneManager.module("puzzle" + std::to_string(puzzle)));
  }

  PuzzleVisit& open(int puzzle) {
    change("puzzle" + std::to_string(puzzle));
    return *module(puzzle).visit();
  }

  // The puzzle cut into that many pieces, with nothing of its building left in the log.
  PuzzleVisit& play(int puzzle, int pieces) {
    setting("numberofpieces", pieces);
    PuzzleVisit& visit = open(puzzle);
    rt.log().clear();
    return visit;
  }

  // A point where a touch reaches the piece first.
  platform::Point touchPoint(const PuzzlePiece& piece) {
    if (const auto touch = platform::touchPoint(rt, *piece.image)) return *touch;
    ADD_FAILURE() << piece.image->name << " cannot be touched";
    return {piece.image->x(), piece.image->y()};
  }

  // Picks the piece up and lets it go with its anchor at (x, y).
  void dragTo(const PuzzlePiece& piece, double x, double y) {
    const platform::Point from = touchPoint(piece);
    host.drag(from.x, from.y, from.x + x - piece.image->x(), from.y + y - piece.image->y(), 200);
  }

  // The egg game as the reveal leaves it: the eggs and the basket shown, the eggs listening.
  static void showEggGame(PuzzleVisit& visit) {
    visit.reward().rewardback()->setVisible(true);
    for (int i = 1; i <= kEggCount; ++i) {
      const Egg& egg = visit.reward().egg(i);
      if (!egg.eggactive) continue;
      visit.group()->insert(egg.image);
      egg.image->setVisible(true);
      visit.reward().attachdragegg(i);
    }
    for (int k = 1; k <= kBasketCount; ++k) {
      const auto& basket = visit.reward().basket(k);
      if (!basket) continue;
      visit.group()->insert(basket);
      basket->setVisible(true);
    }
  }

  std::vector<std::string> log() const { return rt.log().lines(); }
  long count(const std::string& line) const {
    const auto& lines = rt.log().lines();
    return std::count(lines.begin(), lines.end(), line);
  }

  platform::HeadlessHost& host = freshHost();
  platform::Runtime& rt = host.runtime();
  platform::SceneManager& sceneManager = rt.service<platform::SceneManager>();
};

}  // namespace quindle::scenes::puzzle

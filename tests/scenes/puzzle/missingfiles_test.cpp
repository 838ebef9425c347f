/*
 * Plays puzzle7 from the scene change through the reveal to one egg dragged into the basket, with
 * a scratch folder as the asset root, then searches the captured error output for file names. The
 * game lives in an inner block, so it is already destroyed when the output is collected. Missing
 * assets must not stop play: the egg still has to count as landed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host/host.h"
#include "platform/services/scenes.h"
#include "scenes/puzzle/puzzlescene.h"
#include "support/launch.h"

namespace quindle::scenes::puzzle {
namespace {

// An asset folder that holds the pop alone: every other image and sound of the puzzle is missing.
TEST(PuzzleMissingFiles, TheSceneIsBuiltAndPlayedWithEveryFileMissingAndNamesThem) {
  platform::ScratchFolder assets;
  std::filesystem::copy_file(
      std::filesystem::path(platform::assetRootFromEnvironment()) / "pop.wav",
      assets.path() / "pop.wav");
  ::testing::internal::CaptureStderr();
  {
    support::TestLaunch game;
    platform::HeadlessHost& host = game.freshHost({.assetRoot = assets.path().string()});
    auto& scenes = host.runtime().service<platform::SceneManager>();
    registerPuzzles(scenes);
    ASSERT_TRUE(scenes.gotoScene("puzzle7"));
    host.frames(1);
    host.advanceMs(platform::SceneManager::crossfadeMs);
    auto* module = static_cast<PuzzleModule*>(scenes.module("puzzle7"));
    PuzzleVisit& visit = *module->visit();
    visit.reveal();
    for (int i = 0; i < 40; ++i) visit.gameloop({});
    host.drag(175, 274, 292, 232, 200);
    host.frames(5);
    EXPECT_EQ(visit.reward().eggsinbasket(), 1);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Searching for substrings leaves the wording of the messages free; a failure prints the whole
  // captured text.
  for (const char* file : {"farmback.jpg", "brimselsprites/bunny1.png", "brimselsprites/green.png",
                           "brimselsprites/basket2.png", "chime.wav"}) {
    EXPECT_NE(err.find(file), std::string::npos) << file << " not named in:\n" << err;
  }
}

}  // namespace
}  // namespace quindle::scenes::puzzle

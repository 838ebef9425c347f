#include "scenes/puzzle/puzzlescene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "puzzle_fixture.h"

namespace quindle::scenes::puzzle {
namespace {

using ::testing::ElementsAre;

class PuzzleScene : public PuzzleFixture {};

// Bottom to top as the scene is first shown, before the scene manager puts the buttons on top.
std::vector<std::string> expectedStack(int pieces) {
  std::vector<std::string> names = {"bunny1group", "chick3group", "egg2",      "egg3",
                                    "egg4",        "egg5",        "basket2",   "pointyarrow",
                                    "spinner",     "boardback",   "boardframe"};
  for (int i = 1; i <= pieces; ++i) names.push_back("piece" + std::to_string(i));
  for (const char* name : {"backhelpimage", "outlineimage", "rewardback", "rewardfront", "E1", "E3",
                           "sirenbutton", "hornbutton", "backbutton", "randomizebutton"}) {
    names.emplace_back(name);
  }
  return names;
}

TEST_F(PuzzleScene, ConstructionStacksTheHiddenRewardPictureUnderTheBoard) {
  setting("numberofpieces", 12);
  PuzzleVisit& visit = open(7);
  EXPECT_EQ(visit.settings().numberofpieces, 12);

  std::vector<std::string> stack;
  for (const auto& child : visit.group()->children()) stack.push_back(child->name);
  // What exists lies in the order of the whole list; steps still to come add their part.
  const std::vector<std::string> all = expectedStack(12);
  std::vector<std::string> inOrder;
  for (const std::string& name : all) {
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) inOrder.push_back(name);
  }
  EXPECT_EQ(stack, inOrder);
  for (const char* mine : {"bunny1group", "chick3group", "egg2", "egg3", "egg4", "egg5", "basket2",
                           "pointyarrow", "spinner", "rewardback", "rewardfront", "E1"}) {
    EXPECT_NE(std::find(stack.begin(), stack.end(), mine), stack.end()) << mine;
  }

  // Nothing of the reward picture shows when the scene fades in.
  for (const auto& child : visit.group()->children()) {
    const std::string& name = child->name;
    if (name.ends_with("group") || name.starts_with("egg") || name.starts_with("basket") ||
        name == "pointyarrow" || name == "spinner" || name.starts_with("reward")) {
      EXPECT_FALSE(child->visible()) << name;
    }
  }
  EXPECT_EQ(visit.reward().basketnumber(), 2);
  for (int i : {1, 6, 17}) {
    EXPECT_FALSE(visit.reward().egg(i).eggactive);
    EXPECT_FALSE(visit.reward().egg(i).image);
  }
  EXPECT_FALSE(visit.reward().basket(1));
  EXPECT_FALSE(visit.reward().basket(3));
  EXPECT_FALSE(visit.reward().group(Character::chick1));
  EXPECT_FALSE(visit.reward().charactersheet(Character::chick1));
  EXPECT_FALSE(visit.reward().part(7));
  EXPECT_TRUE(visit.reward().part(17)->visible());  // top on until chick 3 pops
  EXPECT_FALSE(visit.reward().chick3().poptop);
}

TEST_F(PuzzleScene, TheSixSoundsAreLoadedOnceAndOnlyTheFarmsHaveASpinner) {
  for (int k = 1; k <= kPuzzleCount; ++k) {
    SCOPED_TRACE("puzzle " + std::to_string(k));
    PuzzleVisit& visit = open(k);
    std::vector<std::string> files;
    for (const auto* s : {&visit.sounds().chime, &visit.sounds().applause, &visit.sounds().boing,
                          &visit.sounds().ret, &visit.sounds().click, &visit.sounds().pop}) {
      ASSERT_TRUE(*s);
      files.push_back((*s)->file());
    }
    EXPECT_THAT(files, ElementsAre("chime.wav", "applause.wav", "boing2.wav", "return1.wav",
                                   "button.wav", "pop.wav"));
    EXPECT_EQ(static_cast<bool>(visit.reward().spinner()), k == 1 || k == 7);
    EXPECT_EQ(visit.reward().chick3().poptop, k == 9 || k == 12);
    change("title");
  }
}

TEST_F(PuzzleScene, FirstMoveOutlivesTheVisitAndTheSoundsAreFreedWithIt) {
  PuzzleModule& puzzle1 = module(1);
  EXPECT_FALSE(puzzle1.firstmove);
  PuzzleVisit& first = open(1);
  showEggGame(first);
  platform::SoundHandle chime = first.sounds().chime;
  // Dragged and let go short of the basket.
  host.drag(438, 242, 420, 200, 200);
  EXPECT_TRUE(puzzle1.firstmove);
  change("title");
  EXPECT_EQ(puzzle1.visit(), nullptr);
  EXPECT_TRUE(chime->freed());
  EXPECT_TRUE(puzzle1.firstmove);

  // The next visit starts where the last one left off: a finger sliding onto an egg takes it.
  PuzzleVisit& second = open(1);
  EXPECT_TRUE(puzzle1.firstmove);
  showEggGame(second);
  host.down(200, 150);
  host.move(237, 242);
  host.move(250, 230);
  EXPECT_EQ(second.reward().egg(5).image->x(), 250);
  EXPECT_EQ(second.reward().egg(5).image->y(), 230);
  host.up(250, 230);
}

TEST_F(PuzzleScene, ASlideOntoAnEggTakesNothingBeforeTheFirstRelease) {
  PuzzleVisit& visit = open(1);
  showEggGame(visit);
  host.down(200, 150);
  host.move(237, 242);
  host.move(250, 230);
  host.up(250, 230);
  EXPECT_EQ(visit.reward().egg(5).image->x(), 237);
  EXPECT_EQ(visit.reward().egg(5).image->y(), 242);
  EXPECT_FALSE(module(1).firstmove);
}

// A file a build loads that its preload left out is decoded while the frame waits: the title and
// every puzzle, at the fewest and the most pieces, are built from pixels already decoded.
TEST_F(PuzzleScene, EveryPictureABuildLoadsWasDecodedAheadOfIt) {
  const platform::Renderer& renderer = rt.renderer();
  change("title");
  EXPECT_EQ(renderer.textures().filesDecodedHere(), 0u) << "title";
  for (const int pieces : {9, 24}) {
    setting("numberofpieces", static_cast<double>(pieces));
    for (int k = 1; k <= kPuzzleCount; ++k) {
      const std::size_t before = renderer.textures().filesDecodedHere();
      change("puzzle" + std::to_string(k));
      EXPECT_EQ(renderer.textures().filesDecodedHere(), before)
          << "puzzle " << k << " with " << pieces;
      change("title");
    }
  }
}

// The pieces' masks are cut on worker threads during the wait after a tap, once the files are
// decoded, or from the files kept since the last visit.
TEST_F(PuzzleScene, EveryPiecesMaskIsCutWhileTheTapWaits) {
  const platform::TextureCache& textures = rt.renderer().textures();
  change("title");
  for (const int pieces : {9, 24}) {
    setting("numberofpieces", static_cast<double>(pieces));
    for (const char* visit : {"first", "again"}) {
      SCOPED_TRACE(::testing::Message() << pieces << " pieces, " << visit);
      const std::size_t begun = textures.cutsBegunAhead(), taken = textures.cutsTakenAhead();
      sceneManager.preload("puzzle2");
      // The workers decode on their own time.
      for (int i = 0; i < 100000 && textures.cutsBegunAhead() == begun; ++i) {
        host.frames(1);
        std::this_thread::yield();
      }
      change("puzzle2");
      EXPECT_EQ(textures.cutsTakenAhead(), taken + static_cast<std::size_t>(pieces));
      change("title");
    }
  }
}

}  // namespace
}  // namespace quindle::scenes::puzzle

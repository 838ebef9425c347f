// The title played in the real game as a child plays it: what to touch is found with
// `objects`, and touched where it says a touch reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "shell/buildsettings.h"
#include "support/play_test.h"

namespace quindle::testing {
namespace {

class PlayTitle : public PlayTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.running());
    game_.send("wait 5600");
    game_.send("expect-scene title");
  }

  void hold(const ListedObject& o, int ms) {
    game_.send("down " + at(o));
    game_.send("wait " + std::to_string(ms));
    game_.send("up " + at(o));
  }
};

TEST_F(PlayTitle, ATappedPictureOpensItsPuzzleAndTheStripIsWhereItWasOnReturn) {
  // Scroll the strip by two pictures, then tap the one now in the middle.
  const ListedObject second = touchable("picture2");
  game_.send("drag " + at(second) + ' ' + point(*second.touchX - 400, *second.touchY) + " 600");
  const ListedObject fourth = touchable("picture4");
  EXPECT_NEAR(fourth.x, 300, 0.11);
  tap(fourth);
  game_.send("wait 1200");
  game_.send("expect-scene puzzle4");
  std::vector<std::string> printed = lines();
  EXPECT_EQ(count(printed, "scene puzzle4"), 1);
  EXPECT_EQ(count(printed, "stop-all"), 1);

  // Nothing played; the puzzle's back button leads home.
  tap(touchable("backbutton"));
  game_.send("wait 1400");
  game_.send("expect-scene title");
  const auto first = game_.object("picture1");
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->x, -300, 0.11);
  EXPECT_EQ(game_.finish(), 0) << game_.errors();
}

TEST_F(PlayTitle, OnlyAHoldOfTheParentsButtonOpensTheParentsPage) {
  const ListedObject second = touchable("picture2");
  game_.send("drag " + at(second) + ' ' + point(*second.touchX - 200, *second.touchY) + " 400");
  const ListedObject parents = touchable("parentsbutton");
  hold(parents, 1000);
  game_.send("wait 3000");
  game_.send("expect-scene title");
  hold(parents, 3400);
  game_.send("wait 1100");
  game_.send("expect-scene credits2");
  const std::vector<std::string> printed = lines();
  EXPECT_EQ(count(printed, "scene credits2"), 1);
  EXPECT_EQ(count(printed, "play button.wav"), 2);

  // The page's way back leads to a title that works as before.
  tap(touchable("back"));
  game_.send("wait 1300");
  game_.send("expect-scene title");
  const auto first = game_.object("picture1");
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->x, -100, 0.11);
  EXPECT_EQ(game_.finish(), 0) << game_.errors();
}

TEST_F(PlayTitle, TheSettingsPanelSetsTwelvePiecesAndTheNextPuzzleDealsTwelve) {
  tap(touchable("settingsbutton"));
  game_.send("wait 700");
  tap(touchable("piecestile"));
  tap(touchable("savearrow"));
  game_.send("wait 700");
  game_.send("settings");
  const std::vector<std::string> settings = game_.readUntil("settings end");
  EXPECT_EQ(count(settings, "setting numberofpieces 12"), 1);
  // The strip is back and answers again, and the next puzzle deals twelve pieces.
  const ListedObject first = touchable("picture1");
  EXPECT_NEAR(first.x, 100, 0.11);
  tap(first);
  game_.send("wait 1200");
  game_.send("expect-scene puzzle1");
  std::vector<std::string> pieces;
  for (const ListedObject& piece : game_.objects("piece")) pieces.push_back(piece.name);
  std::sort(pieces.begin(), pieces.end());
  std::vector<std::string> wanted;
  for (int i = 1; i <= 12; ++i) wanted.push_back("piece" + std::to_string(i));
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(pieces, wanted);
  EXPECT_EQ(game_.finish(), 0) << game_.errors();
}

}  // namespace
}  // namespace quindle::testing

// The parents' page played in the real game, as a child (or a parent) would: found by what
// `objects` lists, touched where it says a touch reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/buildsettings.h"
#include "support/play_test.h"

namespace quindle::testing {
namespace {

using shell::StoreFlavour;

// The links expected below are worked out from the flavour this build was made for, so the same
// tests hold whichever store it targets.
constexpr StoreFlavour kFlavour = shell::kBuildStoreFlavour;

class PlayParents : public PlayTest {
 protected:
  // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test plays against
  // a game that did not start. The scene is checked only after the wait that follows the goto.
  void SetUp() override {
    ASSERT_TRUE(game_.running());
    game_.send("wait 5600");
    game_.send("goto credits2");
    game_.send("wait 1100");
    game_.send("expect-scene credits2");
  }
};

TEST_F(PlayParents, EachLinkOpensOnceAndBackGoesToTheTitle) {
  const shell::StoreLinks store = shell::storeLinks(kFlavour);
  // Maps a control's name to the address it opens. Store links go in only when they are set, which
  // is what lets the loop dereference url without asking.
  std::map<std::string, std::optional<std::string_view>> links = {
      {"textObject3", shell::settings::kIllustratorWebsite}};
  if (kFlavour != StoreFlavour::kOther) links["webbutton"] = shell::settings::kMakerWebsite;
  if (store.rate) links["ratebutton"] = store.rate;
  if (store.maker) links["moremerrow"] = store.maker;
  if (kFlavour == StoreFlavour::kGoogle && shell::kBuildGooglePlus) {
    links["gplusbutton"] = shell::settings::kMakerGooglePlus;
  }
  // Throws away what was logged on the way here, so the first control's counts start from nothing.
  lines();
  for (const auto& [name, url] : links) {
    SCOPED_TRACE(name);
    tap(touchable(name));
    const std::vector<std::string> said = lines();
    EXPECT_EQ(count(said, "play button.wav"), 1);
    EXPECT_EQ(count(said, "link " + std::string(*url)), 1);
    // The count above finds the right address once; this one counts links of whatever address, so
    // a second, wrong one opened by the same tap would show.
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const std::string& l) { return l.starts_with("link "); }),
              1);
  }

  tap(touchable("back"));
  game_.send("wait 1300");
  game_.send("expect-scene title");
  const std::vector<std::string> said = lines();
  EXPECT_EQ(count(said, "stop-all"), 1);
  EXPECT_EQ(count(said, "scene title"), 1);
  EXPECT_EQ(game_.finish(), 0) << game_.errors();
}

TEST_F(PlayParents, APressThatSlidesOffOpensNothing) {
  const ListedObject web = touchable("textObject3");
  lines();
  game_.send("down " + point(*web.touchX, *web.touchY));
  // Slides 30 straight down from the touch point, and the release comes at that same place.
  game_.send("move " + point(*web.touchX, *web.touchY + 30));
  game_.send("up " + point(*web.touchX, *web.touchY + 30));
  const std::vector<std::string> said = lines();
  // The press sounds as the finger goes down, so it is heard once even though nothing opens.
  EXPECT_EQ(count(said, "play button.wav"), 1);
  EXPECT_EQ(std::count_if(said.begin(), said.end(),
                          [](const std::string& l) { return l.starts_with("link "); }),
            0);
  // The Back key leaves as the back button does.
  game_.send("key back");
  game_.send("wait 1300");
  game_.send("expect-scene title");
  EXPECT_EQ(count(lines(), "scene title"), 1);
  EXPECT_EQ(game_.finish(), 0) << game_.errors();
}

// In French both link texts are longer than the room beside the back button: they are drawn
// smaller, clear of it, so a tap on the first letters opens the link and stays on the page.
TEST(PlayParentsInFrench, ATapOnTheFirstLettersOfALinkOpensIt) {
  // LC_ALL and LC_MESSAGES outrank LANG in the POSIX order. Both are emptied so that a locale set
  // on the machine running the test can't override the French one.
  GameProcess game({}, {"LC_ALL=", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"});
  ASSERT_TRUE(game.running());
  game.send("wait 5600");
  game.send("goto credits2");
  game.send("wait 1100");
  game.send("expect-scene credits2");
  const std::vector<ListedBox> back = game.bounds("back");
  ASSERT_EQ(back.size(), 1u);
  const shell::StoreLinks store = shell::storeLinks(kFlavour);
  std::map<std::string, std::optional<std::string_view>> links = {
      {"textObject3", shell::settings::kIllustratorWebsite}};
  if (store.maker) links["moremerrow"] = store.maker;
  for (const auto& [name, url] : links) {
    SCOPED_TRACE(name);
    const std::vector<ListedBox> text = game.bounds(name);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_GT(text[0].left, back[0].right);
    // Three units in from the left edge, at half height: a box from 280 to 300 is tapped at y 290.
    const double x = text[0].left + 3, y = (text[0].top + text[0].bottom) / 2;
    game.send("tap " + point(x, y));
    game.send("wait 1300");
    // The listing closes with a known line, so reading up to it gathers all that the tap and the
    // wait wrote before it.
    game.send("objects -");
    std::vector<std::string> said = game.readUntil("objects end");
    EXPECT_EQ(std::count(said.begin(), said.end(), "link " + std::string(*url)), 1);
    EXPECT_EQ(std::count(said.begin(), said.end(), "play button.wav"), 1);
    // These two lines are what the back button causes in the first test; none of them here means
    // the tap did not reach it.
    EXPECT_EQ(std::count(said.begin(), said.end(), "stop-all"), 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), "scene title"), 0);
  }
  game.send("expect-scene credits2");
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

}  // namespace
}  // namespace quindle::testing

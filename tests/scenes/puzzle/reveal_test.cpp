/*
 * Checks the moment a finished puzzle turns into its reward picture. The tests get a PuzzleVisit
 * from the fixture and reach the reveal in three ways: by calling reveal() directly, by dragging
 * pieces home until the completion check triggers it, or by opening the scene already solved. They
 * then read back stacking order, visibility, touch handlers, running animations and logged sounds.
 * The expected stack is worked out from the visit's own config plus a few puzzle numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/devswitches.h"
#include "puzzle_fixture.h"

namespace quindle::scenes::puzzle {
namespace {

class Reveal : public PuzzleFixture {};

// Front and basket have names of their own; the other items index kCharacterNames by enum value,
// so those values must start at 0 and keep that table's order.
std::string itemName(const PuzzleVisit& visit, RevealItem item) {
  if (item == RevealItem::front) return "rewardfront";
  if (item == RevealItem::basket) return "basket" + std::to_string(visit.reward().basketnumber());
  return std::string(kCharacterNames[static_cast<std::size_t>(item)]) + "group";
}

TEST_F(Reveal, EachPuzzleStacksItsRewardPictureInItsOwnOrder) {
  for (int k = 1; k <= kPuzzleCount; ++k) {
    SCOPED_TRACE("puzzle " + std::to_string(k));
    PuzzleVisit& visit = open(k);
    // Whatever opening the scene logged is dropped, so the sound check further down sees only what
    // reveal() plays.
    rt.log().clear();
    visit.reveal();

    std::vector<std::string> expected = {"rewardback"};
    if (k == 1 || k == 7) expected.push_back("spinner");
    for (int i = 1; i <= kEggCount; ++i) {
      if (visit.reward().egg(i).eggactive) expected.push_back("egg" + std::to_string(i));
    }
    for (RevealItem item : visit.config().reveal()) {
      // RevealItem counts the characters from 0 and Character from 1, hence the added 1. A
      // character switched off for this puzzle is skipped; front and basket are expected without
      // asking.
      if (item != RevealItem::front && item != RevealItem::basket &&
          !visit.config().on(static_cast<Character>(static_cast<int>(item) + 1))) {
        continue;
      }
      expected.push_back(itemName(visit, item));
    }
    if (visit.buttons().backbutton()) expected.emplace_back("backbutton");
    if (k == 1) expected.emplace_back("pointyarrow");
    if (visit.board().boardframe()) expected.emplace_back("boardframe");
    const auto& children = visit.group()->children();
    std::vector<std::string> top;
    // Only the top of the stack is compared: for ten expected names, the last ten children. What
    // lies below them is left open.
    for (auto it = children.end() - static_cast<long>(expected.size()); it != children.end();
         ++it) {
      top.push_back((*it)->name);
    }
    EXPECT_EQ(top, expected);
    for (const auto& child : children) {
      if (std::find(expected.begin(), expected.end(), child->name) != expected.end()) {
        EXPECT_TRUE(child->visible()) << child->name;
      }
    }

    // Handlers: every egg of the game, and chick 3 only where its top is still on.
    for (int i = 1; i <= kEggCount; ++i) {
      const Egg& egg = visit.reward().egg(i);
      EXPECT_EQ(egg.listener.attached(), egg.eggactive);
      if (egg.image) {
        EXPECT_TRUE(egg.image->hasTouchListeners());
      }
    }
    const bool pops = k == 3 || k == 7;
    EXPECT_EQ(visit.reward().chick3().listener.attached(), pops);
    if (visit.reward().group(Character::chick3)) {
      EXPECT_EQ(visit.reward().group(Character::chick3)->hasTouchListeners(), pops);
    }

    // Only the row's animations start: the arms, chick 1's eyes, chick 2's feet.
    std::vector<int> playing;
    for (int slot = 1; slot <= 17; ++slot) {
      if (visit.reward().part(slot) && visit.reward().part(slot)->isPlaying())
        playing.push_back(slot);
    }
    std::vector<int> wanted;
    for (const RevealAnimation& a : visit.config().revealanimations) {
      const int slot[] = {1, 4, 9, 10};
      // Characters 1 to 4 are animated through parts 1, 4, 9 and 10.
      wanted.push_back(slot[static_cast<int>(a.character) - 1]);
    }
    // The config keeps its animations in its own order, while the playing slots were gathered from
    // low to high.
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(playing, wanted);

    EXPECT_TRUE(visit.puzzledone());
    EXPECT_THAT(log(), ::testing::ElementsAre("play applause.wav"));
    change("title");
  }
}

TEST_F(Reveal, ShowsTheRewardPicture) {
  PuzzleVisit& visit = open(7);
  visit.reveal();
  host.frames(2);
  const platform::PixelImage shot = host.screenshot();
  // The backdrop covers the picture area: its sky is not the black of an empty screen.
  const platform::Rgba sky = shot.at(300, 20);
  EXPECT_FALSE(sky.r == 0 && sky.g == 0 && sky.b == 0);
  host.writeScreenshot((std::filesystem::temp_directory_path() / "quindle_reveal7.png").string());
}

}  // namespace
}  // namespace quindle::scenes::puzzle

namespace quindle::scenes::puzzle {
namespace {

TEST_F(Reveal, TheCompletionCheckRevealsOnlyWhenEveryPieceIsHomeAndOnlyOnce) {
  PuzzleVisit& visit = play(1, 9);
  for (int i = 1; i <= 9; ++i) {
    // Asking by hand before each drag shows that 0 to 8 pieces at home reveal nothing.
    visit.checkcomplete();
    EXPECT_FALSE(visit.puzzledone()) << "after " << i - 1 << " placed";
    const PuzzlePiece& piece = visit.board().pieces()[i];
    dragTo(piece, piece.homex, piece.homey);
  }
  // The last snap asked for the check itself.
  EXPECT_TRUE(visit.puzzledone());
  EXPECT_EQ(count("play applause.wav"), 1);
  visit.checkcomplete();
  EXPECT_EQ(count("play applause.wav"), 1);
  for (int i = 1; i <= 9; ++i) EXPECT_FALSE(visit.board().pieces()[i].image->visible());
  // An egg in the basket has lost its handler, and reveal() attaches one to each egg of the game.
  // The egg still being without one after the next check shows that the reveal did not run again.
  host.drag(438, 242, 295, 254, 200);
  ASSERT_EQ(visit.reward().eggsinbasket(), 1);
  rt.log().clear();
  visit.checkcomplete();
  EXPECT_TRUE(log().empty());
  EXPECT_FALSE(visit.reward().egg(1).listener.attached());
  EXPECT_FALSE(visit.reward().egg(1).image->hasTouchListeners());
}

TEST_F(Reveal, StartedSolvedTheSceneOpensOnItsRewardPicture) {
  platform::setDevSwitches(rt, {"startsolved"});
  PuzzleVisit& visit = open(2);
  EXPECT_TRUE(visit.puzzledone());
  EXPECT_EQ(count("play applause.wav"), 1);
  // The reveal took the back button in, and from the first frame the loop keeps it on top.
  EXPECT_EQ(visit.buttons().backbutton()->parent(), visit.group().get());
  EXPECT_EQ(visit.group()->children().back(), visit.buttons().backbutton());
  for (int i = 1; i <= visit.settings().numberofpieces; ++i)
    EXPECT_FALSE(visit.board().pieces()[i].image->visible());
  EXPECT_TRUE(visit.reward().egg(3).image->visible());
}

}  // namespace
}  // namespace quindle::scenes::puzzle

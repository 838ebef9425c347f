/*
 * Checks where touchableObjects says an object can be touched and which box screenBox says it
 * covers, then how both are written as lines of text. The fixture builds plain named boxes on a
 * HeadlessHost. To prove a touch point it taps there and looks at which listener was reached
 * first, so the answer is held against the host's real touch handling.
 */
#include "platform/host/touchpoints.h"

#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

class TouchPointsTest : public ::testing::Test {
 protected:
  // Made without a texture, so the given size and position are what count. With no parent named,
  // the box goes on the stage.
  std::shared_ptr<Image> box(const std::string& name, double x, double y, double w, double h,
                             Group* parent = nullptr) {
    auto image = rt.newImage(TextureRef{}, {}, w, h, parent);
    image->name = name;
    image->setPosition(x, y);
    return image;
  }
  // Records which object's handler a touch reaches first.
  void listen(const DisplayRef& object) {
    object->addTouchListener([this](const TouchEvent& e) {
      // Only the start of a touch is noted, so a tap adds a listener's name once, not again for
      // the release.
      if (e.phase == TouchPhase::began) reached.push_back(e.target->name);
      // Takes the touch, which keeps it from what lies behind.
      return true;
    });
  }
  std::vector<std::string> names(std::string_view prefix = {}) {
    std::vector<std::string> out;
    for (const auto& place : touchableObjects(rt, prefix)) out.push_back(place.name);
    return out;
  }
  // The reference points into `places`, which the next call replaces, so use it before asking
  // again. A missing name is noted as a failure and the first entry stands in, so the list must
  // not be empty.
  const ObjectPlace& place(const std::string& name) {
    places = touchableObjects(rt);
    for (const auto& p : places) {
      if (p.name == name) return p;
    }
    ADD_FAILURE() << name << " is not listed";
    return places.front();
  }
  // Taps the object's touch point and says whom the touch reached.
  std::string tapAt(const std::string& name) {
    const auto touch = place(name).touch;
    if (!touch) return "(no point)";
    // Forgets earlier taps, so the first name afterwards belongs to this one.
    reached.clear();
    host.tap(touch->x, touch->y);
    return reached.empty() ? "(nobody)" : reached.front();
  }

  // Declared before the host, which is built with its root and so needs it to exist first.
  testing::TempAssets assets;
  HeadlessHost host{{.assetRoot = assets.root()}};
  Runtime& rt = host.runtime();
  std::vector<std::string> reached;
  std::vector<ObjectPlace> places;
};

TEST_F(TouchPointsTest, ShownNamedObjectsTopmostFirstAndByPrefix) {
  auto group = rt.newGroup();
  group->name = "tray";
  box("piece1", 100, 100, 40, 40, group.get());
  box("piece2", 300, 100, 40, 40, group.get());
  box("piece10", 200, 200, 40, 40);
  box("hidden", 50, 50, 10, 10)->setVisible(false);
  box("faded", 60, 60, 10, 10)->setAlpha(0);
  box("", 70, 70, 10, 10);
  auto gone = rt.newGroup();
  gone->setVisible(false);
  box("insidehidden", 80, 80, 10, 10, gone.get());

  // Members come before their group, and the later of two siblings comes first. The box made
  // invisible, the one with alpha 0, the unnamed one and the member of a hidden group are all left
  // out.
  EXPECT_EQ(names(), (std::vector<std::string>{"piece10", "piece2", "piece1", "tray"}));
  // A plain prefix, so piece10 matches as well.
  EXPECT_EQ(names("piece1"), (std::vector<std::string>{"piece10", "piece1"}));
  EXPECT_TRUE(names("egg").empty());
}

TEST_F(TouchPointsTest, ThePositionIsTheAnchorInContentUnits) {
  auto group = rt.newGroup();
  group->setPosition(100, 50);
  group->setScale(2);
  auto corner = box("corner", 10, 20, 30, 30, group.get());
  corner->setAnchor(0, 0);
  const auto& p = place("corner");
  // The group doubles the inner position: 100 + 2 * 10 = 120, and 50 + 2 * 20 = 90 for y.
  EXPECT_DOUBLE_EQ(p.anchor.x, 120);
  EXPECT_DOUBLE_EQ(p.anchor.y, 90);
  // One decimal each, and two dashes where there is no touch point.
  EXPECT_EQ(describePlace({"a", {1.04, -2.46}, std::nullopt}), "object a 1.0 -2.5 - -");
  // -0.01 rounds to zero and must lose its minus sign.
  EXPECT_EQ(describePlace({"b", {-0.01, 3}, Point{4.25, 0}}), "object b 0.0 3.0 4.2 0.0");
}

// The box on screen follows every scale and rotation on the way up; a group covers its shown
// members; nothing drawn, no box.
TEST_F(TouchPointsTest, AScreenBoxIsWhatTheObjectCoversInContentUnits) {
  auto group = rt.newGroup();
  group->setPosition(100, 50);
  group->setScale(2);
  auto turned = box("turned", 10, 0, 30, 10, group.get());
  turned->setRotation(90);
  const auto turnedBox = screenBox(*turned);
  ASSERT_TRUE(turnedBox);
  // The centre lies at 100 + 2 * 10 = 120, 50. A quarter turn makes 30 x 10 into 10 x 30 and the
  // scale makes that 20 x 60, so the box starts at 110, 20.
  EXPECT_NEAR(turnedBox->x, 110, 1e-9);
  EXPECT_NEAR(turnedBox->y, 20, 1e-9);
  EXPECT_NEAR(turnedBox->w, 20, 1e-9);
  EXPECT_NEAR(turnedBox->h, 60, 1e-9);
  auto hidden = box("hidden", 200, 200, 10, 10, group.get());
  hidden->setAlpha(0);
  box("other", -20, 0, 10, 10, group.get());
  const auto groupBox = screenBox(*group);
  ASSERT_TRUE(groupBox);
  // The left edge comes from `other`: centre 100 - 40 = 60, less half its doubled width of 20. The
  // right edge is that of `turned`, 110 + 20 = 130. The transparent box further right adds
  // nothing.
  EXPECT_NEAR(groupBox->x, 50, 1e-9);
  EXPECT_NEAR(groupBox->x + groupBox->w, 130, 1e-9);
  EXPECT_FALSE(screenBox(*hidden));
  EXPECT_FALSE(screenBox(*rt.newGroup()));
  // Written as two corners, not as a size: 1.04 + 10 gives 11.0 and -2.46 + 0.2 gives -2.3.
  EXPECT_EQ(describeBounds("a", {1.04, -2.46, 10, 0.2}), "bounds a 1.0 -2.5 11.0 -2.3");
}

// The touch point is checked the only way that matters: a tap there reaches the object first.
TEST_F(TouchPointsTest, ATapAtTheTouchPointReachesTheObjectFirst) {
  auto below = box("below", 200, 160, 100, 100);
  auto cover = box("cover", 200, 160, 60, 60);  // covers the middle of `below`
  auto whole = box("whole", 400, 100, 40, 40);
  auto lid = box("lid", 400, 100, 60, 60);  // covers all of `whole`
  auto offscreen = box("offscreen", 600, 100, 40, 40);
  for (const auto& object : {below, cover, whole, lid, offscreen}) listen(object);

  EXPECT_EQ(tapAt("cover"), "cover");
  // `below` spans x 150 to 250 and `cover` 170 to 230, so the point has to be found in the rim
  // left free.
  EXPECT_EQ(tapAt("below"), "below");
  EXPECT_EQ(tapAt("lid"), "lid");
  EXPECT_FALSE(place("whole").touch);
  EXPECT_FALSE(place("offscreen").touch);

  // A cover that listens to nothing lets touches through, so it hides nothing.
  auto glass = box("glass", 400, 100, 80, 80);
  lid->setVisible(false);
  EXPECT_EQ(tapAt("whole"), "whole");
  // One that listens to nothing is still where a finger lands first.
  EXPECT_TRUE(place("glass").touch);
}

TEST_F(TouchPointsTest, AMaskedObjectIsReachedInsideItsShapeAndWhatLiesBelowOutsideIt) {
  assets.write("pic.png", testing::solid(64, 64, {200, 0, 0, 255}));
  assets.write("round.png", testing::disc(64));
  auto below = rt.newImage("pic.png", 64, 64);
  below->name = "below";
  below->setPosition(100, 100);
  auto piece = rt.newImage("pic.png", 64, 64);
  piece->name = "piece";
  piece->setPosition(100, 100);
  ASSERT_TRUE(rt.applyMask(*piece, "round.png", 0, 0));
  listen(below);
  listen(piece);
  // Both pictures fill the same square with `piece` on top. Cut to a disc, it leaves the corners
  // open, and there a tap must get through to `below`.
  EXPECT_EQ(tapAt("piece"), "piece");
  EXPECT_EQ(tapAt("below"), "below");
}

TEST_F(TouchPointsTest, AListeningGroupIsReachedThroughItsMembers) {
  auto chick = rt.newGroup();
  chick->name = "chick3group";
  box("body", 240, 160, 40, 40, chick.get());
  box("wing", 265, 160, 20, 20, chick.get());
  listen(chick);
  // The members have no listeners, so a touch on one goes on to the group, which has no picture of
  // its own to hit.
  EXPECT_EQ(tapAt("chick3group"), "chick3group");

  // A member that takes the touch itself keeps it from the group.
  auto shell = box("shell", 240, 160, 80, 80, chick.get());
  listen(shell);
  EXPECT_FALSE(place("chick3group").touch);
}

TEST_F(TouchPointsTest, AnOverlayPanelTakesTouchesBeforeTheStage) {
  auto button = box("backbutton", 40, 40, 30, 30);
  listen(button);
  EXPECT_EQ(tapAt("backbutton"), "backbutton");
  // Covers 0 to 480 by 0 to 320, and so the whole button.
  auto panel = box("panel", 240, 160, 480, 320, &rt.overlay());
  listen(panel);
  EXPECT_FALSE(place("backbutton").touch);
  EXPECT_EQ(names().front(), "panel");
}

}  // namespace
}  // namespace quindle::platform

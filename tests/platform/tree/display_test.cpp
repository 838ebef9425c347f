/*
 * Builds small trees of groups and images by hand, with no host or drawing, and checks the
 * geometry and ownership the tree keeps. Points go down from an object through its parents into
 * content units and back again, and objectsAt uses the same placement to find what lies under a
 * point. The tests also move, remove and destroy members, since order, parent links and listeners
 * must stay consistent through those changes. Expected numbers are worked out by hand, with y
 * growing downwards.
 */
#include "platform/tree/display.h"

#include <gtest/gtest.h>

namespace quindle::platform {
namespace {

// The tolerance absorbs the rounding that sines and cosines leave after a quarter turn.
void expectPoint(Point got, double x, double y) {
  EXPECT_NEAR(got.x, x, 1e-9);
  EXPECT_NEAR(got.y, y, 1e-9);
}

// Children are listed from back to front, so the last name is the topmost object.
std::vector<std::string> names(const Group& group) {
  std::vector<std::string> out;
  for (const auto& c : group.children()) out.push_back(c->name);
  return out;
}

// The anchor is left at its default, the centre, so a 40 by 20 image spans -20 to 20 and -10 to 10
// in its own coordinates.
std::shared_ptr<Image> image(Group& parent, const std::string& name, double w = 10, double h = 10) {
  auto made = std::make_shared<Image>(w, h);
  made->name = name;
  parent.insert(made);
  return made;
}

TEST(Display, NestedGroupsComposeScaleRotationAndPosition) {
  auto stage = std::make_shared<Group>();
  auto outer = std::make_shared<Group>();
  stage->insert(outer);
  outer->setPosition(100, 50);
  outer->setRotation(90);
  outer->setScale(2, 1);
  auto inner = std::make_shared<Group>();
  outer->insert(inner);
  inner->setPosition(10, 0);
  inner->setScale(0.5);
  auto leaf = image(*inner, "leaf", 40, 20);
  leaf->setAnchor(0, 0);
  leaf->setPosition(4, 6);
  leaf->setScale(1, 2);

  // By hand: (40,20) -> scale (1,2) -> +(4,6) -> *0.5 -> +(10,0) -> scale (2,1) -> turn 90
  // clockwise (x,y) -> (-y,x) -> +(100,50).
  expectPoint(leaf->localToContent({40, 20}), 77, 114);
  expectPoint(leaf->contentToLocal({77, 114}), 40, 20);

  // The cached transforms follow a change anywhere above.
  outer->setPosition(0, 0);
  expectPoint(leaf->localToContent({40, 20}), -23, 64);
  inner->setScale(1);
  // (0,0) -> +(4,6) -> +(10,0) gives (14,6), doubled in x to (28,6), then turned to (-6,28).
  expectPoint(leaf->localToContent({0, 0}), -6, 28);
}

TEST(Display, AnchorIsThePositionAndTheCentreOfRotation) {
  auto stage = std::make_shared<Group>();
  auto box = image(*stage, "box", 40, 20);
  box->setPosition(100, 100);
  box->setRotation(90);
  // The corner (-20,-10) turns to (10,-20), so the box now covers x 90 to 110 and y 80 to 120.
  expectPoint(box->localToContent({-20, -10}), 110, 80);
  EXPECT_EQ(objectsAt(*stage, {109, 81}).size(), 2u);  // the box, then the stage
  EXPECT_TRUE(objectsAt(*stage, {115, 100}).empty());  // beside the turned box

  box->setAnchor(0, 1);
  box->setRotation(0);
  box->setScale(2);
  // Bottom-left corner at the position, growing up and right.
  EXPECT_FALSE(objectsAt(*stage, {179, 61}).empty());
  // Doubled, the box covers x 100 to 180 and y 60 to 100; this point and the next each miss it by
  // one unit.
  EXPECT_TRUE(objectsAt(*stage, {181, 61}).empty());
  EXPECT_TRUE(objectsAt(*stage, {150, 101}).empty());
}

TEST(Display, ReinsertingMovesToTheTopAndKeepsThePosition) {
  auto stage = std::make_shared<Group>();
  auto a = image(*stage, "a");
  auto b = image(*stage, "b");
  auto c = image(*stage, "c");
  a->setPosition(5, 7);
  stage->insert(a);
  EXPECT_EQ(names(*stage), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(a->x(), 5);
  EXPECT_EQ(a->y(), 7);

  b->toFront();
  EXPECT_EQ(names(*stage), (std::vector<std::string>{"c", "a", "b"}));

  auto other = std::make_shared<Group>();
  other->name = "other";
  stage->insert(other);
  other->setPosition(100, 0);
  // Only the parent changes: the local (5,7) is kept, so the image jumps to (105,7) in content
  // units.
  other->insert(a);
  EXPECT_EQ(names(*stage), (std::vector<std::string>{"c", "b", "other"}));
  EXPECT_EQ(a->parent(), other.get());
  expectPoint(a->localToContent({0, 0}), 105, 7);

  // A group never goes inside itself.
  other->insert(stage);
  // The stage is already the parent of other; accepting the insert would close a loop that a walk
  // up the parents could never leave.
  EXPECT_EQ(stage->parent(), nullptr);
}

TEST(Display, RemovalDetachesForGoodAndDropsListeners) {
  auto stage = std::make_shared<Group>();
  auto group = std::make_shared<Group>();
  stage->insert(group);
  auto member = image(*group, "member");
  member->addTouchListener([](const TouchEvent&) { return true; });
  group->removeSelf();
  EXPECT_EQ(stage->numChildren(), 0u);
  EXPECT_TRUE(group->removed());
  EXPECT_TRUE(member->removed());
  EXPECT_FALSE(member->hasTouchListeners());
  stage->insert(group);
  EXPECT_EQ(stage->numChildren(), 0u);
  EXPECT_EQ(member->addTouchListener([](const TouchEvent&) { return true; }), 0u);
}

TEST(Display, ChildrenOfADestroyedGroupCountAsRemoved) {
  // This reference outlives the group, so the image must lose its parent pointer, which would
  // otherwise dangle.
  std::shared_ptr<Image> kept;
  {
    auto group = std::make_shared<Group>();
    kept = image(*group, "kept");
  }
  EXPECT_TRUE(kept->removed());
  EXPECT_EQ(kept->parent(), nullptr);
}

TEST(Display, HitsSkipHiddenAndTransparentObjectsAndListGroupsAfterMembers) {
  auto stage = std::make_shared<Group>();
  stage->name = "stage";
  auto below = image(*stage, "below", 100, 100);
  auto group = std::make_shared<Group>();
  group->name = "group";
  stage->insert(group);
  auto top = image(*group, "top", 100, 100);
  auto hidden = image(*stage, "hidden", 100, 100);
  hidden->setVisible(false);
  auto clear = image(*stage, "clear", 100, 100);
  clear->setAlpha(0);
  auto hitNames = [&] {
    std::vector<std::string> out;
    for (const auto& o : objectsAt(*stage, {0, 0})) out.push_back(o->name);
    return out;
  };
  EXPECT_EQ(hitNames(), (std::vector<std::string>{"top", "group", "below", "stage"}));
  group->setAlpha(0);
  // A transparent group takes its members out of the hits with it, though the member's own alpha
  // is still 1.
  EXPECT_EQ(hitNames(), (std::vector<std::string>{"below", "stage"}));
  below->setScale(0);
  // The stage goes too: a group is hit only through a member, and none is left to hit.
  EXPECT_TRUE(hitNames().empty());
}

TEST(Display, GroupSizeIsTheBoundsOfItsMembers) {
  auto group = std::make_shared<Group>();
  auto a = image(*group, "a", 10, 10);
  a->setPosition(0, 0);
  auto b = image(*group, "b", 10, 20);
  b->setPosition(50, 0);
  b->setRotation(90);
  // The first image spans -5 to 5; the second, turned, is 20 wide and spans 40 to 60, hence 65
  // across.
  EXPECT_DOUBLE_EQ(group->width(), 65);
  EXPECT_DOUBLE_EQ(group->height(), 10);
}

}  // namespace
}  // namespace quindle::platform

/*
 * Checks how figures are put together from numbered slots, and how they turn, blink, wave, flash,
 * smoke and get dragged. The fixture runs the module on a headless host and stands between it and
 * chance: draws come from a scripted queue, and the limits asked for and the values printed are
 * recorded. A test builds a figure first, then calls the module, moves time on where an animation
 * is involved, and reads the parts back by slot number. One table of figures drives the tests that
 * go through them all. The last test makes hosts of its own and compares screenshots pixel by
 * pixel.
 */
#include "scenes/puzzle/cars.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/pixels.h"
#include "platform/host/host.h"
#include "platform/services/particles.h"
#include "sheets/carsprites/carsheets.h"

namespace quindle::scenes::puzzle {
namespace {

using ::testing::ElementsAreArray;

// One figure as the module should build it. The wheels are also listed among the slots, and stay
// empty for a figure that has none.
struct Built {
  Figure figure;
  const char* name;
  std::vector<int> slots;  // back to front
  std::vector<int> wheels;
};
// The slots run from 1 to 39 with no number shared between figures, so all of them can stand built
// in one Cars at the same time.
const std::vector<Built> kBuilt = {
    {Figure::firetruck, "fire truck", {1, 2, 3, 4, 5}, {4, 5}},
    {Figure::policecar, "police car", {6, 7, 8, 9, 10}, {9, 10}},
    {Figure::purplecar, "purple car", {11, 12, 13, 14}, {13, 14}},
    {Figure::redvw, "red VW", {15, 16, 17, 18}, {17, 18}},
    {Figure::yellowvw, "yellow VW", {19, 20, 21, 22}, {21, 22}},
    {Figure::tealcar, "teal car", {23, 24, 25, 26}, {25, 26}},
    {Figure::tractor, "tractor", {27, 28, 29, 30}, {29, 30}},
    {Figure::yellowplane, "yellow plane", {31, 32}, {}},
    {Figure::redplane, "red plane", {33, 34}, {}},
    {Figure::penguin, "penguin", {35, 36, 37, 38, 39}, {}},
};

// The members depend on their order: particles needs rt, host_ refers to both, and cars is made
// from host_. C++ initialises them as declared, so moving one up would hand over something not yet
// made.
class CarsTest : public ::testing::Test {
 protected:
  // The draws the test scripts, 1 once they run out.
  int draw(int n) {
    // Recorded before the queue is looked at, so asked also holds the limits of draws that were
    // not scripted.
    asked.push_back(n);
    if (draws.empty()) return 1;
    const int d = draws.front();
    draws.pop_front();
    return d;
  }

  // A caller may drop the returned group; the parts are still reached through cars by their slots.
  std::shared_ptr<platform::Group> build(Figure figure, double scale = 1, bool parts = false,
                                         bool group = true) {
    auto g = rt.newGroup();
    cars.make(figure, scale, *g, parts, group, "smoke");
    return g;
  }

  platform::HeadlessHost host;
  platform::Runtime& rt = host.runtime();
  shell::EngineParticles particles{rt};
  std::deque<int> draws;
  std::vector<int> asked;
  std::vector<double> printed;
  CarsHost host_{.runtime = rt,
                 .particles = particles,
                 .wholeNumber = [this](int n) { return draw(n); },
                 .debugOutput = [this](double v) { printed.push_back(v); }};
  Cars cars{host_};
};

TEST_F(CarsTest, EveryFigureIsBuiltIntoItsSlotsInStackingOrder) {
  for (const Built& b : kBuilt) {
    SCOPED_TRACE(b.name);
    auto group = build(b.figure, 0.5);
    ASSERT_EQ(group->numChildren(), b.slots.size());
    for (std::size_t k = 0; k < b.slots.size(); ++k) {
      const platform::DisplayRef& part = cars.car(b.slots[k]);
      ASSERT_NE(part, nullptr) << "slot " << b.slots[k];
      // Child 0 is the one furthest back, so the table's order is the stacking order: the fire
      // truck's slot 1 lies at the back and its wheel in slot 5 in front.
      EXPECT_EQ(group->child(k), part) << "slot " << b.slots[k];
      EXPECT_EQ(part->xScale(), 0.5);
      EXPECT_EQ(part->yScale(), 0.5);
      const bool wheel = std::count(b.wheels.begin(), b.wheels.end(), b.slots[k]) > 0;
      // Wheels are reached through car() only; sprite() gives null for them and an object for the
      // other parts.
      EXPECT_EQ(cars.sprite(b.slots[k]) == nullptr, wheel);
      if (!wheel) {
        EXPECT_EQ(part->x(), 0);
        EXPECT_EQ(part->y(), 0);
        // Nothing plays before the host asks.
        EXPECT_FALSE(cars.sprite(b.slots[k])->isPlaying());
      }
    }
    EXPECT_NE(cars.carimagesheet(b.figure), nullptr);
    // The figure's number less one is the index into kCarFigures, so the enum and that list must
    // keep the same order.
    EXPECT_EQ(cars.cardata(b.figure)->name(),
              sheets::carSheetName(sheets::kCarFigures[static_cast<int>(b.figure) - 1]));
    EXPECT_TRUE(group->visible());
  }
  // The wheels stand at their offsets times the scale.
  EXPECT_EQ(cars.car(4)->x(), -98 * 0.5);
  EXPECT_EQ(cars.car(4)->y(), 59 * 0.5);
  EXPECT_EQ(cars.car(30)->x(), -53 * 0.5);
  EXPECT_EQ(cars.car(22)->y(), 52 * 0.5);
  // Width is the size before scaling: built at 0.5, the wheel still says 40.
  EXPECT_EQ(cars.car(22)->width(), 40);
}

TEST_F(CarsTest, WheelsTurnByTheStepAndTheTractorsBackWheelByLess) {
  for (const Built& b : kBuilt) build(b.figure);
  // Turned in a loop of its own, once all are built: a turn that reached another figure's wheels
  // would take them past 10.
  for (const Built& b : kBuilt) cars.rotate(b.figure, 10);
  for (const Built& b : kBuilt) {
    for (int slot : b.wheels) {
      // Slot 30 takes 0.63 of the step, so 10 turns it by 6.3.
      EXPECT_DOUBLE_EQ(cars.car(slot)->rotation(), slot == 30 ? 6.3 : 10) << "slot " << slot;
    }
  }
  // With the turn above that makes 101 steps: 101 x 10 = 1010 and 101 x 6.3 = 636.3. The angle is
  // not wrapped at 360.
  for (int i = 0; i < 100; ++i) cars.rotate(Figure::tractor, 10);
  EXPECT_DOUBLE_EQ(cars.car(29)->rotation(), 1010);
  // 6.3 has no exact binary form and the error grows with each addition, hence the tolerance.
  EXPECT_NEAR(cars.car(30)->rotation(), 636.3, 1e-9);
  // Planes have nothing to turn.
  cars.rotate(Figure::redplane, 10);
}

TEST_F(CarsTest, BlinkPlaysTheEyesOnlyOnceTheTotalPassesThreeHundred) {
  build(Figure::policecar);
  // 75 draws of 4 come to exactly 300, which is not yet past the limit.
  draws.assign(75, 4);
  for (int i = 0; i < 75; ++i) cars.blink(Figure::policecar);
  EXPECT_EQ(cars.blinkTotal(Figure::policecar), 300);
  EXPECT_EQ(cars.blinkDraw(Figure::policecar), 4);
  EXPECT_FALSE(cars.sprite(7)->isPlaying());
  // 301 is past it: the eyes play and the total starts again from 0, not from the 1 left over.
  draws = {1};
  cars.blink(Figure::policecar);
  EXPECT_TRUE(cars.sprite(7)->isPlaying());
  EXPECT_EQ(cars.blinkTotal(Figure::policecar), 0);
  EXPECT_EQ(cars.blinkDraw(Figure::policecar), 1);
  EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](int n) { return n == 4; }));
  // One pass of open, shut, open, and it rests on the open eyes.
  host.advanceMs(700);
  EXPECT_FALSE(cars.sprite(7)->isPlaying());
  EXPECT_EQ(cars.sprite(7)->sheetFrame(), 2);
  // Each figure counts on its own; the others have not started.
  EXPECT_EQ(cars.blinkTotal(Figure::firetruck), 0);
  // Before a figure's first blink there is no last draw at all, though its total already reads 0.
  EXPECT_FALSE(cars.blinkDraw(Figure::firetruck).has_value());
}

TEST_F(CarsTest, ThePenguinWavesOnADrawOfTwentyOneBesideItsOwnBlink) {
  build(Figure::penguin);
  // The penguin takes two draws a call, first out of 100 for the wave and then out of 4 for the
  // blink, so its script is written in pairs. 20 is one short of waving.
  draws = {20, 4};
  cars.blink(Figure::penguin);
  EXPECT_FALSE(cars.sprite(37)->isPlaying());
  EXPECT_EQ(asked, (std::vector<int>{100, 4}));
  EXPECT_EQ(cars.blinkTotal(Figure::penguin), 4);
  // Up to 299, then a wave and a blink on the same call.
  for (int i = 0; i < 73; ++i) draws.insert(draws.end(), {1, 4});
  // The first call left 4; 73 calls add 292 and this pair adds 3, which makes 299.
  draws.insert(draws.end(), {1, 3});
  for (int i = 0; i < 74; ++i) cars.blink(Figure::penguin);
  EXPECT_EQ(cars.blinkTotal(Figure::penguin), 299);
  // 21 sets off the wave, and the 2 takes the total from 299 to 301, so the eyes play too.
  draws = {21, 2};
  cars.blink(Figure::penguin);
  EXPECT_TRUE(cars.sprite(37)->isPlaying());
  EXPECT_TRUE(cars.sprite(36)->isPlaying());
  // The wave: down, out, down, up, twice over in 2100 ms.
  std::vector<int> seen;
  for (int f = 0; f < 70; ++f) {
    // A frame is noted only when it differs from the one before, so the list gives the order of
    // the frames whatever time each is shown.
    if (seen.empty() || seen.back() != cars.sprite(37)->sheetFrame()) {
      seen.push_back(cars.sprite(37)->sheetFrame());
    }
    host.frames(1);
  }
  EXPECT_THAT(seen, ElementsAreArray({6, 7, 6, 8, 6, 7, 6, 8}));
  EXPECT_FALSE(cars.sprite(37)->isPlaying());
}

TEST_F(CarsTest, SirensFlashTheirTwoFramesUntilTheFigureIsGone) {
  auto fire = build(Figure::firetruck);
  build(Figure::policecar);
  EXPECT_EQ(cars.sprite(3)->sheetFrame(), 4);
  EXPECT_EQ(cars.sprite(8)->sheetFrame(), 5);
  cars.siren(Figure::firetruck);
  cars.siren(Figure::policecar);
  host.advanceMs(600);
  EXPECT_EQ(cars.sprite(3)->sheetFrame(), 6);
  EXPECT_EQ(cars.sprite(8)->sheetFrame(), 6);
  // 1100 ms after the start both are back on their first frame, so the pair has gone round once.
  host.advanceMs(500);
  EXPECT_EQ(cars.sprite(3)->sheetFrame(), 4);
  EXPECT_EQ(cars.sprite(8)->sheetFrame(), 5);
  host.advanceMs(5000);
  // 6100 ms in and still playing: the siren loops, unlike the blink and the wave, which stop by
  // themselves.
  EXPECT_TRUE(cars.sprite(3)->isPlaying());
  // A figure without a siren has nothing to flash.
  cars.siren(Figure::tealcar);
}

TEST_F(CarsTest, ChangePenguinShowsAndHidesTheScarfAndEarmuffByTheDraw) {
  build(Figure::penguin);
  EXPECT_TRUE(cars.car(38)->visible());
  EXPECT_TRUE(cars.car(39)->visible());
  // Draw, scarf (slot 38), earmuff (slot 39). The closing 1 follows a 4 that hid both, which shows
  // that a draw sets the two outright and also brings them back.
  const std::vector<std::tuple<int, bool, bool>> cases = {
      {1, true, true}, {2, false, true}, {3, true, false}, {4, false, false}, {1, true, true}};
  for (const auto& [draw, scarf, earmuff] : cases) {
    draws = {draw};
    cars.changepenguin();
    EXPECT_EQ(cars.car(38)->visible(), scarf) << draw;
    EXPECT_EQ(cars.car(39)->visible(), earmuff) << draw;
  }
  // One draw out of 4 for each of the five changes; checked here because the next change asks
  // again.
  EXPECT_EQ(asked, std::vector<int>(5, 4));
  // A penguin built again shows both, whatever the last draw said.
  draws = {4};
  cars.changepenguin();
  build(Figure::penguin);
  EXPECT_TRUE(cars.car(38)->visible());
  EXPECT_TRUE(cars.car(39)->visible());
}

TEST_F(CarsTest, OnlyTheFigureBeingBuiltGetsTheDragToolAndAHiddenGroupStaysHidden) {
  auto fire = build(Figure::firetruck, 1, false, false);
  // With parts on and group off, the slots take touches and the group does not; teal below is the
  // other way round.
  auto police = build(Figure::policecar, 1, true, false);
  EXPECT_FALSE(fire->visible());
  EXPECT_FALSE(police->visible());
  // Looked at after the police car was built with its parts draggable, so a tool handed to slots
  // built earlier would be caught.
  for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(cars.car(slot)->hasTouchListeners());
  for (int slot = 6; slot <= 10; ++slot) EXPECT_TRUE(cars.car(slot)->hasTouchListeners());
  EXPECT_FALSE(police->hasTouchListeners());
  auto teal = build(Figure::tealcar, 1, false, true);
  EXPECT_TRUE(teal->visible());
  EXPECT_TRUE(teal->hasTouchListeners());
}

TEST_F(CarsTest, TheDragToolMovesOnlyWhatWasPickedUpAndWritesWhereItIsLetGo) {
  auto group = build(Figure::purplecar, 0.5, false, true);
  group->setPosition(200, 150);
  // A finger that slides on does not move it, but the release still writes where it is.
  host.down(20, 20);
  host.move(200, 150);
  host.up(205, 152);
  EXPECT_EQ(group->x(), 200);
  EXPECT_EQ(printed, (std::vector<double>{200, 150}));
  printed.clear();
  host.down(210, 150);
  host.move(230, 160);
  // Picked up at 210 with the group at 200, the finger keeps its lead of 10: at 230 the group
  // stands at 220. Vertically the lead is 0, so y is the finger's 160.
  EXPECT_EQ(group->x(), 220);
  EXPECT_EQ(group->y(), 160);
  host.up(230, 160);
  // A real drag leaves its resting place written twice, x before y, where the touch that picked
  // nothing up left it once.
  EXPECT_EQ(printed, (std::vector<double>{220, 160, 220, 160}));
  // Let go, it stays.
  host.move(300, 300);
  EXPECT_EQ(group->x(), 220);
}

TEST_F(CarsTest, TheTractorsSmokeWaitsAtItsOwnPlaceForItsHost) {
  auto group = build(Figure::tractor);
  group->setPosition(50, 250);
  auto& fx = rt.service<platform::Particles>();
  auto emitter = fx.emitterObject("smoke");
  ASSERT_NE(emitter, nullptr);
  // The group was moved to (50, 250) after the build, yet the emitter keeps its place: it is not
  // the group's child and does not travel with it.
  EXPECT_EQ(emitter->x(), 273);
  EXPECT_EQ(emitter->y(), 36);
  EXPECT_EQ(emitter->rotation(), 45);
  EXPECT_EQ(emitter->xScale(), 0.5);
  EXPECT_NE(emitter->parent(), group.get());
  host.frames(30);
  // Building only sets the emitter up. Thirty frames give no particles until start is called with
  // the same name that build passed to make.
  EXPECT_EQ(fx.particleCount("smoke"), 0u);
  fx.start("smoke");
  host.frames(30);
  EXPECT_GT(fx.particleCount("smoke"), 0u);
}

TEST_F(CarsTest, WithoutItsSheetTableAFigureIsNotBuilt) {
  host_.sheetTable = [](std::string_view) { return nullptr; };
  // A Cars of its own, made after the table lookup was replaced; the fixture's was made before.
  Cars bare(host_);
  auto group = rt.newGroup();
  testing::internal::CaptureStderr();
  bare.make(Figure::redvw, 1, *group, false, false);
  // The message has to name the sheet that was not found.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("carsprites.redvw"), std::string::npos);
  EXPECT_EQ(group->numChildren(), 0u);
  EXPECT_EQ(bare.car(15), nullptr);
  // Counters and turns of a figure never built do nothing.
  bare.blink(Figure::redvw);
  bare.rotate(Figure::redvw, 5);
  bare.siren(Figure::firetruck);
  bare.changepenguin();
}

// The engine assembles every vehicle from its generated sheet: parts and wheels at one place,
// one figure, and a clean-up that leaves it on screen. The screenshots are kept for review.
TEST_F(CarsTest, EveryVehicleIsAssembledFromItsSheetIntoOneFigure) {
  const auto reviewDir = std::filesystem::temp_directory_path() / "quindle_cars";
  std::filesystem::create_directories(reviewDir);
  for (const Built& b : kBuilt) {
    SCOPED_TRACE(b.name);
    // The picture is twice the 480 by 320 content each way, so one unit is two pixels; the sums
    // below rely on it.
    platform::HeadlessHost shotHost({.width = 960, .height = 640});
    platform::Runtime& r = shotHost.runtime();
    r.newImage("blankpuz.jpg", 480, 320)->setPosition(240, 160);
    shell::EngineParticles fx(r);
    CarsHost h{.runtime = r, .particles = fx};
    Cars module(h);
    auto group = r.newGroup();
    module.make(b.figure, 1, *group, false, true, "smoke");
    group->setPosition(240, 160);
    if (b.figure == Figure::penguin) draws = {};
    shotHost.frames(1);
    platform::PixelImage shot = shotHost.screenshot();
    const std::string key(sheets::kCarFigures[static_cast<int>(b.figure) - 1]);
    ASSERT_TRUE(writePng(shot, (reviewDir / (key + ".png")).string()));

    // Every part is drawn where the figure stands: at the centre and at each wheel.
    platform::HeadlessHost bareHost({.width = 960, .height = 640});
    // The same backdrop without a figure, from a second host: a pixel that differs from it belongs
    // to the figure.
    const platform::PixelImage background = [&] {
      bareHost.runtime().newImage("blankpuz.jpg", 480, 320)->setPosition(240, 160);
      bareHost.frames(1);
      return bareHost.screenshot();
    }();
    // The box starts inside out, so the first differing pixel sets all four sides. If none differs
    // x1 stays -1, and the assertion after the loop stops the test.
    int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.at(x, y) == background.at(x, y)) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    ASSERT_GE(x1, 0);
    // The figure's box has its middle within 60 pixels, or 30 units, of the centre at (480, 320).
    EXPECT_NEAR((x0 + x1) / 2.0, 480, 60);
    EXPECT_NEAR((y0 + y1) / 2.0, 320, 60);
    EXPECT_GT(x1 - x0, 200);
    for (int slot : b.wheels) {
      const auto& wheel = *module.car(slot);
      // From content units to pixels: the fire truck's wheel at (-98, 59) is looked for at ((240 -
      // 98) x 2, (160 + 59) x 2) = (284, 438).
      const int wx = static_cast<int>((240 + wheel.x()) * 2),
                wy = static_cast<int>((160 + wheel.y()) * 2);
      EXPECT_FALSE(shot.at(wx, wy) == background.at(wx, wy)) << "no wheel at slot " << slot;
    }

    // The clean-up drops only the module's hold on the sheet.
    module.cleanup(b.figure);
    EXPECT_EQ(module.carimagesheet(b.figure), nullptr);
    shotHost.frames(1);
    const platform::PixelImage after = shotHost.screenshot();
    int changed = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) changed += !(after.at(x, y) == shot.at(x, y));
    }
    // Not one pixel may change: the parts on screen go on drawing after the module has let the
    // sheet go.
    EXPECT_EQ(changed, 0);
  }
}

}  // namespace
}  // namespace quindle::scenes::puzzle

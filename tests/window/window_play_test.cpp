// A whole puzzle played with the mouse in the real window, as a child at a desktop plays it: the
// third picture of the title tapped, every piece dragged home, the reward picture, Escape, the
// title again. The same seed deals the same tray in a headless run, which finds each piece and
// its home with `objects` and draws what every step should look like once it has settled.
#include <algorithm>
#include <filesystem>

#include "support/puzzle_play.h"
#include "virtual_screen.h"  // last: Xlib's macros would clash with the game's names

namespace quindle::testing {
namespace {

// 960 x 640 is two pixels a content unit, with no letterbox bars.
constexpr int kWidth = 960, kHeight = 640, kPixelsPerUnit = 2;
constexpr int kPieces = 9;
const std::string kSeed = "17";

// A rectangle in content units.
struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};

// What the headless run showed, and the strokes that played it.
struct Reference {
  PixelImage title, puzzle, reward, titleAgain;
  ListedObject picture;
  std::vector<Stroke> strokes;
};

Reference playHeadless() {
  Reference out;
  GameProcess game(
      {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--seed", kSeed});
  auto shot = [&](const std::string& name) {
    game.send("shot " + name);
    // Read back once written.
    game.objects("nothing");
    return platform::readImageFile((game.folder() / name).string()).value_or(PixelImage());
  };
  game.send("wait 5600");
  out.title = shot("title.png");
  if (auto picture = game.object("picture3"); picture && picture->touchX) out.picture = *picture;
  if (!out.picture.touchX) {
    ADD_FAILURE() << "the third picture cannot be touched";
    return out;
  }
  game.send("tap " + std::to_string(*out.picture.touchX) + ' ' +
            std::to_string(*out.picture.touchY));
  game.send("wait 1100");
  game.send("expect-scene puzzle3");
  out.puzzle = shot("puzzle.png");
  // A fresh data folder plays the default count, which is what the window's run gets too.
  const auto drags =
      dragEveryPieceHome(game, kPieces, [&](const Stroke& s) { out.strokes.push_back(s); });
  if (drags.empty() ||
      std::count(drags.back().begin(), drags.back().end(), "play applause.wav") != 1) {
    ADD_FAILURE() << "the headless run was not solved by its last piece";
  }
  // Past the last piece's sparkle, whose stars fly at random.
  game.send("wait 4500");
  out.reward = shot("reward.png");
  game.send("key back");
  game.send("wait 1500");
  game.send("expect-scene title");
  out.titleAgain = shot("title-again.png");
  EXPECT_EQ(game.finish(), 0) << game.errors();
  return out;
}

std::string pixel(double units) { return std::to_string(std::lround(units * kPixelsPerUnit)); }

// One xdotool run for the whole stroke, so the moves keep their pace: the button goes down,
// twelve moves over about 360 ms, the button comes up where the stroke ends.
bool drag(const VirtualScreen& screen, const Stroke& s) {
  std::vector<std::string> args = {"mousemove", pixel(s.fromX), pixel(s.fromY), "mousedown", "1"};
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) {
    const double f = static_cast<double>(i) / kSteps;
    args.insert(args.end(), {"sleep", "0.03", "mousemove", pixel(s.fromX + (s.toX - s.fromX) * f),
                             pixel(s.fromY + (s.toY - s.fromY) * f)});
  }
  args.insert(args.end(), {"mouseup", "1"});
  return xdotool(screen, args);
}

std::filesystem::path shotFolder() {
  const auto folder = std::filesystem::current_path() / "window-shots";
  std::filesystem::create_directories(folder);
  return folder;
}

class WindowPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!screen_.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  }

  // What the game's window shows now.
  PixelImage shown() {
    const PixelImage all = screen_.capture();
    PixelImage out(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) out.set(x, y, all.at(originX_ + x, originY_ + y));
    }
    return out;
  }

  static double worst(const PixelImage& a, const PixelImage& b, const std::vector<Area>& areas) {
    double most = 0;
    for (const Area& r : areas) {
      // Kept inside the window.
      const int x0 = std::clamp(r.x * kPixelsPerUnit, 0, kWidth - 1);
      const int y0 = std::clamp(r.y * kPixelsPerUnit, 0, kHeight - 1);
      const int x1 = std::clamp((r.x + r.w) * kPixelsPerUnit, x0 + 1, kWidth);
      const int y1 = std::clamp((r.y + r.h) * kPixelsPerUnit, y0 + 1, kHeight);
      most = std::max(most, difference(a, b, x0, y0, x1 - x0, y1 - y0));
    }
    return most;
  }

  // Waits until the window shows what the headless run drew over every area and has stayed
  // still there for a while, so a crossfade that lets no touch through is over; on failure the
  // two pictures are kept beside the test's output to be looked at.
  bool settlesOn(const PixelImage& expected, const std::vector<Area>& areas,
                 const std::string& what) {
    if (expected.width() != kWidth) {
      ADD_FAILURE() << "the headless run drew no " << what;
      return false;
    }
    PixelImage before = shown();
    auto stillSince = std::chrono::steady_clock::now();
    double apart = 0;
    if (eventually([&] {
          last_ = shown();
          const auto now = std::chrono::steady_clock::now();
          if (worst(last_, before, areas) > 0.5) stillSince = now;
          before = last_;
          apart = worst(last_, expected, areas);
          return apart < kAlike && now - stillSince >= kStill;
        })) {
      return true;
    }
    platform::writePng(last_, (shotFolder() / (what + "-shown.png")).string());
    platform::writePng(expected, (shotFolder() / (what + "-expected.png")).string());
    ADD_FAILURE() << "the window never settled on the " << what << " (mean difference " << apart
                  << ")";
    return false;
  }

  static constexpr auto kStill = std::chrono::milliseconds(300);
  // The mean colour difference below which an area shows the same thing in both runs; the
  // window's renderer smooths edges a little differently.
  static constexpr double kAlike = 12;

  VirtualScreen screen_{kWidth, kHeight};
  int originX_ = 0, originY_ = 0;
  PixelImage last_;
};

TEST_F(WindowPlay, TheThirdPictureSolvedWithTheMouseShowsTheRewardAndEscapeTheTitle) {
  const Reference reference = playHeadless();
  ASSERT_EQ(reference.strokes.size(), static_cast<std::size_t>(kPieces));

  auto game = GameProcess::windowed(
      {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--seed", kSeed},
      {"DISPLAY=" + screen_.name()});
  std::optional<Window> window;
  ASSERT_TRUE(eventually([&] { return (window = screen_.window("Quindle")).has_value(); }))
      << game.errors();
  // Past the splash, on the title: the strip's first two pictures and the Parents button.
  const std::vector<Area> title = {{10, 92, 380, 138}, {325, 240, 155, 75}};
  ASSERT_TRUE(settlesOn(reference.title, title, "title")) << game.errors();
  // SDL may have made the window again for its renderer: the one shown now.
  window = screen_.window("Quindle");
  ASSERT_TRUE(window);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(screen_.display(), *window, &attributes));
  ASSERT_EQ(attributes.width, kWidth);
  ASSERT_EQ(attributes.height, kHeight);
  Window child = 0;
  XTranslateCoordinates(screen_.display(), *window, screen_.root(), 0, 0, &originX_, &originY_,
                        &child);

  const ListedObject& picture = reference.picture;
  ASSERT_TRUE(
      xdotool(screen_, {"mousemove", pixel(*picture.touchX), pixel(*picture.touchY), "click", "1"}))
      << "xdotool failed (tools/setup.sh installs it)";
  // The tray dealt, every piece at rest in its place.
  const Area tray = {0, 0, 88, 320};
  ASSERT_TRUE(settlesOn(reference.puzzle, {tray}, "puzzle"));

  // One after the other, as briskly as a child who knows where each goes: the game takes the
  // moves in order however far behind it runs, and each piece snaps home on its release. Only
  // the last one opens the reward picture.
  for (const Stroke& stroke : reference.strokes) ASSERT_TRUE(drag(screen_, stroke));

  // The reward picture, over what does not move in it.
  const std::vector<Area> reward = {{100, 0, 380, 60}, {250, 80, 170, 210}};
  ASSERT_TRUE(settlesOn(reference.reward, reward, "reward"));
  platform::writePng(last_, (shotFolder() / "reward.png").string());

  XSetInputFocus(screen_.display(), *window, RevertToParent, CurrentTime);
  XSync(screen_.display(), False);
  ASSERT_TRUE(xdotool(screen_, {"key", "Escape"}));
  ASSERT_TRUE(settlesOn(reference.titleAgain, title, "title-again"));
  platform::writePng(last_, (shotFolder() / "title.png").string());
}

}  // namespace
}  // namespace quindle::testing

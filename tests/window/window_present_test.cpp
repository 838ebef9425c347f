// The window is sent only the parts of a frame that changed. Whatever the game drew, once play
// stops the window must show exactly what a whole frame sent afresh shows: a part left out
// would leave a piece's old place or the strip's old pictures behind on the screen.
#include "support/game_process.h"
#include "virtual_screen.h"  // last: Xlib's macros would clash with the game's names

namespace quindle::testing {
namespace {

// 960 x 640 is two pixels a content unit; the screen is the window's size, so the window sits
// at its origin.
constexpr int kWidth = 960, kHeight = 640, kPixelsPerUnit = 2;
const std::string kSeed = "17";

// Where they differ, and how many pixels do.
struct Apart {
  long count = 0;
  int x = -1, y = -1;
};

Apart apart(const PixelImage& a, const PixelImage& b) {
  Apart out;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba p = a.at(x, y), q = b.at(x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
      if (out.count++ == 0) std::tie(out.x, out.y) = std::pair{x, y};
    }
  }
  return out;
}

std::string pixel(double units) { return std::to_string(std::lround(units * kPixelsPerUnit)); }

// One xdotool run: the button down at the first point, a move every 30 ms through the rest,
// up at the last.
bool stroke(const VirtualScreen& screen, const std::vector<std::pair<double, double>>& points) {
  std::vector<std::string> args = {"mousemove", pixel(points.front().first),
                                   pixel(points.front().second), "mousedown", "1"};
  for (const auto& [x, y] : points) {
    args.insert(args.end(), {"sleep", "0.03", "mousemove", pixel(x), pixel(y)});
  }
  args.insert(args.end(), {"mouseup", "1"});
  return xdotool(screen, args);
}

class WindowPresent : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!screen_.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  }

  // What the screen shows once it has not changed for a while and `ready` holds for it.
  std::optional<PixelImage> settled(const std::function<bool(const PixelImage&)>& ready) {
    PixelImage before = screen_.capture(), now;
    auto since = std::chrono::steady_clock::now();
    const bool done = eventually([&] {
      now = screen_.capture();
      const auto at = std::chrono::steady_clock::now();
      if (apart(now, before).count > 0 || !ready(now)) since = at;
      before = now;
      return at - since >= std::chrono::milliseconds(600);
    });
    if (!done) return std::nullopt;
    return now;
  }

  // The window filled afresh with a colour the game never draws, which asks the game for a
  // whole frame; what the window shows once that frame has replaced every pixel of the colour.
  std::optional<PixelImage> drawnWhole() {
    const std::optional<Window> window = screen_.window("Quindle");
    if (!window) return std::nullopt;
    XSetWindowBackground(screen_.display(), *window, 0xff00ffUL);
    XClearArea(screen_.display(), *window, 0, 0, 0, 0, True);
    XSync(screen_.display(), False);
    return settled([](const PixelImage& shown) {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const Rgba p = shown.at(x, y);
          if (p.r == 255 && p.g == 0 && p.b == 255) return false;
        }
      }
      return true;
    });
  }

  // After play has stopped: the window against a whole frame drawn afresh.
  void expectNothingLeftBehind(const std::string& what) {
    const std::optional<PixelImage> shown = settled([](const PixelImage&) { return true; });
    ASSERT_TRUE(shown) << what << ": the window never stood still";
    const std::optional<PixelImage> whole = drawnWhole();
    ASSERT_TRUE(whole) << what << ": the window was never drawn whole again";
    const Apart off = apart(*shown, *whole);
    if (off.count > 0) {
      const auto folder = std::filesystem::current_path() / "window-shots";
      std::filesystem::create_directories(folder);
      platform::writePng(*shown, (folder / (what + "-shown.png")).string());
      platform::writePng(*whole, (folder / (what + "-whole.png")).string());
    }
    EXPECT_EQ(off.count, 0) << what << ": " << off.count << " pixels differ, the first at ("
                            << off.x << ", " << off.y << ")";
  }

  VirtualScreen screen_{kWidth, kHeight};
};

TEST_F(WindowPresent, AfterAPieceAndTheStripAreDraggedTheWindowShowsWhatAWholeFrameShows) {
  // Where the first picture and its first piece are, found headless with the same seed.
  GameProcess headless(
      {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--seed", kSeed});
  headless.send("wait 5600");
  headless.send("shot title.png");
  const std::optional<ListedObject> picture = headless.object("picture1");
  ASSERT_TRUE(picture && picture->touchX) << "the first picture cannot be touched";
  headless.send("tap " + std::to_string(*picture->touchX) + ' ' + std::to_string(*picture->touchY));
  headless.send("wait 2500");
  const std::optional<ListedObject> piece = headless.object("piece1");
  ASSERT_TRUE(piece && piece->touchX) << "the first piece cannot be touched";
  EXPECT_EQ(headless.finish(), 0) << headless.errors();
  const PixelImage title =
      platform::readImageFile((headless.folder() / "title.png").string()).value_or(PixelImage());
  ASSERT_EQ(title.width(), kWidth);
  // The strip's first two pictures, as the title shows them.
  auto onTitle = [&](const PixelImage& shown) {
    return difference(shown, title, 20, 184, 760, 276) < 12;
  };

  auto game = GameProcess::windowed(
      {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--seed", kSeed},
      {"DISPLAY=" + screen_.name()});
  ASSERT_TRUE(eventually([&] { return screen_.window("Quindle").has_value(); })) << game.errors();
  ASSERT_TRUE(settled(onTitle)) << "the title never showed";

  ASSERT_TRUE(xdotool(screen_, {"mousemove", pixel(*picture->touchX), pixel(*picture->touchY),
                                "sleep", "0.2", "click", "1"}));
  ASSERT_TRUE(settled([](const PixelImage&) { return true; })) << "the puzzle never settled";
  // The piece carried out over the board and round about, and let go in the tray, where it
  // goes back to its place.
  std::vector<std::pair<double, double>> points = {{*piece->touchX, *piece->touchY}};
  for (int i = 1; i <= 40; ++i) {
    const double a = i * 0.3;
    points.emplace_back(270 - 80 * std::cos(a), 160 - 80 * std::sin(a));
  }
  points.emplace_back(*piece->touchX, *piece->touchY);
  ASSERT_TRUE(stroke(screen_, points));
  expectNothingLeftBehind("puzzle");

  // SDL may have made the window again for its renderer: the one shown now.
  const std::optional<Window> window = screen_.window("Quindle");
  ASSERT_TRUE(window);
  XSetInputFocus(screen_.display(), *window, RevertToParent, CurrentTime);
  XSync(screen_.display(), False);
  ASSERT_TRUE(xdotool(screen_, {"key", "Escape"}));
  ASSERT_TRUE(settled(onTitle)) << "the title never came back";
  // To and fro along the strip, let go while it moves.
  points.clear();
  for (int i = 0; i <= 30; ++i) points.emplace_back(380 - 9.0 * (i < 20 ? i : 40 - i), 161);
  ASSERT_TRUE(stroke(screen_, points));
  expectNothingLeftBehind("title");
}

}  // namespace
}  // namespace quindle::testing

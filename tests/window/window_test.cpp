// The game in a real window on an X server of its own (Xvfb), as a Linux desktop user meets it:
// on a bare server full screen, resized, with its icon; under a small window manager minimized,
// switched to full screen and back, played with any mouse button; a game without its assets
// saying so in a message box, and one with a damaged picture playing on without it.
#include <filesystem>

#include "platform/config.h"
#include "support/damaged_images.h"
#include "support/game_process.h"
#include "virtual_screen.h"

namespace quindle::testing {
namespace {

// The first frame of the splash as the headless host draws it at that screen size.
PixelImage headlessSplash(int width, int height) {
  GameProcess game({"--window", std::to_string(width) + "x" + std::to_string(height)});
  game.send("shot splash.png");
  game.finish();
  return platform::readImageFile((game.folder() / "splash.png").string()).value_or(PixelImage());
}

TEST(Window, FullScreenOnABareServerShowsTheWholeSplashAndAResizeReLetterboxes) {
  VirtualScreen screen(1280, 800);
  if (!screen.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  const PixelImage expected = headlessSplash(1280, 800);
  ASSERT_EQ(expected.width(), 1280);

  auto game = GameProcess::windowed({}, {"DISPLAY=" + screen.name()});
  std::optional<Window> window;
  ASSERT_TRUE(eventually([&] { return (window = screen.window("Quindle")).has_value(); }))
      << game.errors();
  PixelImage shown;
  // Drawn once the middle of the screen shows something.
  ASSERT_TRUE(eventually([&] {
    shown = screen.capture();
    return !dark(shown.at(640, 400)) && !dark(shown.at(1270, 790));
  })) << "the splash never filled the screen";
  // SDL may have made the window again for its renderer: the one shown now.
  window = screen.window("Quindle");
  ASSERT_TRUE(window);

  XWindowAttributes attributes;
  XGetWindowAttributes(screen.display(), *window, &attributes);
  EXPECT_EQ(attributes.width, 1280);
  EXPECT_EQ(attributes.height, 800);
  // Strips along the four edges, where nothing of the splash moves: the picture reaches every
  // edge of the display as it would on a device of that size.
  EXPECT_LT(difference(shown, expected, 0, 0, 1280, 24), 12) << "top";
  EXPECT_LT(difference(shown, expected, 0, 776, 1280, 24), 12) << "bottom";
  EXPECT_LT(difference(shown, expected, 0, 0, 24, 800), 12) << "left";
  EXPECT_LT(difference(shown, expected, 1256, 0, 24, 800), 12) << "right";

  // The icon is there, drawn by the asset generator: width and height, then the pixels.
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(screen.display(), "_NET_WM_ICON", False);
  ASSERT_EQ(XGetWindowProperty(screen.display(), *window, icon, 0, 2, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data),
            Success);
  ASSERT_EQ(items, 2u) << "no icon";
  const auto* size = reinterpret_cast<const unsigned long*>(data);
  EXPECT_GE(size[0], 64u);
  EXPECT_EQ(size[0], size[1]);
  XFree(data);

  // Resizable: not held to one size.
  XSizeHints hints;
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(screen.display(), *window, &hints, &supplied));
  EXPECT_FALSE((hints.flags & PMaxSize) && hints.max_width == hints.min_width);

  // 1200 x 500 letterboxes at 1.5625 pixels a unit: 750 x 500 of content from x = 225, the
  // wide backdrop reaching 166 pixels further each side, black beyond.
  XResizeWindow(screen.display(), *window, 1200, 500);
  XSync(screen.display(), False);
  ASSERT_TRUE(eventually([&] {
    shown = screen.capture();
    return dark(shown.at(30, 250)) && dark(shown.at(1170, 250)) && !dark(shown.at(70, 250)) &&
           !dark(shown.at(1130, 250)) && dark(shown.at(600, 560));
  })) << "the picture was not letterboxed again for 1200 x 500";
}

// The next line the game prints that begins so; none when it never comes.
std::optional<std::string> lineStarting(GameProcess& game, std::string_view start) {
  while (auto line = game.readLine()) {
    if (line->starts_with(start)) return line;
  }
  return std::nullopt;
}

// "window hidden at frame F, N frames presented" read back as {F, N}.
std::pair<long, long> framesOf(const std::string& line) {
  long frame = -1, presented = -1;
  std::sscanf(line.c_str(), "window %*s at frame %ld, %ld frames presented", &frame, &presented);
  return {frame, presented};
}

std::pair<int, int> sizeOf(const VirtualScreen& screen, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(screen.display(), window, &attributes);
  return {attributes.width, attributes.height};
}

// Without a window manager nothing holds the window to its limits: a resize from outside to
// where nothing can be read, or past what the game can draw (30000 pixels a side overflow a
// window surface's size), is given back, and the game goes on drawing.
TEST(Window, AResizeFromOutsideIsHeldToTheWindowsLimits) {
  VirtualScreen screen(1280, 800);
  if (!screen.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  auto game = GameProcess::windowed({"--window", "960x640"}, {"DISPLAY=" + screen.name()});
  std::optional<Window> window;
  ASSERT_TRUE(eventually([&] { return (window = screen.window("Quindle")).has_value(); }))
      << game.errors();
  const std::string id = std::to_string(*window);

  // What a window manager would hold it to: from the content area's size to the display's.
  XSizeHints hints;
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(screen.display(), *window, &hints, &supplied));
  ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(std::pair(hints.min_width, hints.min_height), std::pair(480, 320));
  EXPECT_EQ(std::pair(hints.max_width, hints.max_height), std::pair(1280, 800));
  const struct {
    const char* width;
    const char* height;
    std::pair<int, int> kept;
  } cases[] = {{"200", "150", {480, 320}}, {"30000", "30000", {1280, 800}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + "x" + c.height);
    ASSERT_TRUE(xdotool(screen, {"windowsize", id, c.width, c.height}));
    EXPECT_TRUE(eventually([&] { return sizeOf(screen, *window) == c.kept; }))
        << sizeOf(screen, *window).first << "x" << sizeOf(screen, *window).second;
  }
  // Drawn at the size it kept: the middle of the screen shows the splash.
  EXPECT_TRUE(eventually([&] { return !dark(screen.capture().at(640, 400)); }));
  // Closed by a signal, a window exits 0: it did not fall over on the way.
  game.signal(SIGTERM);
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

// On a bare server nobody enlarges a window: F11 and Alt+Enter make it as large as the display
// themselves, drawn to the right and bottom edges, and give the window its own size back.
TEST(Window, OnABareServerTheFullScreenKeysFillTheDisplayAndGiveTheWindowBack) {
  VirtualScreen screen(1280, 800);
  if (!screen.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  auto game = GameProcess::windowed({"--window", "960x640", "--dev", "windowlog"},
                                    {"DISPLAY=" + screen.name()});
  ASSERT_TRUE(lineStarting(game, "scene title")) << game.errors();
  std::optional<Window> window;
  ASSERT_TRUE(eventually([&] { return (window = screen.window("Quindle")).has_value(); }));
  auto sizeNow = [&] { return sizeOf(screen, *window); };
  ASSERT_TRUE(xdotool(screen, {"mousemove", "--window", std::to_string(*window), "20", "20"}));
  for (const char* keys : {"F11", "alt+Return"}) {
    ASSERT_TRUE(xdotool(screen, {"key", "--clearmodifiers", keys}));
    EXPECT_TRUE(eventually([&] {
      const PixelImage shown = screen.capture();
      return sizeNow() == std::pair{1280, 800} && !dark(shown.at(1278, 400)) &&
             !dark(shown.at(640, 798));
    })) << keys
        << " did not fill the screen";
    ASSERT_TRUE(xdotool(screen, {"key", "--clearmodifiers", keys}));
    EXPECT_TRUE(eventually([&] {
      return sizeNow() == std::pair{960, 640};
    })) << keys
        << " again did not give the window back";
  }
}

class ManagedWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!screen_.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
    manager_ = spawnOn(screen_, {"openbox"});
    ASSERT_GT(manager_, 0) << "openbox is not installed (tools/setup.sh installs it)";
    // Running once it has taken the root window's substructure.
    ASSERT_TRUE(eventually([&] {
      const Atom check = XInternAtom(screen_.display(), "_NET_SUPPORTING_WM_CHECK", True);
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      const bool up =
          check != 0 &&
          XGetWindowProperty(screen_.display(), screen_.root(), check, 0, 1, False, XA_WINDOW,
                             &type, &format, &items, &after, &data) == Success &&
          items == 1;
      if (data) XFree(data);
      return up;
    })) << "openbox did not start";
  }
  void TearDown() override {
    if (manager_ > 0) {
      kill(manager_, SIGTERM);
      waitpid(manager_, nullptr, 0);
    }
  }

  VirtualScreen screen_{1280, 800};
  pid_t manager_ = -1;
};

// On the reward picture, which moves every frame: minimized, the game goes on without
// presenting a frame; F11 fills the screen and gives the window back; a right click is a finger.
TEST_F(ManagedWindow, MinimizedItPresentsNothingAndF11SwitchesFullScreen) {
  auto game =
      GameProcess::windowed({"--window", "960x640", "--dev", "startsolved", "--dev", "windowlog"},
                            {"DISPLAY=" + screen_.name()});
  ASSERT_TRUE(lineStarting(game, "scene title")) << game.errors();
  std::optional<Window> window;
  ASSERT_TRUE(eventually([&] { return (window = screen_.window("Quindle")).has_value(); }));
  const std::string id = std::to_string(*window);

  // The launcher's window class, so the desktop groups the window with it.
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(screen_.display(), *window, &hint));
  EXPECT_STREQ(hint.res_class, "com.merrowfalkrey.quindle");
  XFree(hint.res_name);
  XFree(hint.res_class);

  // The second picture of the strip, two pixels a unit, with the right button, once the
  // title's fade in (which lets no touch through) is over; the finished picture (the
  // start-solved switch) is on as soon as the puzzle opens.
  ASSERT_TRUE(lineStarting(game, "window faded in scene title")) << game.errors();
  ASSERT_TRUE(xdotool(screen_, {"mousemove", "--window", id, "500", "320", "click", "3"}));
  ASSERT_TRUE(lineStarting(game, "play applause.wav")) << "a right click opened nothing";
  ASSERT_TRUE(lineStarting(game, "scene puzzle2"));
  // Past the fade, so what is minimized is the reward alone.
  ASSERT_TRUE(lineStarting(game, "window faded in scene puzzle2")) << game.errors();

  ASSERT_TRUE(xdotool(screen_, {"windowminimize", "--sync", id}));
  const auto hidden = lineStarting(game, "window hidden");
  ASSERT_TRUE(hidden) << game.errors();
  const auto [hiddenAt, presentedBefore] = framesOf(*hidden);
  // A second of game time on the reward, which moves on all the while: the game says so each
  // second while hidden.
  std::optional<std::string> later;
  while ((later = lineStarting(game, "window hidden")) && framesOf(*later).first < hiddenAt + 30) {
  }
  ASSERT_TRUE(later) << game.errors();
  EXPECT_EQ(framesOf(*later).second, presentedBefore) << *hidden << " / " << *later;
  ASSERT_TRUE(xdotool(screen_, {"windowactivate", "--sync", id}));
  const auto shown = lineStarting(game, "window shown");
  ASSERT_TRUE(shown) << game.errors();
  const auto [shownAt, presentedAfter] = framesOf(*shown);
  EXPECT_EQ(presentedAfter, presentedBefore) << *hidden << " / " << *shown;
  EXPECT_GT(shownAt, hiddenAt + 10) << "the game stood still while hidden";

  // Full screen and back, with the window's own size again.
  window = screen_.window("Quindle");
  ASSERT_TRUE(window);
  EXPECT_EQ(sizeOf(screen_, *window), (std::pair{960, 640}));
  ASSERT_TRUE(xdotool(screen_, {"key", "--clearmodifiers", "F11"}));
  EXPECT_TRUE(eventually([&] {
    return sizeOf(screen_, *window) == std::pair{1280, 800};
  })) << "F11 did not fill the screen";
  ASSERT_TRUE(xdotool(screen_, {"key", "--clearmodifiers", "F11"}));
  EXPECT_TRUE(eventually([&] {
    return sizeOf(screen_, *window) == std::pair{960, 640};
  })) << "F11 again did not give the window back";
}

void closeAsAWindowManagerDoes(const VirtualScreen& screen, Window window) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(screen.display(), "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] =
      static_cast<long>(XInternAtom(screen.display(), "WM_DELETE_WINDOW", False));
  XSendEvent(screen.display(), window, False, NoEventMask, &close);
  XFlush(screen.display());
}

// A picture cut short, as the headless game meets it: refused by name, the title comes, and the
// window closes when it is told to.
TEST(Window, APictureCutShortIsRefusedByNameAndTheWindowStillCloses) {
  VirtualScreen screen(1280, 800);
  if (!screen.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  const std::filesystem::path shipped = platform::assetRootFromEnvironment();
  const DamagedImage damaged = damagedImages(shipped).front();
  platform::ScratchFolder assets;
  platform::copyAssets(shipped, assets.path(), [&](const std::string& name, const auto&) {
    return name == damaged.file ? std::optional(damaged.bytes) : std::nullopt;
  });
  auto game = GameProcess::windowed(
      {"--window", "480x320", "--assets", assets.path().string(), "--dev", "windowlog"},
      {"DISPLAY=" + screen.name()});
  ASSERT_TRUE(lineStarting(game, "scene title")) << game.errors();
  std::optional<Window> window;
  ASSERT_TRUE(eventually([&] { return (window = screen.window("Quindle")).has_value(); }));
  closeAsAWindowManagerDoes(screen, *window);
  EXPECT_EQ(game.finish(), 0) << game.errors();
  const std::string said = game.errors();
  EXPECT_NE(said.find((assets.path() / damaged.file).string() + ": "), std::string::npos) << said;
  EXPECT_NE(said.find(damaged.said), std::string::npos) << said;
}

// The window could open, so the reason is in a message box as well as on stderr.
TEST(Window, AMissingAssetFolderIsSaidInAMessageBoxAndTheGameExits) {
  VirtualScreen screen(1280, 800);
  if (!screen.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  const auto none = std::filesystem::temp_directory_path() / "quindle-no-such-assets";
  auto game = GameProcess::windowed({"--window", "480x320", "--assets", none.string()},
                                    {"DISPLAY=" + screen.name()});
  std::optional<Window> box;
  ASSERT_TRUE(eventually([&] { return (box = screen.window("Quindle cannot start")).has_value(); }))
      << game.errors();
  closeAsAWindowManagerDoes(screen, *box);
  EXPECT_EQ(game.finish(), 1);
  EXPECT_NE(game.errors().find("asset folder " + none.string() + " is missing"), std::string::npos)
      << game.errors();
}

}  // namespace
}  // namespace quindle::testing

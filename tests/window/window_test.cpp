// The game in a real window on a bare X server (Xvfb, no window manager), as a Linux desktop
// user meets it: full screen, resized, with its icon.
#include "../play/game_process.h"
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

  // Resizable: a minimum size and no maximum.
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

}  // namespace
}  // namespace quindle::testing

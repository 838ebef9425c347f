// The game in a real window on a bare X server (Xvfb, no window manager), as a Linux desktop
// user meets it: full screen, resized, with its icon.
#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool, Status) would clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "../play/game_process.h"
#include "platform/pixels.h"

extern char** environ;

namespace quindle::testing {
namespace {

using platform::PixelImage;
using platform::Rgba;

// Everything here waits on a real X server and a real game: each wait is bounded, and only a
// hung server or game waits this long.
constexpr auto kPatience = std::chrono::seconds(60);

bool eventually(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// An X server of its own, on the first free display it finds.
class VirtualScreen {
 public:
  VirtualScreen(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd,          "-screen",
                                     "0",    screen,       "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
      pid_ = -1;
      close(fds[0]);
      return;
    }
    std::string number;
    pollfd wanted{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wanted, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
    // A window may go between listing it and asking about it; Xlib's default handler would
    // end the test there.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    display_ = name_.empty() ? nullptr : XOpenDisplay(name_.c_str());
  }
  ~VirtualScreen() {
    if (display_) XCloseDisplay(display_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  Display* display() const { return display_; }
  const std::string& name() const { return name_; }
  Window root() const { return DefaultRootWindow(display_); }

  // The top-level window of that title; none before it is mapped.
  std::optional<Window> window(const std::string& title) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, root(), &rootReturn, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display_, children[i], &name) && name && title == name &&
            XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
        if (name) XFree(name);
      }
      if (children) XFree(children);
    }
    return found;
  }

  // What the screen shows.
  PixelImage capture() {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, root(), &attributes);
    XImage* image = XGetImage(display_, root(), 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    PixelImage out(attributes.width, attributes.height);
    if (!image) return out;
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        out.set(
            x, y,
            {static_cast<std::uint8_t>((p >> 16) & 0xff),
             static_cast<std::uint8_t>((p >> 8) & 0xff), static_cast<std::uint8_t>(p & 0xff), 255});
      }
    }
    XDestroyImage(image);
    return out;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

bool dark(Rgba c) { return c.r < 16 && c.g < 16 && c.b < 16; }

// The mean difference of the colour channels over a rectangle of two pictures.
double difference(const PixelImage& a, const PixelImage& b, int x0, int y0, int w, int h) {
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const Rgba p = a.at(x, y), q = b.at(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  }
  return sum / (3.0 * w * h);
}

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

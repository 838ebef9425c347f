#pragma once

// An X server of the test's own and what its screen shows, for tests of the game in a real
// window. Everything here waits on a real server and a real game, so every wait is bounded.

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
#include <string_view>
#include <thread>
#include <vector>

#include "platform/draw/pixels.h"

extern char** environ;

namespace quindle::testing {

using platform::PixelImage;
using platform::Rgba;

// Everything here waits on a real X server and a real game: each wait is bounded, and only a
// hung server or game waits this long.
constexpr auto kPatience = std::chrono::seconds(60);

inline bool eventually(const std::function<bool()>& done) {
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

  // The mapped window of that title (its WM_NAME or _NET_WM_NAME), at any depth, since a
  // window manager puts it in a frame of its own; none before it is mapped.
  std::optional<Window> window(const std::string& title) { return findUnder(root(), title); }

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
  std::string nameOf(Window w) {
    std::string out;
    char* name = nullptr;
    if (XFetchName(display_, w, &name) && name) out = name;
    if (name) XFree(name);
    if (!out.empty()) return out;
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, w, netName, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) == Success &&
        data) {
      out.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data) XFree(data);
    return out;
  }

  std::optional<Window> findUnder(Window parentWindow, const std::string& title) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, parentWindow, &rootReturn, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
          continue;
        }
        if (nameOf(children[i]) == title) {
          found = children[i];
        } else {
          found = findUnder(children[i], title);
        }
      }
      if (children) XFree(children);
    }
    return found;
  }

  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

inline bool dark(Rgba c) { return c.r < 16 && c.g < 16 && c.b < 16; }

// The mean difference of the colour channels over a rectangle of two pictures.
inline double difference(const PixelImage& a, const PixelImage& b, int x0, int y0, int w, int h) {
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const Rgba p = a.at(x, y), q = b.at(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  }
  return sum / (3.0 * w * h);
}

// Starts a program on the screen (a window manager, xdotool); its process id, -1 when it
// cannot start.
inline pid_t spawnOn(const VirtualScreen& screen, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"DISPLAY=" + screen.name()};
  for (char** e = environ; *e; ++e) {
    if (!std::string_view(*e).starts_with("DISPLAY=")) env.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// Runs xdotool on the screen; whether it did what it was told.
inline bool xdotool(const VirtualScreen& screen, std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  const pid_t pid = spawnOn(screen, std::move(args));
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace quindle::testing

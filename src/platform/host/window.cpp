#include "platform/host/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/config.h"
#include "platform/runtime.h"
#include "platform/services/devswitches.h"
#include "platform/services/scenes.h"

namespace quindle::platform {

void nameWindowClass() {
  // What the user set stays.
  setenv("SDL_VIDEO_X11_WMCLASS", QUINDLE_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", QUINDLE_APP_ID, 0);
}

namespace {

bool sayNoDisplay() {
  std::fprintf(stderr,
               "quindle: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
               "are not set): start the game from a desktop, or play a script without a window "
               "with --headless --script FILE\n");
  return false;
}

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The desktops the environment names that did not answer, each with SDL's own reason; true
// when one answers after all.
bool sayNoDisplayAnswers() {
  std::string unanswered;
  SDL_VideoQuit();
  for (const auto& [variable, driver] :
       {std::pair{"WAYLAND_DISPLAY", "wayland"}, std::pair{"DISPLAY", "x11"}}) {
    if (!set(variable)) continue;
    if (SDL_VideoInit(driver) == 0) return true;
    if (!unanswered.empty()) unanswered += " nor at ";
    unanswered +=
        std::string(variable) + "=" + std::getenv(variable) + " (SDL: " + SDL_GetError() + ")";
  }
  if (unanswered.empty()) return sayNoDisplay();
  std::fprintf(stderr,
               "quindle: no display answers at %s: start the game from a desktop, or play a "
               "script without a window with --headless --script FILE\n",
               unanswered.c_str());
  return false;
}

// The largest window the game draws: the largest display's size, and 16384 a side at most.
std::pair<int, int> largestWindow() {
  constexpr int kLargestSide = 16384;
  int width = 0, height = 0;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    if (SDL_Rect bounds; SDL_GetDisplayBounds(i, &bounds) == 0) {
      width = std::max(width, bounds.w);
      height = std::max(height, bounds.h);
    }
  }
  if (width <= 0 || height <= 0) width = height = kLargestSide;
  return {std::clamp(width, BuildConfig::contentWidth, kLargestSide),
          std::clamp(height, BuildConfig::contentHeight, kLargestSide)};
}

}  // namespace

bool displayNamed() {
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER") || sayNoDisplay();
}

bool hasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  // SDL falls back to these when no desktop answers; only a user who asks for one gets it.
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && name == asked) return true;
  return sayNoDisplayAnswers();
}

void limitWindowSize(SDL_Window* window) {
  SDL_SetWindowMinimumSize(window, BuildConfig::contentWidth, BuildConfig::contentHeight);
  const auto [width, height] = largestWindow();
  SDL_SetWindowMaximumSize(window, width, height);
}

namespace {

// What `make` makes of SDL's textures is sampled at nearest.
template <typename Make>
auto atNearest(Make make) {
  const char* kept = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  const std::string quality = kept ? kept : "";
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  auto made = make();
  if (kept) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality.c_str());
  } else {
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  }
  return made;
}

}  // namespace

SDL_Renderer* openWindowRenderer(SDL_Window* window,
                                 const std::function<SDL_Renderer*(SDL_Window*)>& open) {
  return atNearest([&] { return open(window); });
}

void showStartFailure(const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quindle cannot start", message.c_str(), nullptr);
}

WindowControl::WindowControl(SDL_Window* window, Runtime& runtime, int windowedWidth,
                             int windowedHeight)
    : window_(window),
      runtime_(runtime),
      windowedWidth_(windowedWidth),
      windowedHeight_(windowedHeight),
      log_(devSwitch(runtime, "windowlog")) {
  // What the game does, as a headless run prints it, for tests that watch the window.
  if (log_) {
    runtime_.log().setEcho(true);
    frameLog_ = runtime_.addFrameListener([this](const FrameEvent&) { logFrame(); });
  }
  updateShown();
}

WindowControl::~WindowControl() {
  if (frameLog_ != 0) runtime_.removeFrameListener(frameLog_);
}

void WindowControl::logVisibility() const {
  std::printf("window %s at frame %llu, %llu frames presented\n", shown_ ? "shown" : "hidden",
              static_cast<unsigned long long>(runtime_.frameCount()),
              static_cast<unsigned long long>(runtime_.framesPresented()));
  std::fflush(stdout);
}

void WindowControl::logFrame() {
  auto& scenes = runtime_.service<SceneManager>();
  if (std::exchange(sceneChanging_, scenes.changing()) && !sceneChanging_) {
    std::printf("window faded in scene %s at frame %llu\n", scenes.currentScene().c_str(),
                static_cast<unsigned long long>(runtime_.frameCount()));
    std::fflush(stdout);
  }
  if (!shown_ && runtime_.frameCount() % BuildConfig::framesPerSecond == 0) logVisibility();
}

bool WindowControl::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (!event.key.repeat) toggleFullScreen();
        swallowRelease_ = true;
        return true;
      }
      return false;
    }
    case SDL_KEYUP: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (swallowRelease_ && (key == SDLK_F11 || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        swallowRelease_ = false;
        return true;
      }
      return false;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button < 1 ||
          event.button.button > 32) {
        return false;
      }
      const std::uint32_t bit = 1u << (event.button.button - 1);
      const bool othersHeld = (buttons_ & ~bit) != 0;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        buttons_ |= bit;
      } else {
        buttons_ &= ~bit;
      }
      // A second button while one is down is the same finger.
      return othersHeld;
    }
    case SDL_WINDOWEVENT:
      // SDL follows every change of size, a resize from outside included, with SIZE_CHANGED.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        keepWithinLimits();
        // The software renderer's surface went with the old size: it is made again as
        // openWindowRenderer makes it, before the renderer asks for it.
        SDL_RendererInfo info;
        SDL_Renderer* renderer = SDL_GetRenderer(window_);
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
            (info.flags & SDL_RENDERER_SOFTWARE)) {
          atNearest([&] { return SDL_GetWindowSurface(window_); });
        }
      }
      updateShown();
      return false;
    case SDL_DISPLAYEVENT:
      // A larger display may have come.
      limitWindowSize(window_);
      return false;
    default:
      return false;
  }
}

void WindowControl::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    // Without a window manager nobody enlarges an X11 window: it is made as large as its display.
    // A Wayland compositor sizes a full-screen window itself; one sized first would keep its
    // decorations' share of the display as a band at the right and bottom.
    const int display = SDL_GetWindowDisplayIndex(window_);
    const char* video = SDL_GetCurrentVideoDriver();
    if (SDL_Rect bounds; video && std::string_view(video) == "x11" && display >= 0 &&
                         SDL_GetDisplayBounds(display, &bounds) == 0) {
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

void WindowControl::keepWithinLimits() {
  // Without a window manager nobody holds the window to its limits: a resize from outside
  // takes any size, which is given back here before the next frame is drawn at it.
  int width = 0, height = 0, minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetWindowMinimumSize(window_, &minWidth, &minHeight);
  SDL_GetWindowMaximumSize(window_, &maxWidth, &maxHeight);
  // No maximum is none at all.
  auto kept = [](int size, int least, int most) {
    return std::max(least, most > 0 ? std::min(size, most) : size);
  };
  const int keptWidth = kept(width, minWidth, maxWidth);
  const int keptHeight = kept(height, minHeight, maxHeight);
  if (keptWidth != width || keptHeight != height) {
    SDL_SetWindowSize(window_, keptWidth, keptHeight);
  }
}

void WindowControl::updateShown() {
  const bool shown =
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
  if (shown == shown_) return;
  shown_ = shown;
  runtime_.setDrawing(shown);
  if (log_) logVisibility();
}

}  // namespace quindle::platform

#pragma once

// What the desktop's window asks of the game beyond its input: the keys that switch between a
// window and full screen, the mouse's buttons as one finger, and no drawing while nobody can see
// the window. Also the checks before a window is opened at all.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdl.h"
#include "platform/tree/listeners.h"

namespace quindle::platform {

class Runtime;

// The window's class on X11 and its application id on Wayland, which the desktop matches with
// the installed launcher; set before SDL starts.
void nameWindowClass();

// False, said on stderr, when the environment names no desktop to open a window on (before SDL
// starts, so it does not go looking), or when SDL found none and would run unseen.
bool displayNamed();
bool hasDisplay();

// The window never smaller than the content area, nor larger than the largest display (16384
// a side at most), which the game can draw.
void limitWindowSize(SDL_Window* window);

// The window's renderer as `open` opens it. Where the desktop gives SDL no framebuffer of the
// window's own (Wayland with SDL 2.26), the surface SDL's software renderer draws into goes to
// the window through a texture of an OpenGL renderer of SDL's, copied 1:1 at every present:
// that texture is sampled at nearest, which costs an OpenGL that draws on the CPU much less
// than the linear filtering every other texture gets.
SDL_Renderer* openWindowRenderer(SDL_Window* window,
                                 const std::function<SDL_Renderer*(SDL_Window*)>& open);

// A message box over the desktop, for a game that cannot start; stderr has said it already.
void showStartFailure(const std::string& message);

class WindowControl {
 public:
  // `windowed` is the size a full-screen window goes back to.
  WindowControl(SDL_Window* window, Runtime& runtime, int windowedWidth, int windowedHeight);
  ~WindowControl();
  WindowControl(const WindowControl&) = delete;
  WindowControl& operator=(const WindowControl&) = delete;

  // Takes what is the window's own business; true when the game must not see the event.
  bool handle(const SDL_Event& event);

  // Whether anything drawn would be seen: not minimized, not hidden.
  bool shown() const { return shown_; }

 private:
  void toggleFullScreen();
  void keepWithinLimits();
  void updateShown();
  void logVisibility() const;
  void logFrame();

  SDL_Window* window_;
  Runtime& runtime_;
  int windowedWidth_, windowedHeight_;
  bool shown_ = true;
  // The mouse buttons down: the first one down begins the touch, the last one up ends it.
  std::uint32_t buttons_ = 0;
  // Keys whose press switched the screen: their release is the window's too.
  bool swallowRelease_ = false;
  // --dev windowlog: on stdout the game's log, each change of visibility and, while hidden, the
  // same line each second of frames, and the end of each change of scene, so a test that
  // watches the window waits for what it needs rather than for a time.
  bool log_;
  ListenerId frameLog_ = 0;
  bool sceneChanging_ = false;
};

}  // namespace quindle::platform

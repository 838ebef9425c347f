#pragma once

#include <memory>
#include <string>

#include "platform/draw/pixels.h"
#include "platform/runtime.h"

struct SDL_Surface;

namespace quindle::platform {

struct HostOptions {
  int width = BuildConfig::contentWidth;
  int height = BuildConfig::contentHeight;
  std::string assetRoot = assetRootFromEnvironment();
  // Print the event log to stdout as it is written (scripted runs).
  bool echo = false;
};

// The runtime without a window: SDL's software renderer into an offscreen surface, a dummy
// audio device and a virtual clock that moves exactly one frame per frame.
class HeadlessHost {
 public:
  // Throws std::runtime_error when SDL cannot make the renderer.
  explicit HeadlessHost(HostOptions options = {});
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Runtime& runtime() { return *runtime_; }
  double nowMs() const { return runtime_->nowMs(); }

  void frames(int count);
  // As many frames as it takes for the clock to pass ms from now.
  void advanceMs(double ms);

  // Each is sent and then one frame runs, so the touch has been handled on return.
  void down(double x, double y);
  void move(double x, double y);
  void up(double x, double y);
  void tap(double x, double y);
  // Down, a move every frame along the line for ms, up.
  void drag(double x1, double y1, double x2, double y2, double ms);
  // A second finger, for tests of one-touch-at-a-time.
  void touch(TouchPhase phase, double x, double y, long long id);
  // The window loses the focus, then one frame runs.
  void loseFocus();
  // Work that takes time without a frame (a long build): the clock moves on by ms at once, and
  // the frames after it keep that lead.
  void spendMs(double ms);
  void key(const std::string& name, KeyPhase phase);
  // Down, a frame, up, a frame.
  void pressKey(const std::string& name);

  PixelImage screenshot();
  bool writeScreenshot(const std::string& path);

  // One line per object, indented by depth: its name, kind and the properties that matter.
  std::string describeTree();

 private:
  void frame();

  SDL_Surface* surface_ = nullptr;
  VirtualClock* clock_ = nullptr;
  std::unique_ptr<Runtime> runtime_;
  std::uint64_t frames_ = 0;
  double spentMs_ = 0;
};

}  // namespace quindle::platform

/*
 * Drives the runtime one frame at a time for scripted runs. Input is posted to the runtime and
 * followed by a call of frame(), which sets the virtual clock and runs the game, so time stands
 * still between calls unless spendMs moves it. Longer gestures and waits are built from these
 * single frames. Screenshots and the tree text take the present state without adding to the frame
 * count.
 */
#include "platform/host/host.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/host/signals.h"
#include "platform/sdl.h"

namespace quindle::platform {

HeadlessHost::HeadlessHost(HostOptions options) {
  // Whatever SDL_AUDIODRIVER says: a run without a window plays to nobody. The sound opens
  // the audio itself, and plays on silently where it cannot.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  surface_ = SDL_CreateRGBSurfaceWithFormat(
      0, std::max(1, options.width), std::max(1, options.height), 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  // A constructor that throws gets no destructor call, so the surface and the event subsystem are
  // released here by hand.
  if (!sdl) {
    if (surface_) SDL_FreeSurface(surface_);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
  }
  auto clock = std::make_unique<VirtualClock>();
  // The runtime owns the clock; this plain pointer stays valid only as long as runtime_ does.
  clock_ = clock.get();
  auto renderer = std::make_unique<Renderer>(native(sdl), options.assetRoot);
  renderer->setScreen(native(surface_));
  runtime_ = std::make_unique<Runtime>(std::move(clock), std::move(renderer), true);
  runtime_->log().setEcho(options.echo);
}

HeadlessHost::~HeadlessHost() {
  // The runtime goes first, because its renderer was given the surface as its screen.
  runtime_.reset();
  SDL_FreeSurface(surface_);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void HeadlessHost::frame() {
  // The request also ends the loops in frames and advanceMs, which test it before each frame.
  if (stopSignal() != 0) runtime_->requestQuit();
  ++frames_;
  // From the frame count, so no rounding error builds up over a long run.
  clock_->set(static_cast<double>(frames_) * 1000.0 / BuildConfig::framesPerSecond + spentMs_);
  runtime_->runFrame();
}

void HeadlessHost::frames(int count) {
  for (int i = 0; i < count && !runtime_->quitRequested(); ++i) frame();
}

void HeadlessHost::advanceMs(double ms) {
  // The small tolerance in the loop keeps a rounding error from costing one more frame; zero or
  // negative ms runs none.
  const double until = nowMs() + ms;
  while (nowMs() < until - 1e-9 && !runtime_->quitRequested()) frame();
}

void HeadlessHost::touch(TouchPhase phase, double x, double y, long long id) {
  runtime_->post(TouchInput{phase, x, y, id});
  frame();
}

void HeadlessHost::loseFocus() {
  runtime_->post(FocusLost{});
  frame();
}

void HeadlessHost::spendMs(double ms) {
  // Without this sum the next frame would set the clock from the frame count alone and take the
  // lead back.
  spentMs_ += ms;
  clock_->set(clock_->nowMs() + ms);
}

void HeadlessHost::down(double x, double y) { touch(TouchPhase::began, x, y, 0); }
void HeadlessHost::move(double x, double y) { touch(TouchPhase::moved, x, y, 0); }
void HeadlessHost::up(double x, double y) { touch(TouchPhase::ended, x, y, 0); }

void HeadlessHost::tap(double x, double y) {
  down(x, y);
  up(x, y);
}

void HeadlessHost::drag(double x1, double y1, double x2, double y2, double ms) {
  down(x1, y1);
  // A part of a frame counts as a whole one: 2.5 frames' worth of ms gives 3 moves, at 1/3, 2/3
  // and the end point. The tolerance keeps an exact multiple from gaining a step, and a zero ms
  // still makes one move.
  const int steps = std::max(1, static_cast<int>(std::ceil(ms / BuildConfig::frameMs - 1e-9)));
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  up(x2, y2);
}

void HeadlessHost::key(const std::string& name, KeyPhase phase) {
  runtime_->post(KeyEvent{name, phase});
  frame();
}

void HeadlessHost::pressKey(const std::string& name) {
  key(name, KeyPhase::down);
  key(name, KeyPhase::up);
}

PixelImage HeadlessHost::screenshot() {
  runtime_->draw();
  return runtime_->renderer().readPixels();
}

bool HeadlessHost::writeScreenshot(const std::string& path) { return writePng(screenshot(), path); }

namespace {

void describe(const DisplayObject& object, int depth, std::ostringstream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
  const auto* group = dynamic_cast<const Group*>(&object);
  out << (group ? "group" : "image") << ' ' << (object.name.empty() ? "-" : object.name)
      << " x=" << object.x() << " y=" << object.y();
  // Values at their defaults are left out, so a plain object gives a line such as "image star x=10
  // y=20 w=32 h=32".
  if (!group) out << " w=" << object.width() << " h=" << object.height();
  if (object.xScale() != 1 || object.yScale() != 1) {
    out << " scale=" << object.xScale() << ',' << object.yScale();
  }
  if (object.rotation() != 0) out << " rotation=" << object.rotation();
  if (object.alpha() != 1) out << " alpha=" << object.alpha();
  if (!object.visible()) out << " hidden";
  out << '\n';
  if (group) {
    for (const auto& child : group->children()) describe(*child, depth + 1, out);
  }
}

}  // namespace

std::string HeadlessHost::describeTree() {
  std::ostringstream out;
  describe(runtime_->stage(), 0, out);
  describe(runtime_->overlay(), 0, out);
  return out.str();
}

}  // namespace quindle::platform

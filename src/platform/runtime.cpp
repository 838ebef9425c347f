#include "platform/runtime.h"

#include <SDL.h>

namespace quindle::platform {

Runtime::Runtime(std::unique_ptr<Clock> clock, std::unique_ptr<Renderer> renderer, bool headless)
    : clock_(std::move(clock)),
      renderer_(std::move(renderer)),
      headless_(headless),
      log_(headless, headless),
      stage_(std::make_shared<Group>()),
      overlay_(std::make_shared<Group>()) {
  stage_->name = "stage";
  overlay_->name = "overlay";
}

Runtime::~Runtime() {
  // Services may still hold listeners and objects of the runtime: they go first.
  while (!services_.empty()) services_.pop_back();
}

std::shared_ptr<Group> Runtime::newGroup(Group* parent) {
  auto group = std::make_shared<Group>();
  (parent ? *parent : *stage_).insert(group);
  return group;
}

std::shared_ptr<Image> Runtime::newImage(std::string_view file, double width, double height,
                                         Group* parent) {
  auto image = std::make_shared<Image>(width, height);
  image->name = std::string(file);
  image->setTexture(renderer_->loadTexture(file).texture);
  (parent ? *parent : *stage_).insert(image);
  return image;
}

std::shared_ptr<Image> Runtime::newImage(TextureRef texture, Rect source, double width,
                                         double height, Group* parent) {
  auto image = std::make_shared<Image>(width, height);
  image->setFrame({std::move(texture), source, {0, 0, width, height}});
  (parent ? *parent : *stage_).insert(image);
  return image;
}

TimerId Runtime::after(double delayMs, std::function<void()> action,
                       std::weak_ptr<DisplayObject> owner) {
  return timers_.after(nowMs(), delayMs, std::move(action), std::move(owner));
}

TransitionId Runtime::transition(const DisplayRef& object, TransitionSpec spec) {
  return transitions_.start(object, nowMs(), std::move(spec));
}

namespace {

// Every per-frame listener hears every frame: none can stop the ones after it.
std::function<bool(const FrameEvent&)> heardByAll(std::function<void(const FrameEvent&)> f) {
  return [f = std::move(f)](const FrameEvent& e) {
    f(e);
    return false;
  };
}

}  // namespace

ListenerId Runtime::addFrameListener(std::function<void(const FrameEvent&)> listener) {
  return frameListeners_.add(heardByAll(std::move(listener)));
}

ListenerId Runtime::addFrameWork(std::function<void(const FrameEvent&)> work) {
  return frameWork_.add(heardByAll(std::move(work)));
}

ListenerId Runtime::addKeyListener(std::function<bool(const KeyEvent&)> listener) {
  return keyListeners_.add(std::move(listener));
}

void Runtime::postSdlEvent(const SDL_Event& event) {
  int windowW = 0, windowH = 0;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_->handle())) {
    SDL_GetWindowSize(window, &windowW, &windowH);
  }
  const int pixelW = renderer_->pixelWidth(), pixelH = renderer_->pixelHeight();
  const double sx = windowW > 0 ? static_cast<double>(pixelW) / windowW : 1.0;
  const double sy = windowH > 0 ? static_cast<double>(pixelH) / windowH : 1.0;
  if (auto input = translateSdlEvent(event, renderer_->letterbox(), sx, sy, pixelW, pixelH)) {
    post(std::move(*input));
  }
}

void Runtime::runFrame() {
  ++frame_;
  const double now = nowMs();
  // Events posted while these run wait for the next frame.
  std::deque<InputEvent> events;
  events.swap(input_);
  for (const auto& event : events) {
    if (const auto* touch = std::get_if<TouchInput>(&event)) {
      touches_.dispatch(*touch, now, {overlay_.get()}, {stage_.get()});
    } else {
      const auto& key = std::get<KeyEvent>(event);
      if (!keyFilters_.deliver(key)) keyListeners_.deliver(key);
    }
  }
  timers_.fireDue(now);
  transitions_.update(now);
  const FrameEvent frameEvent{now, frame_};
  frameWork_.deliver(frameEvent);
  frameListeners_.deliver(frameEvent);
  draw();
  renderer_->present();
  renderer_->releaseScratch();
}

void Runtime::draw() { renderer_->draw({stage_.get(), overlay_.get()}); }

std::optional<int> Runtime::popScriptedAnswer() {
  if (answers_.empty()) return std::nullopt;
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void Runtime::requestQuit() {
  if (quit_) return;
  quit_ = true;
  log_.record("quit");
}

}  // namespace quindle::platform

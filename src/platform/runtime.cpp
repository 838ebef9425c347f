/*
 * Drives the game frame by frame and ties what is registered to the scene visit it was made in.
 * Input is queued by post(), often through postSdlEvent(), and runFrame() drains that queue before
 * it advances timers and transitions, runs the per-frame work and draws the stage with the overlay
 * above it. Factories and registration calls pass through adopt() or inCurrentVisit(), which tie
 * objects and callbacks to the current visit. endVisit() uses those ties to take everything down
 * again.
 */
#include "platform/runtime.h"

#include "platform/sdl.h"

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
  // The dispatcher keeps a pointer to visits_, which is declared before touches_ and so outlives
  // it.
  touches_.setVisitContext(&visits_);
}

// A service that asks for another in its constructor is stored after it, so popping from the back
// destroys the dependent before the service it relies on.
Runtime::~Runtime() {
  // Services may still hold listeners and objects of the runtime: they go first.
  while (!services_.empty()) services_.pop_back();
}

void Runtime::adopt(const DisplayRef& object, Group* parent) {
  (parent ? *parent : *stage_).insert(object);
  Visit* visit = visits_.current().get();
  // Without a live visit the object still joins the tree but is not recorded. An ended visit has
  // already handed over its list, so an entry added now would never be swept.
  if (!visit || visit->ended()) return;
  object->setVisit(visits_.current());
  auto& objects = visit->objects_;
  // Objects that went already are forgotten now and then, so a long visit stays small.
  if (objects.size() >= 2 * visit->prunedAt_ + 64) {
    // The threshold grows with the survivors of the last sweep, which keeps the cost per object
    // small: after a sweep that leaves 100, the next comes at 264 entries.
    std::erase_if(objects, [](const std::weak_ptr<DisplayObject>& weak) {
      auto o = weak.lock();
      return !o || o->removed();
    });
    visit->prunedAt_ = objects.size();
  }
  objects.push_back(object);
}

std::shared_ptr<Group> Runtime::newGroup(Group* parent) {
  auto group = std::make_shared<Group>();
  adopt(group, parent);
  return group;
}

std::shared_ptr<Image> Runtime::newImage(std::string_view file, double width, double height,
                                         Group* parent, double drawnScale) {
  auto image = imageOf(file, parent, drawnScale);
  // Replaces the picture's own size, so the image keeps the requested box even when the file gave
  // no texture.
  image->setSize(width, height);
  return image;
}

std::shared_ptr<Image> Runtime::newImage(std::string_view file, Group* parent) {
  return imageOf(file, parent, 1);
}

std::shared_ptr<Image> Runtime::imageOf(std::string_view file, Group* parent, double drawnScale) {
  const LoadedTexture loaded = renderer_->textures().loadTexture(file, drawnScale);
  auto image = std::make_shared<Image>(loaded.contentWidth(), loaded.contentHeight());
  image->name = std::string(file);
  image->setTexture(loaded.texture);
  adopt(image, parent);
  return image;
}

std::shared_ptr<Image> Runtime::newImage(TextureRef texture, Rect source, double width,
                                         double height, Group* parent) {
  auto image = std::make_shared<Image>(width, height);
  // The source is in texels, while the placement fills the whole box from its top left corner, so
  // the picture is stretched to width by height.
  image->setFrame({std::move(texture), source, {0, 0, width, height}});
  adopt(image, parent);
  return image;
}

TimerId Runtime::after(double delayMs, std::function<void()> action,
                       std::weak_ptr<DisplayObject> owner) {
  // The visit is used twice: the wrapper makes it current again when the action runs, and the id
  // lets endVisit() cancel the timer by tag.
  return timers_.after(nowMs(), delayMs, inCurrentVisit(std::move(action)), std::move(owner),
                       visits_.currentId());
}

TimerId Runtime::every(double intervalMs, int count, std::function<void()> action,
                       std::weak_ptr<DisplayObject> owner) {
  return timers_.every(nowMs(), intervalMs, count, inCurrentVisit(std::move(action)),
                       std::move(owner), visits_.currentId());
}

TransitionId Runtime::transition(const DisplayRef& object, TransitionSpec spec) {
  // An empty onComplete stays empty, since inCurrentVisit() returns it unwrapped.
  spec.onComplete = inCurrentVisit(std::move(spec.onComplete));
  return transitions_.start(object, nowMs(), std::move(spec), visits_.currentId());
}

// Ids count up from 1 and are not reused within a runtime. The new visit is not made current here;
// that takes enterVisit().
VisitRef Runtime::beginVisit(std::string scene) {
  return std::make_shared<Visit>(++lastVisit_, std::move(scene));
}

void Runtime::endVisit(const VisitRef& visit) {
  if (!visit || visit->ended_) return;
  // Set before anything is torn down, so a nested call for the same visit returns at once and
  // adopt() records nothing more for it.
  visit->ended_ = true;
  // Whatever the teardown's callbacks register belongs to no visit, not to the one that is going.
  auto outside = enterVisit(nullptr);
  const std::uint64_t id = visit->id_;
  frameWork_.removeTagged(id);
  frameListeners_.removeTagged(id);
  keyFilters_.removeTagged(id);
  keyListeners_.removeTagged(id);
  timers_.cancelTagged(id);
  transitions_.cancelTagged(id);
  // The list is moved out first, so the loop does not walk a vector that could change under it.
  // Objects already destroyed fail to lock and are skipped.
  for (const auto& weak : std::exchange(visit->objects_, {})) {
    if (auto object = weak.lock()) object->removeSelf();
  }
  touches_.visitEnded(id);
  visitEndWork_.deliver(*visit);
}

// Neither tagged nor wrapped with a visit, so the work outlasts the visits it is told of, until
// removed by id. Returning false lets the next one hear the visit too.
ListenerId Runtime::addVisitEndWork(std::function<void(const Visit&)> work) {
  return visitEndWork_.add([work = std::move(work)](const Visit& visit) {
    work(visit);
    return false;
  });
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
  return frameListeners_.add(heardByAll(inCurrentVisit(std::move(listener))), visits_.currentId());
}

ListenerId Runtime::addFrameWork(std::function<void(const FrameEvent&)> work) {
  return frameWork_.add(heardByAll(inCurrentVisit(std::move(work))), visits_.currentId());
}

ListenerId Runtime::addKeyListener(std::function<bool(const KeyEvent&)> listener) {
  // Unlike frame listeners, the result is passed on as it is, so a true ends the key's delivery.
  return keyListeners_.add(inCurrentVisit(std::move(listener)), visits_.currentId());
}

ListenerId Runtime::addKeyFilter(std::function<bool(const KeyEvent&)> filter) {
  return keyFilters_.add(inCurrentVisit(std::move(filter)), visits_.currentId());
}

void postSdlEvent(Runtime& runtime, const SDL_Event& event) {
  Renderer& renderer = runtime.renderer();
  // The window's picture may be lost or stale: the next frame is drawn whole. Moving the
  // window, the pointer coming or going and the focus changing leave it as it was.
  auto leavesPicture = [](Uint8 what) {
    return what == SDL_WINDOWEVENT_MOVED || what == SDL_WINDOWEVENT_ENTER ||
           what == SDL_WINDOWEVENT_LEAVE || what == SDL_WINDOWEVENT_FOCUS_GAINED ||
           what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_TAKE_FOCUS;
  };
  if ((event.type == SDL_WINDOWEVENT && !leavesPicture(event.window.event)) ||
      event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    renderer.invalidate();
  }
  // Window coordinates can differ from pixels on high-density displays: a window 800 wide with
  // 1600 pixels gives sx = 2. A renderer without a window leaves the sizes at 0 and the factors at
  // 1.
  int windowW = 0, windowH = 0;
  if (SDL_Window* window = SDL_RenderGetWindow(sdl(renderer.handle()))) {
    SDL_GetWindowSize(window, &windowW, &windowH);
  }
  const int pixelW = renderer.pixelWidth(), pixelH = renderer.pixelHeight();
  const double sx = windowW > 0 ? static_cast<double>(pixelW) / windowW : 1.0;
  const double sy = windowH > 0 ? static_cast<double>(pixelH) / windowH : 1.0;
  if (auto input = translateSdlEvent(event, renderer.letterbox(), sx, sy, pixelW, pixelH)) {
    runtime.post(std::move(*input));
  }
}

void Runtime::runFrame() {
  ++frame_;
  // Read once, so input, timers, transitions and listeners of a frame share one time.
  const double now = nowMs();
  // Events posted while these run wait for the next frame.
  // The frame's events in a queue kept from frame to frame, so that no frame allocates one.
  frameInput_.clear();
  frameInput_.swap(input_);
  for (const auto& event : frameInput_) {
    if (const auto* touch = std::get_if<TouchInput>(&event)) {
      // The overlay's tree is given ahead of the stage's, the reverse of the drawing order, so
      // what lies on top is offered the touch first.
      touches_.dispatch(*touch, now, {overlay_.get()}, {stage_.get()});
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
      // A filter that returns true keeps the key from the listeners altogether.
      if (!keyFilters_.deliver(*key)) keyListeners_.deliver(*key);
    } else {
      // Any other kind of input event cancels the touch under way.
      touches_.cancel(now);
    }
  }
  timers_.fireDue(now);
  transitions_.update(now);
  const FrameEvent frameEvent{now, frame_};
  frameWork_.deliver(frameEvent);
  frameListeners_.deliver(frameEvent);
  // A frame that would draw what the screen shows already is neither drawn nor presented.
  if (drawing_ && renderer_->drawFrame({stage_.get(), overlay_.get()})) {
    renderer_->present();
    ++presented_;
  }
  // Done on frames that draw nothing as well, so pictures held for the frame do not pile up while
  // drawing is off.
  renderer_->textures().releaseScratch();
}

void Runtime::setDrawing(bool on) {
  // Only the change from off to on invalidates; repeating the call while on costs no redraw.
  if (on && !drawing_) renderer_->invalidate();
  drawing_ = on;
}

// Neither presents nor counts a frame, and draws even while drawing is switched off.
void Runtime::draw() { renderer_->draw({stage_.get(), overlay_.get()}); }

std::optional<int> Runtime::popScriptedAnswer() {
  if (answers_.empty()) return std::nullopt;
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void Runtime::requestQuit() {
  // Repeated requests leave a single "quit" entry in the log.
  if (quit_) return;
  quit_ = true;
  log_.record("quit");
}

}  // namespace quindle::platform

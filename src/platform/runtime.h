#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/draw/renderer.h"
#include "platform/host/eventlog.h"
#include "platform/host/input.h"
#include "platform/services/identity.h"
#include "platform/tree/clock.h"
#include "platform/tree/display.h"
#include "platform/tree/listeners.h"
#include "platform/tree/timers.h"
#include "platform/tree/transitions.h"
#include "platform/tree/visit.h"

namespace quindle::platform {

struct FrameEvent {
  double timeMs = 0;
  std::uint64_t frame = 0;
};

// One per game or per test host. Each frame: input events, due timers, transitions, the
// services' per-frame work, the per-frame listeners in the order added, then drawing.
//
// Listeners, timers, transitions and objects made through the runtime belong to the visit that
// is current when they are registered (none outside scenes), and their callbacks run with that
// visit current again; when the visit ends they go, whether the scene removed them or not.
class Runtime {
 public:
  Runtime(std::unique_ptr<Clock> clock, std::unique_ptr<Renderer> renderer, bool headless);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  double nowMs() const { return clock_->nowMs(); }
  std::uint64_t frameCount() const { return frame_; }
  bool headless() const { return headless_; }
  Renderer& renderer() { return *renderer_; }
  EventLog& log() { return log_; }
  // Device pixels per content unit, and its inverse.
  double scaleFactor() const { return renderer_->scaleFactor(); }
  double contentScale() const { return 1.0 / renderer_->scaleFactor(); }

  // The root of the game's display list; objects made without a parent land on it.
  Group& stage() { return *stage_; }
  // Puts an object made elsewhere into the parent (the stage when none), as the runtime's own
  // factories do, and gives it to the current visit.
  void adopt(const DisplayRef& object, Group* parent);
  // Drawn above the stage and offered every touch before it (panels of the engine's services).
  Group& overlay() { return *overlay_; }

  std::shared_ptr<Group> newGroup(Group* parent = nullptr);
  // An image file by name at a content size; a file that cannot be read gives an image that
  // draws nothing (named on stderr once). One always drawn at `drawnScale` of that size (below
  // 1) takes a smaller twin where that has a texel for every pixel.
  std::shared_ptr<Image> newImage(std::string_view file, double width, double height,
                                  Group* parent = nullptr, double drawnScale = 1);
  // The same at the picture's own content size (0 x 0 when it cannot be read).
  std::shared_ptr<Image> newImage(std::string_view file, Group* parent = nullptr);
  // A rectangle of a texture (in texels) shown at a content size.
  std::shared_ptr<Image> newImage(TextureRef texture, Rect source, double width, double height,
                                  Group* parent = nullptr);
  bool applyMask(Image& image, std::string_view maskFile, double offsetX, double offsetY,
                 std::optional<double> pixelsPerUnit = std::nullopt) {
    return renderer_->textures().applyMask(image, maskFile, offsetX, offsetY, pixelsPerUnit);
  }
  // Many masks at once, read and cut in parallel.
  std::vector<bool> applyMasks(const std::vector<TextureCache::MaskRequest>& requests) {
    return renderer_->textures().applyMasks(requests);
  }
  // The image files begin decoding on worker threads, for a build that is to come; with
  // `forTextures` false they are only to be read (masks).
  // An image always drawn at `drawnScale` of its box (below 1) as newImage takes it.
  void preload(const std::vector<std::string>& files, bool exact = false, bool forTextures = true,
               double drawnScale = 1) {
    renderer_->textures().preload(files, exact, forTextures, drawnScale);
  }
  // Those frames of a sheet picture cut by their masks on worker threads once the files are
  // decoded, for applyMasks to come.
  void preloadCuts(std::string_view pictureFile, const FrameTable& table,
                   std::vector<TextureCache::CutAhead> cuts) {
    renderer_->textures().preloadCuts(pictureFile, table, std::move(cuts));
  }

  TimerId after(double delayMs, std::function<void()> action,
                std::weak_ptr<DisplayObject> owner = {});
  // Every intervalMs, count times (0: for ever), each round due a whole interval after the last
  // was due; cancelled like any timer.
  TimerId every(double intervalMs, int count, std::function<void()> action,
                std::weak_ptr<DisplayObject> owner = {});
  void cancelTimer(TimerId id) { timers_.cancel(id); }
  void pauseTimer(TimerId id) { timers_.pause(id, nowMs()); }
  void resumeTimer(TimerId id) { timers_.resume(id, nowMs()); }
  // Cancels the touch under way: its holder hears the cancelled phase.
  void cancelTouch() { touches_.cancel(nowMs()); }
  TransitionId transition(const DisplayRef& object, TransitionSpec spec);
  void cancelTransition(TransitionId id) { transitions_.cancel(id); }
  // Every transition of the object, each where it stands.
  void cancelTransitions(const DisplayObject& object) { transitions_.cancelAllOf(object); }

  ListenerId addFrameListener(std::function<void(const FrameEvent&)> listener);
  void removeFrameListener(ListenerId id) { frameListeners_.remove(id); }
  // The engine's own services' per-frame work, ahead of the game's listeners.
  ListenerId addFrameWork(std::function<void(const FrameEvent&)> work);
  void removeFrameWork(ListenerId id) { frameWork_.remove(id); }

  // A listener returns true when it consumed the key; an unconsumed key is left alone.
  ListenerId addKeyListener(std::function<bool(const KeyEvent&)> listener);
  void removeKeyListener(ListenerId id) { keyListeners_.remove(id); }
  // Offered every key before the game's listeners (a modal panel of the engine's services).
  ListenerId addKeyFilter(std::function<bool(const KeyEvent&)> filter);
  void removeKeyFilter(ListenerId id) { keyFilters_.remove(id); }

  TouchDispatcher& touches() { return touches_; }
  void setFocus(const DisplayRef& object, std::optional<long long> touchId = std::nullopt) {
    touches_.setFocus(object, touchId);
  }

  // Queued input, handled at the start of the next frame.
  void post(InputEvent event) { input_.push_back(std::move(event)); }

  void runFrame();
  // While off (a window nobody can see), frames run with nothing drawn or presented; turned on
  // again, the next frame is drawn whole.
  void setDrawing(bool on);
  std::uint64_t framesPresented() const { return presented_; }
  // Draws the tree as it stands, without updating anything.
  void draw();

  // Visits: the scene manager begins one when a change to a scene begins and ends it when the
  // change away ends. Ending it removes everything it registered and every object it made.
  VisitRef beginVisit(std::string scene);
  void endVisit(const VisitRef& visit);
  const VisitRef& currentVisit() const { return visits_.current(); }
  // Makes the visit current until the scope ends (null: none, for the engine's own work).
  VisitContext::Scope enterVisit(VisitRef visit) { return visits_.enter(std::move(visit)); }
  // Called with each visit that ends, once its objects are gone (a service dropping its part).
  ListenerId addVisitEndWork(std::function<void(const Visit&)> work);
  void removeVisitEndWork(ListenerId id) { visitEndWork_.remove(id); }

  // A service of the engine or state of the game, one per runtime, made on first use as
  // T(Runtime&), or T() where it needs no runtime, and destroyed, newest first, before the
  // display list. It belongs to no visit, whoever asks first.
  template <typename T>
  T& service() {
    for (auto& [type, instance] : services_) {
      if (type == std::type_index(typeid(T))) return *static_cast<T*>(instance.get());
    }
    auto outside = enterVisit(nullptr);
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Runtime&>) {
      made = std::make_shared<T>(*this);
    } else {
      made = std::make_shared<T>();
    }
    services_.emplace_back(std::type_index(typeid(T)), made);
    return *made;
  }

  // Answers a script gave for alerts to come, oldest first.
  void pushScriptedAnswer(int button) { answers_.push_back(button); }
  std::optional<int> popScriptedAnswer();

  // Filled by whatever manages scenes.
  void setSceneNameSource(std::function<std::string()> source) { sceneName_ = std::move(source); }
  std::string currentSceneName() const { return sceneName_ ? sceneName_() : std::string(); }

  // Who the game is, as its configuration says.
  const GameIdentity& identity() const { return identity_; }
  void setIdentity(GameIdentity identity) { identity_ = std::move(identity); }

  void requestQuit();
  bool quitRequested() const { return quit_; }

 private:
  std::shared_ptr<Image> imageOf(std::string_view file, Group* parent, double drawnScale);
  // The function, run with the current visit current again; tagged with that visit.
  template <typename R, typename... A>
  std::function<R(A...)> inCurrentVisit(std::function<R(A...)> f) {
    if (!f) return f;
    return [this, visit = visits_.current(), f = std::move(f)](A... args) -> R {
      auto scope = visits_.enter(visit);
      return f(args...);
    };
  }

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Renderer> renderer_;
  bool headless_;
  EventLog log_;
  std::shared_ptr<Group> stage_;
  std::shared_ptr<Group> overlay_;
  VisitContext visits_;
  std::uint64_t lastVisit_ = 0;
  ListenerList<const Visit&> visitEndWork_;
  Timers timers_;
  Transitions transitions_;
  TouchDispatcher touches_;
  ListenerList<const FrameEvent&> frameWork_;
  ListenerList<const FrameEvent&> frameListeners_;
  ListenerList<const KeyEvent&> keyFilters_;
  ListenerList<const KeyEvent&> keyListeners_;
  std::deque<InputEvent> input_;
  std::deque<InputEvent> frameInput_;
  std::deque<int> answers_;
  std::function<std::string()> sceneName_;
  std::uint64_t frame_ = 0;
  std::uint64_t presented_ = 0;
  bool drawing_ = true;
  bool quit_ = false;
  GameIdentity identity_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

}  // namespace quindle::platform

#pragma once

// How a scene holds its listeners: each hook knows its object (or the runtime) and its handler,
// and attaching one that is attached, or detaching one that is not, does nothing, so no handler
// can ever run twice. A touch hook's handler lives on its object: one the scene does not detach
// goes when the object is removed, at the visit's end at the latest. A frame hook's lives on the
// runtime, so the hook detaches it when it goes.

#include <functional>
#include <utility>

#include "platform/runtime.h"
#include "platform/tree/display.h"

namespace quindle::scenes {

class TouchHook {
 public:
  void set(platform::DisplayRef object, platform::TouchHandler handler) {
    detach();
    object_ = std::move(object);
    handler_ = std::move(handler);
  }
  void attach() {
    if (id_ == 0 && object_) id_ = object_->addTouchListener(handler_);
  }
  void detach() {
    if (id_ != 0) object_->removeTouchListener(id_);
    id_ = 0;
  }
  bool attached() const { return id_ != 0; }

 private:
  platform::DisplayRef object_;
  platform::TouchHandler handler_;
  platform::ListenerId id_ = 0;
};

class FrameHook {
 public:
  FrameHook() = default;
  FrameHook(const FrameHook&) = delete;
  FrameHook& operator=(const FrameHook&) = delete;
  // The scene's safety net: nothing of a gone visit runs.
  ~FrameHook() { detach(); }

  void set(platform::Runtime& runtime, std::function<void(const platform::FrameEvent&)> listener) {
    detach();
    runtime_ = &runtime;
    listener_ = std::move(listener);
  }
  void attach() {
    if (id_ == 0 && runtime_) {
      id_ = runtime_->addFrameListener(listener_);
    }
  }
  void detach() {
    if (id_ != 0) runtime_->removeFrameListener(id_);
    id_ = 0;
  }
  bool attached() const { return id_ != 0; }

 private:
  platform::Runtime* runtime_ = nullptr;
  std::function<void(const platform::FrameEvent&)> listener_;
  platform::ListenerId id_ = 0;
};

}  // namespace quindle::scenes

#pragma once

// A hand tool for laying out a picture: drag a figure or a part of one and read off where it
// stands. The puzzle scene's reward picture and the vehicle figures both carry it.

#include <deque>
#include <functional>

#include "platform/runtime.h"
#include "platform/tree/display.h"
#include "scenes/controls.h"
#include "scenes/hooks.h"

namespace quindle::scenes::puzzle {

class LayoutTool {
 public:
  explicit LayoutTool(platform::Runtime& runtime, std::function<void(double)> debugoutput = {})
      : runtime_(runtime), debugoutput_(std::move(debugoutput)) {}
  // Its handlers find it where it was made.
  LayoutTool(const LayoutTool&) = delete;
  LayoutTool& operator=(const LayoutTool&) = delete;

  // Attaches the tool to the object: picked up on "began" only, it follows the finger and writes
  // its x and y to the debug output on every move and at every release, dragged or not.
  void dragtoplace(const platform::DisplayRef& object);
  // Read at each report, so an output set after the objects took the tool is used too.
  void setdebugoutput(std::function<void(double)> debugoutput) {
    debugoutput_ = std::move(debugoutput);
  }

 private:
  struct Tool {
    Drag drag;
    TouchHook hook;
  };
  bool dragged(Tool& tool, platform::DisplayObject& object, const platform::TouchEvent& event);

  platform::Runtime& runtime_;
  std::function<void(double)> debugoutput_;
  // A deque keeps each tool where its handler finds it.
  std::deque<Tool> tools_;
};

}  // namespace quindle::scenes::puzzle

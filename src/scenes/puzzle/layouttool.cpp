#include "scenes/puzzle/layouttool.h"

namespace quindle::scenes::puzzle {

using platform::DisplayObject;
using platform::TouchEvent;
using platform::TouchPhase;

void LayoutTool::dragtoplace(const platform::DisplayRef& object) {
  Tool& tool = tools_.emplace_back();
  // Picked up on began only: a finger sliding onto it does not take it along.
  tool.drag = Drag(runtime_, {}, object);
  std::weak_ptr<DisplayObject> weak = object;
  tool.hook.set(object, [this, &tool, weak](const TouchEvent& e) {
    auto o = weak.lock();
    return o ? dragged(tool, *o, e) : true;
  });
  tool.hook.attach();
}

bool LayoutTool::dragged(Tool& tool, DisplayObject& o, const TouchEvent& e) {
  auto report = [&] {
    if (debugoutput_) {
      debugoutput_(o.x());
      debugoutput_(o.y());
    }
  };
  if (tool.drag.touched(e) == DragStep::followed || e.phase == TouchPhase::ended) report();
  return true;
}

}  // namespace quindle::scenes::puzzle

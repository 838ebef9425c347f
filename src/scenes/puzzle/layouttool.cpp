#include "scenes/puzzle/layouttool.h"

namespace quindle::scenes::puzzle {

using platform::DisplayObject;
using platform::TouchEvent;
using platform::TouchPhase;

void LayoutTool::dragtoplace(const platform::DisplayRef& object) {
  Drag& drag = drags_.emplace_back();
  std::weak_ptr<DisplayObject> weak = object;
  drag.hook.set(object, [this, &drag, weak](const TouchEvent& e) {
    auto o = weak.lock();
    return o ? dragged(drag, *o, e) : true;
  });
  drag.hook.attach();
}

bool LayoutTool::dragged(Drag& drag, DisplayObject& o, const TouchEvent& e) {
  auto report = [&] {
    if (debugoutput_) {
      debugoutput_(o.x());
      debugoutput_(o.y());
    }
  };
  // Picked up on began only: a finger sliding onto it does not take it along.
  if (e.phase == TouchPhase::began) {
    o.toFront();
    runtime_.setFocus(o.shared_from_this(), e.id);
    drag.isFocus = true;
    drag.x0 = e.x - o.x();
    drag.y0 = e.y - o.y();
  } else if (drag.isFocus) {
    if (e.phase == TouchPhase::moved) {
      o.setPosition(e.x - drag.x0, e.y - drag.y0);
      report();
    } else {
      runtime_.touches().clearFocus();
      drag.isFocus = false;
    }
  }
  if (e.phase == TouchPhase::ended) report();
  return true;
}

}  // namespace quindle::scenes::puzzle

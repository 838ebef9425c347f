// A hand tool for laying out a reward picture: drag a character, egg or basket and read off
// where it stands.
#include "scenes/puzzle/layouttool.h"

#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

using platform::DisplayObject;
using platform::TouchEvent;
using platform::TouchPhase;

void dragtoplace(platform::Runtime& runtime, const std::shared_ptr<DisplayObject>& object,
                 std::function<void(double)> debugoutput) {
  struct Drag {
    bool isFocus = false;
    double x0 = 0, y0 = 0;
  };
  auto drag = std::make_shared<Drag>();
  std::weak_ptr<DisplayObject> weak = object;
  object->addTouchListener([&runtime, weak, drag, debugoutput](const TouchEvent& e) {
    auto o = weak.lock();
    if (!o) return true;
    auto report = [&] {
      if (debugoutput) {
        debugoutput(o->x());
        debugoutput(o->y());
      }
    };
    // Picked up on began only: a finger sliding onto it does not take it along.
    if (e.phase == TouchPhase::began) {
      o->toFront();
      runtime.setFocus(o, e.id);
      *drag = {true, e.x - o->x(), e.y - o->y()};
    } else if (drag->isFocus) {
      if (e.phase == TouchPhase::moved) {
        o->setPosition(e.x - drag->x0, e.y - drag->y0);
        report();
      } else {
        runtime.touches().clearFocus();
        drag->isFocus = false;
      }
    }
    if (e.phase == TouchPhase::ended) report();
    return true;
  });
}

void PuzzleVisit::dragtoplace(const std::shared_ptr<DisplayObject>& object) {
  // Read at each report, so a debug output set after the build is used too.
  puzzle::dragtoplace(runtime, object, [this](double value) {
    if (debugoutput) debugoutput(value);
  });
}

}  // namespace quindle::scenes::puzzle

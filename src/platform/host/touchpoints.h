#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"

namespace quindle::platform {

// A named object as a test finds it: where it stands and where a finger would reach it.
struct ObjectPlace {
  std::string name;
  // Its anchor point, in content units.
  Point anchor;
  // A point of the content area where a touch reaches this object first, by the dispatch's
  // own rule (overlay, then stage, topmost down); none where nothing of it can be reached.
  std::optional<Point> touch;
};

// Every shown object of the overlay and the stage whose name starts with the prefix (every
// named one for an empty prefix), topmost first. Hidden objects, objects at alpha 0 and what is
// inside them are left out. The focus is left aside: a touch point is where a new touch lands.
std::vector<ObjectPlace> touchableObjects(Runtime& runtime, std::string_view prefix = {});

// The same objects in the same order, without their touch points, and the touch point of one
// of them: finding a touch point can cost a thousand hit tests, so a caller that wants one
// object asks for one.
std::vector<const DisplayObject*> shownObjects(Runtime& runtime, std::string_view prefix = {});
std::optional<Point> touchPoint(Runtime& runtime, const DisplayObject& object);

// "object NAME X Y TX TY", one decimal each, "- -" for no touch point.
std::string describePlace(const ObjectPlace& place);

// The box an object covers on the screen, in content units with its scales and rotations
// applied: for a text the box of its drawn letters, for a group that of its shown members.
// None where nothing of it is drawn.
std::optional<Rect> screenBox(const DisplayObject& object);

// "bounds NAME LEFT TOP RIGHT BOTTOM", one decimal each.
std::string describeBounds(const std::string& name, const Rect& box);

}  // namespace quindle::platform

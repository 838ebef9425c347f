#include "platform/host/touchpoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/config.h"
#include "platform/text/text.h"

namespace quindle::platform {

namespace {

bool shown(const DisplayObject& object) {
  return object.visible() && object.alpha() > 0 && !object.removed();
}

bool inside(const DisplayObject& object, const DisplayObject& ancestor) {
  for (const DisplayObject* o = &object; o; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

// The object a touch at the point is offered to first: the topmost that listens, or for an
// object that listens to nothing the topmost hit at all (a touch passes through it, but a
// finger still lands on it first).
const DisplayObject* firstReached(Runtime& runtime, Point point, bool listening) {
  for (const Group* tree : {&runtime.overlay(), &runtime.stage()}) {
    for (const auto& object : objectsAt(*tree, point)) {
      if (object->removed()) continue;
      if (!listening || object->hasTouchListeners()) return object.get();
    }
  }
  return nullptr;
}

// Points over the object's box in its own units, its centre first, then ever finer grids
// from the centre outwards.
std::vector<Point> candidates(const DisplayObject& leaf) {
  const double w = leaf.width(), h = leaf.height();
  const double left = -leaf.anchorX() * w, top = -leaf.anchorY() * h;
  std::vector<Point> out{{left + w / 2, top + h / 2}};
  for (int n : {4, 8, 16, 32}) {
    std::vector<Point> grid;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        grid.push_back({left + w * (i + 0.5) / n, top + h * (j + 0.5) / n});
      }
    }
    const Point centre = out.front();
    std::stable_sort(grid.begin(), grid.end(), [&](Point a, Point b) {
      return std::hypot(a.x - centre.x, a.y - centre.y) <
             std::hypot(b.x - centre.x, b.y - centre.y);
    });
    out.insert(out.end(), grid.begin(), grid.end());
  }
  return out;
}

// The shown objects that a finger lands on when it reaches `object`: itself, or for a group
// its shown members that are not groups.
void leaves(const DisplayObject& object, std::vector<const DisplayObject*>& out) {
  if (!shown(object)) return;
  if (const auto* group = dynamic_cast<const Group*>(&object)) {
    const auto& children = group->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) leaves(**it, out);
  } else {
    out.push_back(&object);
  }
}

void collect(const DisplayObject& object, std::string_view prefix,
             std::vector<const DisplayObject*>& out, bool root = false) {
  if (!shown(object)) return;
  if (const auto* group = dynamic_cast<const Group*>(&object)) {
    const auto& children = group->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) collect(**it, prefix, out);
  }
  // After its members, as a touch meets them; the stage and the overlay are not objects on them.
  if (root || object.name.empty() || !object.name.starts_with(prefix)) return;
  out.push_back(&object);
}

std::string oneDecimal(double value) {
  char buffer[32];
  // No "-0.0" for a value that rounds to nothing.
  if (std::abs(value) < 0.05) value = 0;
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

}  // namespace

std::optional<Point> touchPoint(Runtime& runtime, const DisplayObject& object) {
  const bool listening = object.hasTouchListeners();
  std::vector<const DisplayObject*> members;
  leaves(object, members);
  for (const DisplayObject* leaf : members) {
    if (leaf->worldTransform().determinant() == 0) continue;
    for (const Point local : candidates(*leaf)) {
      // Tested as it is printed, to a tenth: a point a shade off the shape's edge would miss.
      const Point exact = leaf->localToContent(local);
      const Point content{std::round(exact.x * 10) / 10, std::round(exact.y * 10) / 10};
      if (!inContentArea(content.x, content.y)) continue;
      const DisplayObject* reached = firstReached(runtime, content, listening);
      if (!reached) continue;
      // A group that does not listen is reached through any of its members.
      if (reached == &object || (!listening && inside(*reached, object))) return content;
    }
  }
  return std::nullopt;
}

std::optional<Rect> screenBox(const DisplayObject& object) {
  std::vector<const DisplayObject*> members;
  leaves(object, members);
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (const DisplayObject* leaf : members) {
    const double w = leaf->width(), h = leaf->height();
    Rect box{-leaf->anchorX() * w, -leaf->anchorY() * h, w, h};
    if (const auto* text = dynamic_cast<const Text*>(leaf)) {
      const Rect& ink = text->inkBox();
      box = {box.x + ink.x, box.y + ink.y, ink.w, ink.h};
    }
    if (box.w <= 0 || box.h <= 0) continue;
    for (const Point corner : {Point{box.x, box.y}, Point{box.x + box.w, box.y},
                               Point{box.x, box.y + box.h}, Point{box.x + box.w, box.y + box.h}}) {
      const Point p = leaf->localToContent(corner);
      left = any ? std::min(left, p.x) : p.x;
      right = any ? std::max(right, p.x) : p.x;
      top = any ? std::min(top, p.y) : p.y;
      bottom = any ? std::max(bottom, p.y) : p.y;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return Rect{left, top, right - left, bottom - top};
}

std::string describeBounds(const std::string& name, const Rect& box) {
  return "bounds " + name + ' ' + oneDecimal(box.x) + ' ' + oneDecimal(box.y) + ' ' +
         oneDecimal(box.x + box.w) + ' ' + oneDecimal(box.y + box.h);
}

std::vector<const DisplayObject*> shownObjects(Runtime& runtime, std::string_view prefix) {
  std::vector<const DisplayObject*> out;
  collect(runtime.overlay(), prefix, out, true);
  collect(runtime.stage(), prefix, out, true);
  return out;
}

std::vector<ObjectPlace> touchableObjects(Runtime& runtime, std::string_view prefix) {
  std::vector<ObjectPlace> out;
  for (const DisplayObject* object : shownObjects(runtime, prefix)) {
    out.push_back({object->name, object->localToContent({0, 0}), touchPoint(runtime, *object)});
  }
  return out;
}

std::string describePlace(const ObjectPlace& place) {
  std::string line = "object " + place.name + ' ' + oneDecimal(place.anchor.x) + ' ' +
                     oneDecimal(place.anchor.y) + ' ';
  if (place.touch) {
    line += oneDecimal(place.touch->x) + ' ' + oneDecimal(place.touch->y);
  } else {
    line += "- -";
  }
  return line;
}

}  // namespace quindle::platform

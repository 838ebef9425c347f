/*
 * Keeps a tree of positioned objects, with lazily computed transforms, touch delivery and hit
 * testing. Setters of position, scale and rotation only mark matrices stale; worldTransform
 * rebuilds them on demand, asking the parents first. Moving an object between groups goes through
 * detach and insert, which also mark its subtree stale. Removal is one-way: the removed flag
 * spreads down the tree and is not reset. objectsAt walks down from a root, combining those
 * transforms with hitsLocal to find what lies under a point.
 */
#include "platform/tree/display.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quindle::platform {

DisplayObject::~DisplayObject() = default;

void DisplayObject::setPosition(double x, double y) {
  x_ = x;
  y_ = y;
  localDirty_ = true;
  markWorldDirty();
}

void DisplayObject::setScale(double sx, double sy) {
  xScale_ = sx;
  yScale_ = sy;
  localDirty_ = true;
  markWorldDirty();
}

void DisplayObject::setRotation(double degrees) {
  rotation_ = degrees;
  localDirty_ = true;
  markWorldDirty();
}

// No matrix goes stale here: the anchor enters through localBox, not through the transforms.
void DisplayObject::setAnchor(double ax, double ay) {
  anchorX_ = ax;
  anchorY_ = ay;
}

void DisplayObject::setAlpha(double a) { alpha_ = std::clamp(a, 0.0, 1.0); }

// A clean object has clean ancestors, so a dirty one has dirty descendants: the walk stops there.
void DisplayObject::markWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  inverseDirty_ = true;
  if (auto* group = dynamic_cast<Group*>(this)) {
    for (const auto& c : group->children_) c->markWorldDirty();
  }
}

const Affine& DisplayObject::localTransform() const {
  if (localDirty_) {
    // Applied right to left: scale, then turn, then move, so the position itself is neither scaled
    // nor turned.
    local_ = Affine::translation(x_, y_) * Affine::rotationDegrees(rotation_) *
             Affine::scaling(xScale_, yScale_);
    localDirty_ = false;
  }
  return local_;
}

const Affine& DisplayObject::worldTransform() const {
  if (worldDirty_) {
    // The recursion cleans the ancestors before this object, which keeps the rule that
    // markWorldDirty relies on to stop early.
    world_ = parent_ ? parent_->worldTransform() * localTransform() : localTransform();
    worldDirty_ = false;
    inverseDirty_ = true;
  }
  return world_;
}

Point DisplayObject::contentToLocal(Point content) const {
  // Must come before the test of inverseDirty_, which this call sets when it rebuilds the matrix.
  const Affine& world = worldTransform();
  if (inverseDirty_) {
    inverse_ = world.inverse();
    inverseDirty_ = false;
  }
  return inverse_.apply(content);
}

Point DisplayObject::localToContent(Point local) const { return worldTransform().apply(local); }

namespace {
std::uint64_t deliveringTouch = 0;
}  // namespace

std::uint64_t touchBeingDelivered() { return deliveringTouch; }
void setTouchBeingDelivered(std::uint64_t serial) { deliveringTouch = serial; }

ListenerId DisplayObject::addTouchListener(TouchHandler handler) {
  // Listener ids start at 1, so 0 never matches a listener in a later removal.
  if (removed_) return 0;
  // Tagged with the touch under delivery, if any: it hears only later ones.
  return touch_.add(std::move(handler), deliveringTouch);
}

bool DisplayObject::deliverTouch(TouchEvent event) {
  event.target = this;
  const std::uint64_t serial = event.serial;
  // A listener added during touch 5 carries tag 5: 5 < 5 refuses it the rest of that touch, and
  // touch 6 reaches it. One added between deliveries has tag 0 and hears every numbered touch.
  return touch_.deliverIf(
      [serial](std::uint64_t addedDuring) { return serial == 0 || addedDuring < serial; }, event);
}

VisitRef visitOf(const DisplayObject& object) {
  for (const DisplayObject* o = &object; o; o = o->parent()) {
    if (auto visit = o->visit()) return visit;
  }
  return nullptr;
}

Rect DisplayObject::localBox() const {
  // A 100 by 40 object anchored at 0.5, 0.5 gets the box {-50, -20, 100, 40}.
  const double w = width(), h = height();
  return {-anchorX_ * w, -anchorY_ * h, w, h};
}

bool DisplayObject::hitsLocal(Point local) const {
  const Rect box = localBox();
  return local.x >= box.x && local.y >= box.y && local.x <= box.x + box.w &&
         local.y <= box.y + box.h;
}

void DisplayObject::removeSelf() {
  if (removed_) return;
  // Keeps the object alive until this call ends: it may be removing itself from its own handler.
  auto self = weak_from_this().lock();
  markRemoved();
  if (parent_) parent_->detach(*this);
}

void DisplayObject::markRemoved() {
  removed_ = true;
  touch_.clear();
}

void DisplayObject::toFront() {
  if (parent_) parent_->raise(*this);
}

Group::~Group() {
  for (const auto& c : children_) {
    // The parent link is a raw pointer: a child that outlives its group would otherwise follow it
    // into freed memory.
    c->parent_ = nullptr;
    // Handles that scene code still holds now point at objects gone with their group.
    c->markRemoved();
  }
}

void Group::markRemoved() {
  DisplayObject::markRemoved();
  for (const auto& c : children_) c->markRemoved();
}

void Group::insert(const DisplayRef& child) {
  if (!child || child.get() == this || child->removed() || removed()) return;
  for (const Group* g = this; g; g = g->parent_) {
    if (g == child.get()) return;  // a group cannot go inside itself
  }
  // Already a member: only the order changes, so no transform goes stale.
  if (child->parent_ == this) {
    raise(*child);
    return;
  }
  // The argument may refer to an element of the old parent's children_, which detach erases; the
  // copy still names the right object and keeps it alive.
  auto keep = child;
  if (child->parent_) child->parent_->detach(*child);
  children_.push_back(keep);
  keep->parent_ = this;
  keep->markWorldDirty();
}

void Group::detach(DisplayObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const DisplayRef& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  // The list may hold the last reference, and the child is still written to after the erase.
  auto keep = *it;
  children_.erase(it);
  keep->parent_ = nullptr;
  keep->markWorldDirty();
}

void Group::raise(DisplayObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const DisplayRef& c) { return c.get() == &child; });
  // Moves the child to the end and keeps the others in order: raising B in A B C D gives A C D B.
  if (it != children_.end()) std::rotate(it, it + 1, children_.end());
}

Rect Group::childBounds() const {
  // The bounds start inside out, so the first corner sets all four; if they stay so, nothing was
  // measured and the result is an empty rectangle.
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  for (const auto& c : children_) {
    Rect box;
    if (auto* g = dynamic_cast<const Group*>(c.get())) {
      if (g->children_.empty()) continue;
      box = g->childBounds();
    } else {
      box = c->localBox();
    }
    const Affine& m = c->localTransform();
    // All four corners are needed, as rotation can make any of them the extreme one: a 100 by 20
    // box turned 90 degrees measures 20 by 100.
    for (const Point corner : {Point{box.x, box.y}, Point{box.x + box.w, box.y},
                               Point{box.x, box.y + box.h}, Point{box.x + box.w, box.y + box.h}}) {
      const Point p = m.apply(corner);
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  if (minX > maxX) return {};
  return {minX, minY, maxX - minX, maxY - minY};
}

double Group::width() const { return childBounds().w; }
double Group::height() const { return childBounds().h; }

Image::Image(double width, double height) : width_(width), height_(height) {
  frame_.placement = {0, 0, width, height};
}

void Image::setSize(double width, double height) {
  // What is drawn keeps its place in the box, stretched with it.
  Rect& place = frame_.placement;
  // Widening a 100 by 50 box to 200 by 50 turns a placement {10, 5, 80, 40} into {20, 5, 160, 40}.
  // A box without area gives no ratio, so the placement then fills the new box.
  const double sx = width_ > 0 ? width / width_ : 0, sy = height_ > 0 ? height / height_ : 0;
  if (width_ > 0 && height_ > 0) {
    place = {place.x * sx, place.y * sy, place.w * sx, place.h * sy};
  } else {
    place = {0, 0, width, height};
  }
  width_ = width;
  height_ = height;
}

void Image::setTexture(TextureRef texture) {
  frame_.source = texture ? Rect{0, 0, static_cast<double>(texture->width()),
                                 static_cast<double>(texture->height())}
                          : Rect{};
  frame_.placement = {0, 0, width_, height_};
  frame_.texture = std::move(texture);
}

bool Image::hitsLocal(Point local) const {
  if (!DisplayObject::hitsLocal(local)) return false;
  const auto& tex = frame_.texture;
  if (!tex || !tex->hasShape()) return true;
  const Rect box = localBox();
  const Rect& place = frame_.placement;
  if (place.w <= 0 || place.h <= 0) return false;
  // Position as a fraction of the placement, 0 to 1 across the drawn part, which the source
  // rectangle then turns into texels.
  const double u = (local.x - box.x - place.x) / place.w;
  const double v = (local.y - box.y - place.y) / place.h;
  if (u < 0 || v < 0 || u > 1 || v > 1) return false;
  // The box's far edges count as on it: its last texels answer for them. The far edge of a
  // placement trimmed short of the box is already outside the shape.
  const bool toRight = place.x + place.w >= width_ - 1e-9;
  const bool toBottom = place.y + place.h >= height_ - 1e-9;
  if ((u >= 1 && !toRight) || (v >= 1 && !toBottom)) return false;
  // A point on a texel's edge belongs to the texel after it, whatever the division rounds to.
  const double tx = frame_.source.x + u * frame_.source.w + 1e-9;
  // With a source 16 texels wide from 0, u = 1 gives 16, which is capped at 15.5 and floored to
  // 15, the last texel.
  const double ty = frame_.source.y + v * frame_.source.h + 1e-9;
  return tex->shapeCovers(
      static_cast<int>(std::floor(std::min(tx, frame_.source.x + frame_.source.w - 0.5))),
      static_cast<int>(std::floor(std::min(ty, frame_.source.y + frame_.source.h - 0.5))));
}

namespace {

// Whether anything in `object` lies under the point; appends what does, topmost first.
bool collect(const DisplayObject& object, Point content, std::vector<DisplayRef>& out) {
  if (!object.visible() || object.alpha() <= 0 || object.removed()) return false;
  bool hit = false;
  if (const auto* group = dynamic_cast<const Group*>(&object)) {
    const auto& children = group->children();
    // Later children lie on top, so walking backwards lists the topmost first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      // collect stands left of the ||, so siblings beneath a hit are still visited; the other way
      // round they would be skipped.
      hit = collect(**it, content, out) || hit;
    }
  } else {
    // A scale of 0 flattens the object to no area and leaves its matrix without an inverse.
    hit = object.worldTransform().determinant() != 0 &&
          object.hitsLocal(object.contentToLocal(content));
  }
  // Comes after the children, so a group follows its hit members. Whatever is hit, the root
  // included, must be owned by a shared_ptr, or shared_from_this throws.
  if (hit) out.push_back(std::const_pointer_cast<DisplayObject>(object.shared_from_this()));
  return hit;
}

}  // namespace

std::vector<DisplayRef> objectsAt(const Group& root, Point content) {
  std::vector<DisplayRef> out;
  collect(root, content, out);
  return out;
}

}  // namespace quindle::platform

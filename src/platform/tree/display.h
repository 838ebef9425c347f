#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/texture.h"
#include "platform/tree/listeners.h"
#include "platform/tree/transform.h"
#include "platform/tree/visit.h"

namespace quindle::platform {

class DisplayObject;
class Group;

enum class TouchPhase { began, moved, ended, cancelled };

// Positions in content units.
struct TouchEvent {
  TouchPhase phase = TouchPhase::began;
  double x = 0, y = 0;
  double xStart = 0, yStart = 0;
  double timeMs = 0;
  long long id = 0;
  // Counts touches from 1; 0 for an event made by hand, which every listener hears.
  std::uint64_t serial = 0;
  // The object whose handler runs: for a handler on a group, the group. Valid during the call.
  DisplayObject* target = nullptr;
};

// Returns true when it handled the touch, which then reaches nothing beneath.
using TouchHandler = std::function<bool(const TouchEvent&)>;

// Multiplies the texture's colours; 1, 1, 1 leaves them as drawn.
struct Tint {
  double r = 1, g = 1, b = 1;
  friend bool operator==(const Tint&, const Tint&) = default;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A node of the display list. Groups own their children; scene code keeps shared handles and
// timers, transitions and focus keep weak ones, so nothing can dangle.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject();

  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double x) { setPosition(x, y_); }
  void setY(double y) { setPosition(x_, y); }
  void setPosition(double x, double y);

  double xScale() const { return xScale_; }
  double yScale() const { return yScale_; }
  void setScale(double s) { setScale(s, s); }
  void setScale(double sx, double sy);

  // Degrees, clockwise on screen (y grows downwards).
  double rotation() const { return rotation_; }
  void setRotation(double degrees);

  // Fractions of the width and height; the position is the anchor's, and scaling and
  // rotation are about it. Groups have no size: their origin is their anchor.
  double anchorX() const { return anchorX_; }
  double anchorY() const { return anchorY_; }
  void setAnchor(double ax, double ay);

  double alpha() const { return alpha_; }
  void setAlpha(double a);
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  const Tint& tint() const { return tint_; }
  void setTint(double r, double g, double b) { tint_ = {r, g, b}; }

  // Unscaled content size.
  virtual double width() const { return 0; }
  virtual double height() const { return 0; }

  Group* parent() const { return parent_; }
  // Detaches the object and drops its listeners, and those of everything inside it. For good:
  // its timers and transitions do nothing from now on.
  void removeSelf();
  bool removed() const { return removed_; }
  // Raises it to the top of its group.
  void toFront();

  // Parent's units from the object's own.
  const Affine& localTransform() const;
  // Content units from the object's own.
  const Affine& worldTransform() const;
  Point contentToLocal(Point content) const;
  Point localToContent(Point local) const;

  // A listener added while a touch is being delivered first hears the next touch.
  ListenerId addTouchListener(TouchHandler handler);
  void removeTouchListener(ListenerId id) { touch_.remove(id); }
  bool hasTouchListeners() const { return !touch_.empty(); }
  // Delivers to this object's handlers with itself as target.
  bool deliverTouch(TouchEvent event);

  // Whether a point in the object's own units lies on it (its box, limited by its shape).
  virtual bool hitsLocal(Point local) const;

  // The visit that made it through the runtime; none for objects made otherwise.
  VisitRef visit() const { return visit_.lock(); }
  void setVisit(const VisitRef& visit) { visit_ = visit; }

  // What the script's `objects` and `bounds` list the object by, and what messages call it;
  // nothing the game does depends on it.
  std::string name;

 protected:
  // The object's box in its own units, anchor at the origin.
  Rect localBox() const;
  virtual void markRemoved();

 private:
  friend class Group;
  void markWorldDirty();

  Group* parent_ = nullptr;
  double x_ = 0, y_ = 0;
  double xScale_ = 1, yScale_ = 1;
  double rotation_ = 0;
  double anchorX_ = 0.5, anchorY_ = 0.5;
  double alpha_ = 1;
  bool visible_ = true;
  bool removed_ = false;
  Tint tint_;
  ListenerList<const TouchEvent&> touch_;
  std::weak_ptr<Visit> visit_;

  mutable Affine local_, world_, inverse_;
  mutable bool localDirty_ = true, worldDirty_ = true, inverseDirty_ = true;
};

using DisplayRef = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  Group() = default;
  ~Group() override;

  // Puts the child on top of this group, taking it from wherever it was; its own position,
  // scale and rotation stay as they are. A removed object is not taken back.
  void insert(const DisplayRef& child);
  std::size_t numChildren() const { return children_.size(); }
  const DisplayRef& child(std::size_t i) const { return children_[i]; }
  const std::vector<DisplayRef>& children() const { return children_; }

  // Bounds of the children in the group's units.
  double width() const override;
  double height() const override;
  bool hitsLocal(Point) const override { return false; }

  // Drawn as one picture: its members at their own strength onto black, and that picture laid
  // at the group's alpha, as a whole scene fades, rather than each member faded over the
  // others.
  void setFlattened(bool flattened) { flattened_ = flattened; }
  bool flattened() const { return flattened_; }

 protected:
  void markRemoved() override;

 private:
  friend class DisplayObject;
  void detach(DisplayObject& child);
  void raise(DisplayObject& child);
  Rect childBounds() const;

  std::vector<DisplayRef> children_;
  bool flattened_ = false;
};

// What an image draws: a rectangle of a texture, put at a rectangle of the image's box
// (in unscaled units from the box's top-left corner). Parts of the source rectangle that lie
// outside the texture draw nothing.
struct ImageFrame {
  TextureRef texture;
  Rect source;
  Rect placement;
};

class Image : public DisplayObject {
 public:
  Image(double width, double height);

  double width() const override { return width_; }
  double height() const override { return height_; }
  // What is drawn and what is touched alike: the frame's placement is stretched with the box.
  void setSize(double width, double height);

  const ImageFrame& frame() const { return frame_; }
  void setFrame(ImageFrame frame) { frame_ = std::move(frame); }
  // The whole texture over the whole box.
  void setTexture(TextureRef texture);

  bool hitsLocal(Point local) const override;

 private:
  double width_;
  double height_;
  ImageFrame frame_;
};

// The touch whose phase is being delivered right now, 0 between deliveries; kept by the touch
// dispatcher, so that listeners added during a delivery can wait for the next touch.
std::uint64_t touchBeingDelivered();
void setTouchBeingDelivered(std::uint64_t serial);

// Objects under a content point that can take touches, topmost first. A group follows its
// hit members, once. Hidden objects, objects at alpha 0 and everything in them are skipped.
std::vector<DisplayRef> objectsAt(const Group& root, Point content);

}  // namespace quindle::platform

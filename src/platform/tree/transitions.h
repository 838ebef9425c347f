#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tree/display.h"

namespace quindle::platform {

using TransitionId = std::uint64_t;

// How a transition's share of the way grows with its share of the time (both 0 to 1).
using Easing = double (*)(double);

namespace easing {
double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double inOutSine(double t);
// Past the end and back, as a thing that pops into place.
double outBack(double t);
}  // namespace easing

// Target values; the ones left empty do not change. Linear in time unless eased.
struct TransitionSpec {
  double timeMs = 500;
  double delayMs = 0;
  std::optional<double> alpha = {};
  std::optional<double> rotation = {};
  std::optional<double> x = {}, y = {};
  std::optional<double> xScale = {}, yScale = {};
  std::function<void()> onComplete = {};
  Easing easing = easing::linear;
};

class Transitions {
 public:
  // The start values are taken when the delay has passed.
  // A tag names whom the transition belongs to (a visit), so all of theirs can go at once.
  TransitionId start(const std::shared_ptr<DisplayObject>& object, double nowMs,
                     TransitionSpec spec, std::uint64_t tag = 0);
  // A cancelled transition stops where it is and does not complete.
  void cancel(TransitionId id);
  void cancelTagged(std::uint64_t tag);
  void cancelAllOf(const DisplayObject& object);
  // Moves every running transition to nowMs; one whose object was removed ends quietly.
  void update(double nowMs);
  std::size_t running() const { return items_.size(); }

 private:
  struct Values {
    double alpha, rotation, x, y, xScale, yScale;
  };
  struct Item {
    TransitionId id;
    std::weak_ptr<DisplayObject> object;
    double startMs;
    TransitionSpec spec;
    std::optional<Values> from;
    std::uint64_t tag = 0;
    bool cancelled = false;
  };

  std::vector<Item> items_;
  TransitionId lastId_ = 0;
};

}  // namespace quindle::platform

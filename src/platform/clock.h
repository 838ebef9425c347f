#pragma once

namespace quindle::platform {

// Milliseconds since the clock's own start.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;
};

class WallClock final : public Clock {
 public:
  WallClock();
  double nowMs() const override;

 private:
  unsigned long long start_;
};

// Moves only when told: the headless host and the tests run on it.
class VirtualClock final : public Clock {
 public:
  double nowMs() const override { return now_; }
  void set(double ms) { now_ = ms; }
  void advance(double ms) { now_ += ms; }

 private:
  double now_ = 0;
};

}  // namespace quindle::platform

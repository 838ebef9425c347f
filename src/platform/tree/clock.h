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

// Frame deadlines for the real game: sleep until the next one; after a stall, start afresh
// from now instead of rushing frames to catch up.
class FramePacer {
 public:
  FramePacer(double startMs, double frameMs) : deadline_(startMs), frameMs_(frameMs) {}
  // Called after a frame's work: how long to sleep before the next frame.
  double sleepAfterFrame(double nowMs);

 private:
  double deadline_;
  double frameMs_;
};

}  // namespace quindle::platform

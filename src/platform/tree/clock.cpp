/*
 * Turns SDL's performance counter into milliseconds and paces frames against a running deadline.
 */
#include "platform/tree/clock.h"

#include <SDL.h>

namespace quindle::platform {

WallClock::WallClock() : start_(SDL_GetPerformanceCounter()) {}

double WallClock::nowMs() const {
  const auto ticks = SDL_GetPerformanceCounter() - start_;
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

double FramePacer::sleepAfterFrame(double nowMs) {
  deadline_ += frameMs_;
  if (nowMs >= deadline_) {
    // With 10 ms frames and the deadline now 20, time 13 sleeps 7; time 25 sleeps 0 and makes the
    // next deadline 35.
    deadline_ = nowMs;
    return 0;
  }
  return deadline_ - nowMs;
}

}  // namespace quindle::platform

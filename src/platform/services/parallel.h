#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace quindle::platform {

// Work handed out by index to a few worker threads, begun when made. The thread that waits for
// it takes its share too. Each index is worked
// once; the work may touch only what belongs to its index, and must not call SDL's renderer.
class ParallelWork {
 public:
  ParallelWork(std::size_t count, std::function<void(std::size_t)> work);
  // Waits, as the work may refer to its owner's things.
  ~ParallelWork();
  ParallelWork(const ParallelWork&) = delete;
  ParallelWork& operator=(const ParallelWork&) = delete;

  // Works along, then returns once every index is done.
  void wait();
  // Works one index that nobody has begun, on this thread; false when every one has begun.
  bool workOne();
  // Every index is done, without waiting.
  bool finished() const { return done_ == count_; }

 private:
  void run();

  std::size_t count_;
  std::function<void(std::size_t)> work_;
  std::atomic<std::size_t> next_{0}, done_{0};
  std::vector<std::thread> workers_;
};

// Each of [0, count) worked in parallel; returns when all are done.
void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace quindle::platform

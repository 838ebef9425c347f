#include "platform/services/parallel.h"

#include <algorithm>

namespace quindle::platform {

namespace {

// The game shares the machine: a few helpers are plenty for a scene's files.
constexpr unsigned kMostWorkers = 7;

}  // namespace

ParallelWork::ParallelWork(std::size_t count, std::function<void(std::size_t)> work)
    : count_(count), work_(std::move(work)) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // At least one, so that work nobody waits for yet goes on.
  const std::size_t helpers =
      std::min<std::size_t>({count_, std::max(cores - 1, 1u), kMostWorkers});
  workers_.reserve(helpers);
  for (std::size_t i = 0; i < helpers; ++i) workers_.emplace_back([this] { run(); });
}

ParallelWork::~ParallelWork() { wait(); }

void ParallelWork::run() {
  while (workOne()) {
  }
}

bool ParallelWork::workOne() {
  const std::size_t i = next_++;
  if (i >= count_) return false;
  work_(i);
  ++done_;
  return true;
}

void ParallelWork::wait() {
  run();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  if (count == 0) return;
  ParallelWork parallel(count, work);
  parallel.wait();
}

}  // namespace quindle::platform

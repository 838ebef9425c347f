#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace quindle::platform {

class Runtime;

// Numbers drawn from a seed give the same sequence on every platform and standard library:
// the standard's distributions are not fixed across libraries, so the mapping here is ours.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

  void seed(std::uint32_t seed) { engine_.seed(seed); }
  // The current time in whole seconds, or the fixed seed where one is set.
  void seedFromClock();
  // From now on every seeding from the clock takes this seed instead (--seed N); none puts the
  // clock back.
  void setClockSeed(std::optional<std::uint32_t> seed) { clockSeed_ = seed; }

  // A whole number from 1 to n.
  int wholeNumber(int n) { return wholeNumber(1, n); }
  // A whole number from m to n, both included; reversed bounds are read the other way round.
  int wholeNumber(int m, int n);
  // A real number in [0, 1).
  double real();

 private:
  std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }
  std::mt19937 engine_;
  std::optional<std::uint32_t> clockSeed_;
};

// The one source the game on this runtime draws from.
Random& randomSource(Runtime& runtime);

}  // namespace quindle::platform

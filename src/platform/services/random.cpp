#include "platform/services/random.h"

#include <chrono>
#include <utility>

#include "platform/runtime.h"

namespace quindle::platform {

// Whole seconds, so two seedings within one second give the same numbers.
void Random::seedFromClock() {
  if (clockSeed_) {
    seed(*clockSeed_);
    return;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  seed(static_cast<std::uint32_t>(seconds.count()));
}

int Random::wholeNumber(int m, int n) {
  if (m > n) std::swap(m, n);
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(n) - m) + 1;
  constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
  std::uint64_t draw = next();
  if (span < kOutputs) {
    // Draws past the last whole multiple of the span would favour the low numbers.
    const std::uint64_t limit = kOutputs - kOutputs % span;
    while (draw >= limit) draw = next();
    draw %= span;
  }
  return static_cast<int>(static_cast<std::int64_t>(m) + static_cast<std::int64_t>(draw));
}

double Random::real() {
  // 53 random bits, the full precision of a double.
  const double high = next() >> 5;
  const double low = next() >> 6;
  return (high * 67108864.0 + low) / 9007199254740992.0;
}

Random& randomSource(Runtime& runtime) { return runtime.service<Random>(); }

}  // namespace quindle::platform

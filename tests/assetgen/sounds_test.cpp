/*
 * Synthesises each game sound in memory and checks its set of names, its level and its
 * repeatability, without reading any audio file. The measuring helper walks the samples once for
 * peak, mean and loudest stretch, then looks at both ends for clicks. The level test applies fixed
 * limits to each sound and afterwards compares the loudest with the quietest, so one changed sound
 * can fail the test for the whole set.
 */
#include "sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace assetgen {
namespace {

struct Measured {
  double seconds = 0;
  double peak = 0;
  double loudest = 0;  // the highest RMS over 50 ms
  double mean = 0;
  double firstSample = 0;
  double lastSample = 0;
  double endLevel = 0;  // the largest sample in the first and last quarter millisecond
};

Measured measure(const std::vector<float>& s, int rate) {
  Measured m;
  m.seconds = static_cast<double>(s.size()) / rate;
  // An empty sound keeps zeros in the other fields; going on would divide by zero and call front()
  // on nothing.
  if (s.empty()) return m;
  const std::size_t window = static_cast<std::size_t>(0.05 * rate);
  double sum = 0;
  double total = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    m.peak = std::max(m.peak, static_cast<double>(std::abs(s[i])));
    total += s[i];
    sum += static_cast<double>(s[i]) * s[i];
    // Keeps sum as the energy of the last 50 ms by dropping the sample that leaves the window,
    // 2205 samples back at 44100 Hz.
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    // Repeated subtraction can round sum to just below zero, and the square root would then be
    // NaN. The divisor is the full window even while it is still filling.
    m.loudest = std::max(m.loudest, std::sqrt(std::max(0.0, sum) / static_cast<double>(window)));
  }
  m.mean = total / static_cast<double>(s.size());
  m.firstSample = s.front();
  m.lastSample = s.back();
  // At 44100 Hz this is 11 samples at each end.
  const std::size_t edge = static_cast<std::size_t>(0.00025 * rate);
  for (std::size_t i = 0; i < edge && i < s.size(); ++i) {
    m.endLevel = std::max({m.endLevel, static_cast<double>(std::abs(s[i])),
                           static_cast<double>(std::abs(s[s.size() - 1 - i]))});
  }
  return m;
}

TEST(SoundsTest, EverySoundTheGamePlaysIsMade) {
  std::set<std::string> names;
  for (const SoundAsset& sound : soundAssets()) names.insert(sound.name);
  EXPECT_EQ(names, (std::set<std::string>{"chime.wav", "applause.wav", "boing2.wav", "return1.wav",
                                          "button.wav", "pop.wav", "splashblink.wav"}));
}

// Short, audible, unclipped, centred on zero, silent at both ends, and all about as loud.
TEST(SoundsTest, SoundsAreShortCleanAndEvenlyLoud) {
  double quietest = 1;
  double loudest = 0;
  for (const SoundAsset& sound : soundAssets()) {
    SCOPED_TRACE(sound.name);
    const Measured m = measure(sound.synth(sound.sampleRate), sound.sampleRate);
    std::printf("%-16s %.3f s  peak %.3f  loudest 50 ms RMS %.3f\n", sound.name.c_str(), m.seconds,
                m.peak, m.loudest);
    EXPECT_GT(m.seconds, 0.03);
    EXPECT_LE(m.seconds, 2.5);
    EXPECT_LT(m.peak, 0.95);
    EXPECT_GT(m.loudest, 0.05);
    EXPECT_LT(std::abs(m.mean), 0.01);
    EXPECT_LT(std::abs(m.firstSample), 1e-3);
    EXPECT_LT(std::abs(m.lastSample), 1e-3);
    // A sound that starts or stops at full swing clicks.
    EXPECT_LT(m.endLevel, 0.1 * m.peak);
    quietest = std::min(quietest, m.loudest);
    loudest = std::max(loudest, m.loudest);
  }
  // Compares the loudest 50 ms of each sound, not the peaks; a factor of 2 is about 6 dB.
  EXPECT_LT(loudest / quietest, 2.0);
}

TEST(SoundsTest, SynthesisIsRepeatable) {
  for (const SoundAsset& sound : soundAssets()) {
    EXPECT_EQ(sound.synth(sound.sampleRate), sound.synth(sound.sampleRate)) << sound.name;
  }
}

}  // namespace
}  // namespace assetgen

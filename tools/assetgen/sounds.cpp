#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// White noise from a fixed seed, the same on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }
  double between(double low, double high) { return low + (high - low) * (next() + 1.0) / 2.0; }

 private:
  std::uint32_t state_;
};

// A band-pass resonator (constant peak gain).
class BandPass {
 public:
  BandPass(double centre, double q, int rate) { tune(centre, q, rate); }
  void tune(double centre, double q, int rate) {
    const double w = 2 * kPi * centre / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  double step(double x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

std::vector<float> silence(double seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

double attack(double t, double seconds) {
  return t >= seconds ? 1.0 : std::sin(0.5 * kPi * t / seconds);
}

// Raised-cosine ends so nothing clicks, then one loudness for every sound: the loudest 50 ms
// is brought to the same level, and the peak is kept clear of clipping.
std::vector<float> finish(std::vector<float> s, int rate) {
  const std::size_t fadeIn = static_cast<std::size_t>(0.002 * rate);
  const std::size_t fadeOut = static_cast<std::size_t>(0.012 * rate);
  for (std::size_t i = 0; i < fadeIn && i < s.size(); ++i) {
    s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeIn));
  }
  for (std::size_t i = 0; i < fadeOut && i < s.size(); ++i) {
    s[s.size() - 1 - i] *=
        static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fadeOut));
  }
  const std::size_t window = static_cast<std::size_t>(0.05 * rate);
  double loudest = 0;
  double sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / static_cast<double>(window)));
  }
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  if (loudest <= 0 || peak <= 0) return s;
  constexpr double kLoudness = 0.2;
  constexpr double kPeak = 0.89;
  const double gain = std::min(kLoudness / loudest, kPeak / peak);
  for (float& x : s) x = static_cast<float>(x * gain);
  return s;
}

// A bright two-note bell: a third up, the second note just after the first.
std::vector<float> chime(int rate) {
  std::vector<float> s = silence(1.1, rate);
  struct Note {
    double start, pitch, level;
  };
  struct Partial {
    double ratio, level, decay;
  };
  constexpr Partial kBell[] = {
      {1.0, 1.0, 0.45}, {2.0, 0.45, 0.28}, {3.0, 0.18, 0.16}, {4.16, 0.1, 0.09}};
  for (Note n : {Note{0.0, 1318.5, 0.8}, Note{0.085, 1661.2, 1.0}}) {
    for (std::size_t i = static_cast<std::size_t>(n.start * rate); i < s.size(); ++i) {
      const double t = static_cast<double>(i) / rate - n.start;
      double v = 0;
      for (Partial p : kBell)
        v += p.level * std::exp(-t / p.decay) * std::sin(2 * kPi * n.pitch * p.ratio * t);
      s[i] += static_cast<float>(n.level * attack(t, 0.002) * v);
    }
  }
  return finish(std::move(s), rate);
}

// Warm applause: many short claps of band-passed noise, swelling in and dying away.
std::vector<float> applause(int rate) {
  constexpr double kLength = 2.2;
  std::vector<float> s = silence(kLength, rate);
  Noise random(20240401u);
  double t = 0;
  while (t < kLength - 0.25) {
    // Claps come thick in the middle and thin out towards the end.
    const double density = 12 + 48 * std::min(1.0, t / 0.25) * std::max(0.0, 1.0 - (t - 0.3) / 1.7);
    t += random.between(0.3, 1.7) / std::max(density, 8.0);
    const double level = random.between(0.4, 1.0) * std::min(1.0, (kLength - 0.2 - t) / 1.2);
    if (level <= 0) break;
    BandPass body(random.between(800, 2200), random.between(1.2, 2.2), rate);
    const double decay = random.between(0.006, 0.016);
    const std::size_t start = static_cast<std::size_t>(t * rate);
    const std::size_t length = static_cast<std::size_t>(decay * 7 * rate);
    for (std::size_t k = 0; k < length && start + k < s.size(); ++k) {
      const double u = static_cast<double>(k) / rate;
      s[start + k] += static_cast<float>(level * attack(u, 0.0006) * std::exp(-u / decay) *
                                         body.step(random.next()));
    }
  }
  // A soft low bed of many far-away hands under the near ones.
  BandPass bed(500, 0.7, rate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double u = static_cast<double>(i) / rate;
    const double swell = std::min(1.0, u / 0.3) * std::max(0.0, 1.0 - u / kLength);
    s[i] += static_cast<float>(0.12 * swell * bed.step(random.next()));
  }
  return finish(std::move(s), rate);
}

// Calls `sample` with the time of every sample in turn and finishes the sound.
template <typename Sample>
std::vector<float> synthesise(int rate, double seconds, Sample sample) {
  std::vector<float> s = silence(seconds, rate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<float>(sample(static_cast<double>(i) / rate));
  }
  return finish(std::move(s), rate);
}

// The running phase of a tone whose pitch moves.
class Oscillator {
 public:
  explicit Oscillator(int rate) : rate_(rate) {}
  double advance(double pitch) { return phase_ += 2 * kPi * pitch / rate_; }

 private:
  int rate_;
  double phase_ = 0;
};

// A spring: the pitch jumps up and wobbles, the wobble dying away.
std::vector<float> boing(int rate) {
  return synthesise(rate, 0.5, [tone = Oscillator(rate)](double t) mutable {
    const double base = 170 + 150 * (1 - std::exp(-t / 0.04));
    const double phase =
        tone.advance(base * (1 + 0.22 * std::exp(-t / 0.2) * std::sin(2 * kPi * 13 * t)));
    const double twang = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    return attack(t, 0.004) * std::exp(-t / 0.16) * twang;
  });
}

// A gentle swoosh falling away, with a soft gliding tone inside it.
std::vector<float> swoosh(int rate) {
  constexpr double kLength = 0.42;
  return synthesise(rate, kLength,
                    [rate, random = Noise(777u), air = BandPass(2400, 1.4, rate),
                     tone = Oscillator(rate)](double t) mutable {
                      const double u = t / kLength;
                      air.tune(2400 * std::pow(0.2, u), 1.4, rate);
                      const double shape = std::sin(kPi * std::pow(u, 0.7));
                      const double glide = std::sin(tone.advance(700 * std::pow(0.5, u)));
                      return shape * shape * (air.step(random.next()) + 0.25 * glide);
                    });
}

// A soft woody tick.
std::vector<float> tick(int rate) {
  return synthesise(rate, 0.08,
                    [random = Noise(31u), knock = BandPass(1800, 3.0, rate)](double t) mutable {
                      const double body = std::exp(-t / 0.009) * std::sin(2 * kPi * 1250 * t) +
                                          0.5 * std::exp(-t / 0.016) * std::sin(2 * kPi * 620 * t);
                      const double click = std::exp(-t / 0.0015) * knock.step(random.next());
                      return attack(t, 0.0008) * (body + 0.6 * click);
                    });
}

// A round little pop: a quick downward blip.
std::vector<float> pop(int rate) {
  return synthesise(rate, 0.16, [tone = Oscillator(rate)](double t) mutable {
    const double phase = tone.advance(260 + 900 * std::exp(-t / 0.012));
    return attack(t, 0.001) * std::exp(-t / 0.035) * std::sin(phase);
  });
}

// A cute plink for a blink: a tiny upward glide into a short bell.
std::vector<float> plink(int rate) {
  return synthesise(rate, 0.4, [tone = Oscillator(rate)](double t) mutable {
    const double phase = tone.advance(1760 - 420 * std::exp(-t / 0.015));
    const double bell = std::sin(phase) + 0.35 * std::exp(-t / 0.05) * std::sin(2 * phase) +
                        0.12 * std::exp(-t / 0.03) * std::sin(3.01 * phase);
    return attack(t, 0.002) * std::exp(-t / 0.09) * bell;
  });
}

}  // namespace

std::vector<SoundAsset> soundAssets() {
  return {
      {"chime.wav", 44100, chime},       {"applause.wav", 44100, applause},
      {"boing2.wav", 44100, boing},      {"return1.wav", 44100, swoosh},
      {"button.wav", 44100, tick},       {"pop.wav", 44100, pop},
      {"splashblink.wav", 44100, plink},
  };
}

void registerSounds() {
  for (SoundAsset& sound : soundAssets()) addSound(std::move(sound));
}

}  // namespace assetgen

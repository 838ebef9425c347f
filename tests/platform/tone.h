#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace quindle::platform::testing {

// A mono 16-bit WAV file of a soft 440 Hz tone, for tests that need a real sound to load.
inline std::string toneWav(double seconds, int rate = 22050) {
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::string out;
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  out += "RIFF";
  put(36 + samples * 2, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double v = 0.2 * std::sin(2 * std::numbers::pi * 440 * i / rate);
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)), 2);
  }
  return out;
}

}  // namespace quindle::platform::testing

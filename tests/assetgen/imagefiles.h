// Reads the pixel size of the generated files without decoding them.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace assetgen::testing {

struct Size {
  int width = 0;
  int height = 0;
};

inline std::vector<uint8_t> readBytes(const std::string& path) {
  // A file that cannot be opened gives an empty vector rather than an error, and callers test for
  // that.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::optional<Size> pngSize(const std::vector<uint8_t>& b) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The header chunk comes first in a PNG, so width and height are big-endian at bytes 16 and 20,
  // and 24 bytes hold both.
  if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return std::nullopt;
  auto be = [&](size_t i) {
    return int(b[i]) << 24 | int(b[i + 1]) << 16 | int(b[i + 2]) << 8 | b[i + 3];
  };
  return Size{be(16), be(20)};
}

inline std::optional<Size> jpegSize(const std::vector<uint8_t>& b) {
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  size_t i = 2;
  // The bound keeps b[i + 8], the last byte read below, inside the data.
  while (i + 9 < b.size()) {
    if (b[i] != 0xff) return std::nullopt;
    uint8_t marker = b[i + 1];
    size_t len = size_t(b[i + 2]) << 8 | b[i + 3];
    // The frame header stores height before width, hence the swapped offsets.
    if (marker >= 0xc0 && marker <= 0xc2) {
      return Size{int(b[i + 7]) << 8 | b[i + 8], int(b[i + 5]) << 8 | b[i + 6]};
    }
    // A segment's length counts its own two bytes but not the two marker bytes.
    i += 2 + len;
  }
  return std::nullopt;
}

}  // namespace assetgen::testing

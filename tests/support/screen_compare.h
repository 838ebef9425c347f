#pragma once

// Two screenshots of the same moment, drawn two ways, compared the way an eye would: the same
// picture may differ by rounding in the last bit of a blend, and a turned sprite drawn from a
// turned copy may sit a fraction of a pixel off along its edge, but nothing may be missing,
// added or moved.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/draw/pixels.h"

namespace quindle::platform {

struct ScreenDifference {
  bool sameSize = true;
  long pixels = 0;
  // The largest difference of any channel, and how many pixels differ by more than rounding.
  int largest = 0;
  long beyondRounding = 0;
  // The mean difference over every channel of every pixel.
  double mean = 0;

  // Rounding: a level or two in a blend. Edges of turned sprites: a pixel on the other side of
  // the line here and there, under one pixel in two hundred, and the screen as a whole the same
  // to a fifth of a level.
  bool withinRounding() const {
    return sameSize && pixels > 0 && beyondRounding * 200 <= pixels && mean <= 0.2;
  }
  // Nothing but rounding at all.
  bool same() const { return sameSize && pixels > 0 && largest <= 2; }
  std::string describe() const {
    if (!sameSize) return "the screenshots differ in size";
    return "largest difference " + std::to_string(largest) + ", " + std::to_string(beyondRounding) +
           " of " + std::to_string(pixels) + " pixels beyond rounding, mean " +
           std::to_string(mean);
  }
};

inline ScreenDifference compareScreens(const PixelImage& a, const PixelImage& b) {
  ScreenDifference out;
  if (a.width() != b.width() || a.height() != b.height()) {
    out.sameSize = false;
    return out;
  }
  out.pixels = static_cast<long>(a.width()) * a.height();
  double total = 0;
  for (long i = 0; i < out.pixels; ++i) {
    const Rgba p = a.data()[i], q = b.data()[i];
    const int d = std::max(
        {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
    total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    out.largest = std::max(out.largest, d);
    if (d > 2) ++out.beyondRounding;
  }
  out.mean = out.pixels ? total / (3.0 * static_cast<double>(out.pixels)) : 0;
  return out;
}

}  // namespace quindle::platform

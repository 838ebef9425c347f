#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw/pixels.h"
#include "platform/tree/display.h"

namespace quindle::platform {

// Where a picture's frame lies in an image's box, and where a mask sits on that box.
struct MaskPlacement {
  // The frame's rectangle in the picture's texels, and where it lies in the box, in units.
  Rect source, placement;
  // The box, in units.
  double imageWidth = 0, imageHeight = 0;
  // Mask texels per unscaled unit.
  double maskUnits = 1;
  // The mask's centre from the box's centre, in unscaled units.
  double offsetX = 0, offsetY = 0;
  friend bool operator==(const MaskPlacement&, const MaskPlacement&) = default;
};

// What a mask leaves of a picture: the kept texels within the bounds of the shape, which start
// at box texel (left, top), and the shape's coverage there, one byte a texel; the box holds rx
// by ry texels a unit. A mask texel keeps its alpha times its brightness. When the mask keeps
// nothing, one clear texel at the box's corner.
struct MaskCut {
  PixelImage out;
  std::vector<std::uint8_t> shape;
  int left = 0, top = 0;
  double rx = 1, ry = 1;
};

// A mask as the cutter reads it: what each texel keeps, its alpha times its brightness. The
// game's masks are white wherever they show, so their alpha alone is kept, a byte a texel; a mask
// with any other colour keeps its pixels.
class MaskImage {
 public:
  MaskImage() = default;
  explicit MaskImage(const PixelImage& pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  // What the texel keeps, 0 .. 1; within the mask.
  double coverage(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x);
    return colour_.empty() ? whiteCoverage(alpha_[i]) : coverageOf(colour_.data()[i]);
  }
  // 0 outside the mask.
  double coverageOrClear(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0 : coverage(x, y);
  }
  std::size_t bytes() const {
    return alpha_.size() + (colour_.empty() ? 0
                                            : static_cast<std::size_t>(width_) *
                                                  static_cast<std::size_t>(height_) * 4);
  }
  static double coverageOf(Rgba c) {
    return c.a / 255.0 * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
  }

 private:
  static double whiteCoverage(std::uint8_t alpha);

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> alpha_;
  PixelImage colour_;
};

// Plain pixels only, so it can be worked on any thread. The placement must be non-empty.
MaskCut cutByMask(const PixelImage& picture, const MaskImage& mask, const MaskPlacement& at);

}  // namespace quindle::platform

#pragma once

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

// Plain pixels only, so it can be worked on any thread. The placement must be non-empty.
MaskCut cutByMask(const PixelImage& picture, const PixelImage& mask, const MaskPlacement& at);

}  // namespace quindle::platform

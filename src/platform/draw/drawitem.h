#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw/texture.h"
#include "platform/tree/display.h"
#include "platform/tree/transform.h"

namespace quindle::platform {

// One image as it is drawn this frame: which texels go where on the screen, in what colour.
struct DrawItem {
  TextureRef texture;
  // The part of the source rectangle that lies on the texture, in texels.
  double s0x = 0, s0y = 0, s1x = 0, s1y = 0;
  // Where that part lies in the image's own units.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The image's units to device pixels.
  Affine m;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool additive = false;
  // Device pixels it may touch.
  Rect bounds;
  // Equal for two items that draw the same pixels.
  std::uint64_t signature = 0;

  bool upright() const { return m.b == 0 && m.c == 0; }
  // Hides whatever lies beneath its bounds.
  bool solid() const { return upright() && texture->opaque() && !additive && a == 255; }
};

// Folds v into a running signature.
std::uint64_t mixSignature(std::uint64_t h, std::uint64_t v);

// The image at the alpha its groups leave it; none when it draws nothing.
std::optional<DrawItem> drawItemFor(const Image& image, double alpha, const Affine& view);

}  // namespace quindle::platform

// The box around the ink of a picture: its pixels that are not (nearly) transparent.
#pragma once

#include <cairo.h>

#include <algorithm>

namespace assetgen::testing {

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // x1, y1 exclusive
  bool empty() const { return x1 < 0; }
};

inline Box inkBox(cairo_surface_t* s, int threshold = 8) {
  cairo_surface_flush(s);
  const auto* px = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  Box b;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (px[y * stride + x * 4 + 3] > threshold) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
    }
  }
  return b;
}

}  // namespace assetgen::testing

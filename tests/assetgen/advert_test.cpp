// The title's advert picture lies over the notice banner's outline: outside its rounded frame it
// is clear, so the outline shows at its corners instead of squares of another colour.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "generator.h"
#include "registered.h"

namespace assetgen {
namespace {

TEST(TitleAdvert, IsClearOutsideItsRoundedFrameAndWholeInside) {
  for (const int factor : {1, 2, 4}) {
    SCOPED_TRACE("factor " + std::to_string(factor));
    const ImageAsset& advert = testing::registeredImage("ad1pic.png");
    cairo_surface_t* s = renderImage(advert, factor);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const auto alpha = [&](int x, int y) {
      return cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x * 4 + 3];
    };
    // The frame's corners are 18 units round: a corner's first units are outside it.
    for (const int x : {0, factor, w - 1 - factor, w - 1}) {
      for (const int y : {0, factor, h - 1 - factor, h - 1}) {
        EXPECT_EQ(alpha(x, y), 0) << x << ", " << y;
      }
    }
    for (const int x : {10 * factor, w / 2, w - 1 - 10 * factor}) {
      for (const int y : {10 * factor, h / 2, h - 1 - 10 * factor}) {
        EXPECT_EQ(alpha(x, y), 255) << x << ", " << y;
      }
    }
    cairo_surface_destroy(s);
  }
}

}  // namespace
}  // namespace assetgen

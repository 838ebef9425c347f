// The desktop's icons are the window icon's drawing at each size of the icon theme.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "generator.h"
#include "imagefiles.h"

namespace assetgen {
namespace {

TEST(DesktopIcons, EverySizeOfTheThemeAndAScalableOneShowTheWindowIcon) {
  // A folder of this run's own: two builds' tests may run at once.
  const auto dir =
      std::filesystem::temp_directory_path() / ("assetgen_icons-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  writeDesktopIcons(dir.string(), "com.example.game");
  // The window icon as the game loads it, to compare the drawings by.
  const std::string windowIcon = std::string(QUINDLE_ASSET_DIR) + "/icon.png";
  cairo_surface_t* reference = cairo_image_surface_create_from_png(windowIcon.c_str());
  ASSERT_EQ(cairo_surface_status(reference), CAIRO_STATUS_SUCCESS) << windowIcon;
  const int referenceSize = cairo_image_surface_get_width(reference);
  auto pixel = [](cairo_surface_t* s, double fx, double fy) {
    cairo_surface_flush(s);
    const int size = cairo_image_surface_get_width(s);
    const auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const auto x = static_cast<int>(fx * size), y = static_cast<int>(fy * size);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
  };
  for (const int size : {48, 64, 128, 256, 512}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const auto file = dir / "hicolor" / name / "apps" / "com.example.game.png";
    const auto found = testing::pngSize(testing::readBytes(file.string()));
    ASSERT_TRUE(found) << file;
    EXPECT_EQ(found->width, size) << file;
    EXPECT_EQ(found->height, size) << file;
    cairo_surface_t* icon = cairo_image_surface_create_from_png(file.c_str());
    // Places inside flat colour: the sky, the sun's face, the meadow; and a clear corner.
    for (const auto& [fx, fy] : {std::pair{0.5, 0.1}, std::pair{0.375, 0.36}, std::pair{0.3, 0.88},
                                 std::pair{0.005, 0.005}}) {
      const std::uint32_t a = pixel(icon, fx, fy), b = pixel(reference, fx, fy);
      for (int shift = 0; shift < 32; shift += 8) {
        EXPECT_NEAR((a >> shift) & 0xff, (b >> shift) & 0xff, 12)
            << file << " at " << fx << "," << fy << " against " << referenceSize;
      }
    }
    cairo_surface_destroy(icon);
  }
  cairo_surface_destroy(reference);

  std::ifstream svg(dir / "hicolor" / "scalable" / "apps" / "com.example.game.svg");
  std::stringstream text;
  text << svg.rdbuf();
  EXPECT_NE(text.str().find("<svg"), std::string::npos);
  EXPECT_NE(text.str().find("viewBox=\"0 0 256 256\""), std::string::npos);
  EXPECT_NE(text.str().find("width=\"256px\""), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace assetgen

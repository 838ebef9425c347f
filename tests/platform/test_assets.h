#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/draw/pixels.h"

namespace quindle::platform::testing {

// A fresh folder for images drawn by a test; removed with the object.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::string& root() const { return root_; }
  void write(const std::string& name, const PixelImage& image) const;
  void writeBytes(const std::string& name, const std::string& bytes) const;

 private:
  std::string root_;
};

PixelImage solid(int width, int height, Rgba colour);
inline constexpr Rgba red{220, 30, 30, 255};
inline constexpr Rgba green{30, 200, 60, 255};
inline constexpr Rgba blue{40, 60, 230, 255};

// Compares a screenshot with tests/data/golden/NAME, allowing the small differences of
// filtering and rounding but not of shapes. QUINDLE_UPDATE_GOLDEN=1 rewrites the file instead:
// look at it before committing it.
::testing::AssertionResult matchesGolden(const PixelImage& shot, const std::string& name);
// Opaque white inside a circle touching the edges, clear outside: a shape mask.
PixelImage disc(int size);

// Colours alike within the tolerance, alpha aside.
bool near(Rgba a, Rgba b, int tolerance = 3);
::testing::AssertionResult pixelIs(const PixelImage& shot, int x, int y, Rgba want);
bool samePixels(const PixelImage& a, const PixelImage& b);

}  // namespace quindle::platform::testing

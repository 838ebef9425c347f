/*
 * Helpers for tests that need asset files or check drawn pixels. TempAssets owns a folder of its
 * own for as long as it lives, and the comparisons return an AssertionResult, so a failing test
 * says which pixel or file was wrong. Colour comparisons with a tolerance leave alpha out;
 * samePixels allows no difference.
 */
#include "test_assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quindle::platform::testing {

TempAssets::TempAssets() {
  // mkdtemp writes the folder's final name over the X's, so it needs a string it may change, and
  // root_ is copied only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "quindle-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
  root_ = pattern;
}

TempAssets::~TempAssets() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TempAssets::write(const std::string& name, const PixelImage& image) const {
  const auto path = std::filesystem::path(root_) / name;
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(writePng(image, path.string())) << path;
}

void TempAssets::writeBytes(const std::string& name, const std::string& bytes) const {
  std::ofstream(std::filesystem::path(root_) / name, std::ios::binary) << bytes;
}

PixelImage solid(int width, int height, Rgba colour) { return PixelImage(width, height, colour); }

PixelImage disc(int size) {
  PixelImage image(size, size);
  image.fillCircle(size / 2.0, size / 2.0, size / 2.0, {255, 255, 255, 255});
  return image;
}

::testing::AssertionResult matchesGolden(const PixelImage& shot, const std::string& name) {
  const std::string golden = std::string(QUINDLE_TEST_DATA) + "/golden/" + name;
  // After rewriting the file the function goes on to read it back and compare, so an update is
  // checked too.
  if (const char* update = std::getenv("QUINDLE_UPDATE_GOLDEN"); update && *update == '1') {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    if (!writePng(shot, golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
  }
  const auto want = readImageFile(golden);
  if (!want) {
    return ::testing::AssertionFailure() << "run with QUINDLE_UPDATE_GOLDEN=1 to make " << golden;
  }
  if (want->width() != shot.width() || want->height() != shot.height()) {
    return ::testing::AssertionFailure()
           << golden << " is " << want->width() << "x" << want->height() << ", the shot "
           << shot.width() << "x" << shot.height();
  }
  constexpr int kTolerance = 24;
  int off = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const Rgba a = shot.at(x, y), b = want->at(x, y);
      if (std::abs(a.r - b.r) > kTolerance || std::abs(a.g - b.g) > kTolerance ||
          std::abs(a.b - b.b) > kTolerance) {
        ++off;
      }
    }
  }
  // Allows one pixel in 500, rounded down: a 400x300 shot passes with 240 pixels off and fails
  // with 241, and one under 500 pixels may have none.
  if (off > shot.width() * shot.height() / 500) {
    return ::testing::AssertionFailure() << off << " pixels differ from " << golden;
  }
  return ::testing::AssertionSuccess();
}

bool near(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult pixelIs(const PixelImage& shot, int x, int y, Rgba want) {
  const Rgba got = shot.at(x, y);
  if (near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel " << x << "," << y << " is " << int(got.r) << "," << int(got.g) << ","
         << int(got.b) << " not " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

bool samePixels(const PixelImage& a, const PixelImage& b) {
  // The sizes are compared first, so std::equal cannot run past the end of b. The cast widens the
  // product before it could overflow an int.
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.data(), a.data() + static_cast<std::ptrdiff_t>(a.width()) * a.height(),
                    b.data());
}

}  // namespace quindle::platform::testing

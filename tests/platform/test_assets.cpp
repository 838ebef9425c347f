#include "test_assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace quindle::platform::testing {

TempAssets::TempAssets() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quindle-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
  root_ = pattern;
}

TempAssets::~TempAssets() {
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

}  // namespace quindle::platform::testing

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/config.h"
#include "platform/draw/imageheader.h"
#include "platform/draw/pixels.h"
#include "support/damaged_images.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

namespace fs = std::filesystem;

TEST(ImageFile, EveryShippedPictureIsWholeAsTheCheckWalksIt) {
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(assetRootFromEnvironment())) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".png" && extension != ".jpg") continue;
    ++pictures;
    const auto refusal = imageFileRefusal(readRaw(entry.path()));
    EXPECT_FALSE(refusal) << entry.path() << ": " << *refusal;
  }
  EXPECT_GT(pictures, 0);
}

// Each refused at once in a line of its own that names the file and the damage, before libpng
// or libjpeg see it: no warning of theirs, and no hang on a file cut short.
TEST(ImageFile, ADamagedPictureIsRefusedByNameInOneLine) {
  const testing::TempAssets folder;
  for (const auto& damaged : quindle::testing::damagedImages(assetRootFromEnvironment())) {
    SCOPED_TRACE(damaged.what);
    const std::string file = (fs::path(folder.root()) / damaged.file).string();
    writeRaw(file, damaged.bytes);
    ::testing::internal::CaptureStderr();
    const auto image = readImageFile(file);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(image);
    EXPECT_TRUE(said.starts_with("quindle: cannot load image " + file + ": ")) << said;
    EXPECT_NE(said.find(damaged.said), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
}

}  // namespace
}  // namespace quindle::platform

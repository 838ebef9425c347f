#include "platform/config.h"

#include <gtest/gtest.h>

namespace quindle::platform {
namespace {

TEST(Config, SuffixFollowsTheScaleFactorOfTheScreen) {
  struct Case {
    int width, height;
    double scale;
    std::string_view suffix;
  };
  const Case cases[] = {
      {480, 320, 1.0, ""},     {719, 480, 719.0 / 480, ""},      {720, 480, 1.5, "@2x"},
      {960, 640, 2.0, "@2x"},  {1024, 768, 1024.0 / 480, "@2x"}, {1439, 960, 1439.0 / 480, "@2x"},
      {1440, 960, 3.0, "@4x"}, {1920, 1280, 4.0, "@4x"},         {2000, 320, 1.0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_DOUBLE_EQ(scaleFactorFor(c.width, c.height), c.scale);
    EXPECT_EQ(resolutionSuffix(scaleFactorFor(c.width, c.height)), c.suffix);
  }
}

TEST(Config, LetterboxLeavesMarginsAtTwoOppositeSides) {
  const Letterbox tall = letterboxFor(1024, 768);
  EXPECT_DOUBLE_EQ(tall.scale, 1024.0 / 480);
  EXPECT_DOUBLE_EQ(tall.width, 1024);
  EXPECT_NEAR(tall.height, 682.67, 0.01);
  EXPECT_DOUBLE_EQ(tall.offsetX, 0);
  EXPECT_NEAR(tall.offsetY, (768 - 682.67) / 2, 0.01);

  const Letterbox wide = letterboxFor(1280, 640);
  EXPECT_DOUBLE_EQ(wide.scale, 2);
  EXPECT_DOUBLE_EQ(wide.offsetX, 160);
  EXPECT_DOUBLE_EQ(wide.offsetY, 0);
}

TEST(Config, SuffixGoesBetweenBaseNameAndExtension) {
  EXPECT_EQ(withSuffix("back.jpg", "@2x"), "back@2x.jpg");
  EXPECT_EQ(withSuffix("brimselsprites/bunny1.png", "@4x"), "brimselsprites/bunny1@4x.png");
  EXPECT_EQ(withSuffix("dir.v2/plain", "@2x"), "dir.v2/plain@2x");
  EXPECT_EQ(withSuffix("back.jpg", ""), "back.jpg");
}

TEST(Config, CandidatesFallBackToEachLowerTwin) {
  auto files = [](double scale) {
    std::vector<std::string> out;
    for (const auto& c : imageCandidates("a/b.png", scale)) {
      out.push_back(c.file + "=" + std::to_string(static_cast<int>(c.pixelsPerUnit)));
    }
    return out;
  };
  EXPECT_EQ(files(1), std::vector<std::string>({"a/b.png=1"}));
  EXPECT_EQ(files(2), std::vector<std::string>({"a/b@2x.png=2", "a/b.png=1"}));
  EXPECT_EQ(files(3), std::vector<std::string>({"a/b@4x.png=4", "a/b@2x.png=2", "a/b.png=1"}));
}

}  // namespace
}  // namespace quindle::platform

namespace quindle::platform {
namespace {

// A game run from its build tree uses the build's assets; anywhere else, those of the prefix it
// is installed in, so a prefix moved or copied elsewhere still finds its own.
TEST(Config, TheAssetFolderFollowsTheExecutable) {
  const struct {
    const char* executable;
    const char* expected;
  } cases[] = {
      {"/src/build/default/quindle", "/src/build/default/assets"},
      {"/src/build/default/tests/quindle_tests", "/src/build/default/assets"},
      {"/src/build/default/../default/quindle", "/src/build/default/assets"},
      {"/usr/bin/quindle", "/usr/share/quindle"},
      {"/tmp/moved/prefix/bin/quindle", "/tmp/moved/prefix/share/quindle"},
      // A sibling of the build tree whose name begins the same is not inside it.
      {"/src/build/default2/bin/quindle", "/src/build/default2/share/quindle"},
      {"/src/build/quindle", "/src/share/quindle"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(defaultAssetRoot(c.executable, "/src/build/default", "/src/build/default/assets"),
              c.expected)
        << c.executable;
  }
  EXPECT_EQ(defaultAssetRoot("/src/build/default/quindle", "/src/build/default/",
                             "/src/build/default/assets"),
            "/src/build/default/assets");
}

}  // namespace
}  // namespace quindle::platform

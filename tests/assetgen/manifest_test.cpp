// The generated tree against the manifest, and the manifest against what the game loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generator.h"
#include "imagefiles.h"
#include "registry.h"

namespace assetgen {
namespace {

using testing::jpegSize;
using testing::pngSize;
using testing::readBytes;

// Root of the generated tree, set by the build through a macro; manifest paths are appended to it
// after a slash.
const std::string kTree = QUINDLE_ASSET_DIR;

class ManifestTest : public ::testing::Test {
 protected:
  // Runs once before the tests of this fixture. The check keeps a registry that was already filled
  // in this process from being filled again.
  static void SetUpTestSuite() {
    if (images().empty()) registerAll();
  }
  // Of two entries with one path the later wins, so duplicates cannot be seen through this map.
  // The uniqueness test therefore walks images() itself.
  static std::map<std::string, ManifestEntry> byPath() {
    std::map<std::string, ManifestEntry> out;
    for (const auto& e : manifest()) out[e.path] = e;
    return out;
  }
};

struct Loaded {
  std::string name;
  int width;  // 0: the size comes from a sheet table and is checked with the tables
  int height;
};

// Every file the game loads by name, with its content size.
std::vector<Loaded> loadedByGame() {
  // Sizes are those of the plain file; the test multiplies them for the @2x and @4x twins.
  std::vector<Loaded> out = {
      {"splashscreen.jpg", 693, 360},
      {"splasheyes.png", 41, 14},
      {"splasheyesclosed.png", 41, 14},
      {"splashmouth.png", 43, 20},
      {"flame2.png", 128, 128},
      {"smoke.png", 128, 128},
      {"snow.png", 64, 64},
      {"colored_stars.png", 128, 128},
      {"spinner.png", 45, 45},
      {"pointyarrow.png", 63, 63},
      {"star.png", 32, 32},
      {"confetti.png", 32, 32},
      {"back.jpg", 387, 322},
      {"puzzleback2.png", 693, 360},
      {"randomize.png", 36, 33},
      {"backbutton.png", 63, 64},
      {"sirenbutton.png", 63, 64},
      {"hornbutton.png", 63, 64},
      {"titlepage.jpg", 693, 360},
      {"parentscircle.png", 155, 77},
      {"parents-button-en.png", 112, 28},
      {"plain-banner.png", 270, 75},
      {"ad1pic.png", 170, 144},
      {"cancelbutton.png", 37, 37},
      {"settingsbutton.png", 57, 58},
      {"arrowwhite.png", 63, 64},
      {"puz2set.jpg", 162, 132},
      {"blankpuz.jpg", 162, 132},
      {"creditspage.jpg", 693, 360},
      {"ratebutton.png", 355, 58},
      {"gplus.png", 60, 60},
      {"carsprites/fwheel1.png", 54, 53},
      {"carsprites/fwheel2.png", 53, 53},
      {"carsprites/policetire.png", 29, 30},
      {"carsprites/purplewheel.png", 40, 40},
      {"carsprites/redvwwheel.png", 40, 40},
      {"carsprites/tealwheel.png", 40, 40},
      {"carsprites/fronttractorwheel.png", 64, 64},
      {"carsprites/backtractorwheel.png", 102, 102},
      {"carsprites/puff.png", 112, 105},
      {"brimselsprites/bunny1.png", 256, 512},
      {"brimselsprites/bunny2.png", 256, 512},
      {"brimselsprites/chick1.png", 512, 512},
      {"brimselsprites/chick2.png", 256, 512},
      {"brimselsprites/chick3.png", 512, 256},
  };
  for (const char* scene : {"farm", "forest", "fence", "meadow", "spring", "sunrise"}) {
    out.push_back({std::string(scene) + "back.jpg", 385, 320});
    // The forest's front is spelt so by the game.
    std::string front = std::string(scene) == "forest" ? "forrest" : scene;
    // For "forest" this pair of lines lists forestback.jpg and forrestfront.png; the other scenes
    // use one spelling for both.
    out.push_back({front + "front.png", 385, 320});
  }
  for (const char* egg :
       {"blue", "green", "lemon", "lilac", "magenta", "mint", "orange", "palegreen", "palepink",
        "paleyellow", "papaya", "peach", "pink", "robins", "seagreen", "turq", "yellow"}) {
    out.push_back({std::string("brimselsprites/") + egg + ".png", 69, 96});
  }
  for (int k = 1; k <= 3; ++k) {
    out.push_back({"brimselsprites/basket" + std::to_string(k) + ".png", 194, 268});
  }
  for (int k = 1; k <= 12; ++k) {
    // Each number stands for two files of different size, such as puzzle1.jpg at 385 by 320 and
    // puz1.jpg at 182 by 138.
    out.push_back({"puzzle" + std::to_string(k) + ".jpg", 385, 320});
    out.push_back({"puz" + std::to_string(k) + ".jpg", 182, 138});
  }
  for (int k : {1, 3, 5, 6, 7, 8}) out.push_back({"ad" + std::to_string(k) + "pic2.png", 105, 88});
  for (const char* code : {"en", "fr", "it", "de", "es", "pt", "zh-Hans", "zh-Hant", "ja", "ko",
                           "sv", "da", "nl", "nb", "fi", "ru", "ar"}) {
    out.push_back({std::string("ad1-") + code + ".png", 365, 163});
  }
  for (const char* car : {"fire", "police", "purplecar", "redvw", "yellowvw", "tealcar", "tractor",
                          "plane1", "plane2", "penguin"}) {
    // With zero sizes these are checked for presence, twins included, but not for dimensions here.
    out.push_back({std::string("carsprites/") + car + ".png", 0, 0});
  }
  // Each cut has one outline and as many pieces as its number, counted from 1: 9outline.png comes
  // with 9p1.png to 9p9.png. The five cuts add 81 pieces.
  for (int n : {9, 12, 16, 20, 24}) {
    out.push_back({std::to_string(n) + "outline.png", 388, 320});
    for (int i = 1; i <= n; ++i)
      out.push_back({std::to_string(n) + "p" + std::to_string(i) + ".png", 0, 0});
  }
  return out;
}

TEST_F(ManifestTest, HoldsEveryFileTheGameLoadsAtItsSizeWithBothTwins) {
  auto files = byPath();
  for (const auto& want : loadedByGame()) {
    SCOPED_TRACE(want.name);
    for (const auto& [factor, suffix] : {std::pair{1, ""}, {2, "@2x"}, {4, "@4x"}}) {
      auto it = files.find(withSuffix(want.name, suffix));
      // Must be fatal, since the iterator is dereferenced below; the first missing file ends the
      // test.
      ASSERT_NE(it, files.end()) << withSuffix(want.name, suffix) << " is not generated";
      if (want.width == 0) continue;
      EXPECT_EQ(it->second.width, want.width * factor);
      EXPECT_EQ(it->second.height, want.height * factor);
    }
  }
  // Sounds have no twins and no pixel size, so being in the manifest is enough.
  for (const char* sound : {"chime.wav", "applause.wav", "boing2.wav", "return1.wav", "button.wav",
                            "pop.wav", "splashblink.wav"}) {
    EXPECT_TRUE(files.count(sound)) << sound << " is not generated";
  }
}

TEST_F(ManifestTest, NamesAreUniqueAndTwinsAreExactMultiples) {
  std::set<std::string> seen;
  for (const auto& img : images()) {
    // insert() reports false in second when the name is already in the set.
    EXPECT_TRUE(seen.insert(img.name).second) << img.name << " is registered twice";
    EXPECT_GT(img.width, 0) << img.name;
    EXPECT_GT(img.height, 0) << img.name;
  }
  auto files = byPath();
  for (const auto& img : images()) {
    if (!img.twins) continue;
    // at() throws on a missing path, which fails the test, so an image marked as having twins must
    // have all three entries.
    const auto& base = files.at(img.name);
    // One dimension is compared per twin: the width at @2x and the height at @4x.
    EXPECT_EQ(files.at(withSuffix(img.name, "@2x")).width, 2 * base.width) << img.name;
    EXPECT_EQ(files.at(withSuffix(img.name, "@4x")).height, 4 * base.height) << img.name;
  }
}

TEST_F(ManifestTest, TreeHoldsEveryFileAtItsManifestSize) {
  // Stops at once if the tree has not been generated, instead of failing for every file in it.
  ASSERT_TRUE(std::filesystem::is_directory(kTree)) << kTree;
  for (const auto& e : manifest()) {
    SCOPED_TRACE(e.path);
    auto bytes = readBytes(kTree + "/" + e.path);
    ASSERT_FALSE(bytes.empty()) << "missing or empty in the tree";
    // Width 0 in the manifest marks a sound. A plain WAV header takes 44 bytes and carries the
    // letters WAVE at offset 8, so the length check must come before the bytes are read.
    if (e.width == 0) {
      ASSERT_GE(bytes.size(), 44u);
      EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
      continue;
    }
    // The format is taken from the path, not from the data. A file holding the other format than
    // its name promises gets no size and fails the next check.
    auto size = formatOf(e.path) == ImageFormat::Jpeg ? jpegSize(bytes) : pngSize(bytes);
    ASSERT_TRUE(size.has_value()) << "not a readable "
                                  << (formatOf(e.path) == ImageFormat::Jpeg ? "JPEG" : "PNG");
    EXPECT_EQ(size->width, e.width);
    EXPECT_EQ(size->height, e.height);
  }
}

// Compares the whole text, so a tree generated before the table changed fails here even if its
// images still have the right sizes.
TEST_F(ManifestTest, TreeManifestMatchesTheCompiledTable) {
  auto bytes = readBytes(kTree + "/manifest.txt");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), manifestText());
}

TEST(Suffix, GoesBeforeTheExtension) {
  EXPECT_EQ(withSuffix("backbutton.png", "@2x"), "backbutton@2x.png");
  EXPECT_EQ(withSuffix("brimselsprites/chick3.png", "@4x"), "brimselsprites/chick3@4x.png");
  // An empty suffix must leave the name unchanged, because the size test looks up the plain file
  // that way.
  EXPECT_EQ(withSuffix("puzzle3.jpg", ""), "puzzle3.jpg");
}

}  // namespace
}  // namespace assetgen

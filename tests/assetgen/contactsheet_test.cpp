// The contact sheet as a reviewer asks for it from the command line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "generator.h"
#include "imagefiles.h"
#include "registry.h"

namespace assetgen {
namespace {

// Gives each test a temporary folder of its own, removed with whatever the test wrote, so that the
// checks for absent files can't be misled by an earlier run.
class ContactSheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The image registry outlives a single suite, so it is filled only when nothing has registered
    // yet.
    if (images().empty()) registerAll();
  }
  ContactSheetTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sheet-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real path only after it
    // succeeds; on failure folder_ stays empty.
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  }
  ~ContactSheetTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(ContactSheetTest, OnlyMatchesNamesInAnyCase) {
  EXPECT_TRUE(matchesFilter("9p1.png", "9P1"));
  EXPECT_TRUE(matchesFilter("brimselsprites/turq.png", "TURQ"));
  EXPECT_TRUE(matchesFilter("backbutton.png", ""));
  EXPECT_FALSE(matchesFilter("backbutton.png", "egg"));
}

TEST_F(ContactSheetTest, WritesAPngOrAJpegByItsName) {
  writeContactSheet(file("icon.png"), "ICON");
  EXPECT_TRUE(testing::pngSize(testing::readBytes(file("icon.png"))));
  writeContactSheet(file("icon.jpg"), "icon");
  EXPECT_TRUE(testing::jpegSize(testing::readBytes(file("icon.jpg"))));
}

TEST_F(ContactSheetTest, RefusesAMissingFolderAnotherFormatAndAFilterThatMatchesNothing) {
  EXPECT_THROW(writeContactSheet(file("nowhere/sheet.png"), "icon"), std::runtime_error);
  // The refusal must not create the missing folder on its way.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "nowhere"));
  EXPECT_THROW(writeContactSheet(file("sheet.gif"), "icon"), std::runtime_error);
  // The folder and format are good here, which leaves the filter as the only cause.
  EXPECT_THROW(writeContactSheet(file("sheet.png"), "no such image"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "sheet.gif"));
}

}  // namespace
}  // namespace assetgen

/*
 * Checks the path from a screen's size to the image files read for it, and the path from the
 * running program's place to its asset folder. The size gives a scale, the scale a suffix, and the
 * suffix the names to try in order. The asset tests lay out small trees in a scratch folder, ask
 * where the assets are and whether they can serve, and then read the message shown to the user.
 * The tests share no variables, but one changes the descriptor limit and the effective user of the
 * whole process, so it must restore both.
 */
#include "platform/config.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

// The scale is the smaller of width / 480 and height / 320, so the content fits both ways:
// 2000x320 gives min(4.17, 1) = 1. The widths 719 and 720 stand on either side of the step at 1.5,
// and 1439 and 1440 on either side of the one at 3.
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
    // All sizes run through the same two expectations, so the trace is what names the failing one.
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_DOUBLE_EQ(scaleFactorFor(c.width, c.height), c.scale);
    EXPECT_EQ(resolutionSuffix(scaleFactorFor(c.width, c.height)), c.suffix);
  }
}

TEST(Config, LetterboxLeavesMarginsAtTwoOppositeSides) {
  // Width limits here: 1024 / 480 = 2.133 is less than 768 / 320 = 2.4. The content is then 320 *
  // 2.133 = 682.67 high, and the 85.33 left over is split into equal margins above and below.
  const Letterbox tall = letterboxFor(1024, 768);
  EXPECT_DOUBLE_EQ(tall.scale, 1024.0 / 480);
  EXPECT_DOUBLE_EQ(tall.width, 1024);
  EXPECT_NEAR(tall.height, 682.67, 0.01);
  EXPECT_DOUBLE_EQ(tall.offsetX, 0);
  EXPECT_NEAR(tall.offsetY, (768 - 682.67) / 2, 0.01);

  // Height limits here: 640 / 320 = 2 makes the content 960 wide, leaving (1280 - 960) / 2 = 160
  // at each side.
  const Letterbox wide = letterboxFor(1280, 640);
  EXPECT_DOUBLE_EQ(wide.scale, 2);
  EXPECT_DOUBLE_EQ(wide.offsetX, 160);
  EXPECT_DOUBLE_EQ(wide.offsetY, 0);
}

TEST(Config, SuffixGoesBetweenBaseNameAndExtension) {
  EXPECT_EQ(withSuffix("back.jpg", "@2x"), "back@2x.jpg");
  EXPECT_EQ(withSuffix("brimselsprites/bunny1.png", "@4x"), "brimselsprites/bunny1@4x.png");
  // The dot belongs to the folder, not to an extension, so the suffix goes at the very end.
  EXPECT_EQ(withSuffix("dir.v2/plain", "@2x"), "dir.v2/plain@2x");
  EXPECT_EQ(withSuffix("back.jpg", ""), "back.jpg");
}

TEST(Config, CandidatesFallBackToEachLowerTwin) {
  // Joins each file with its density, so one vector comparison checks names, densities and order
  // together.
  auto files = [](double scale) {
    std::vector<std::string> out;
    for (const auto& c : imageCandidates("a/b.png", scale)) {
      out.push_back(c.file + "=" + std::to_string(static_cast<int>(c.pixelsPerUnit)));
    }
    return out;
  };
  EXPECT_EQ(files(1), std::vector<std::string>({"a/b.png=1"}));
  EXPECT_EQ(files(2), std::vector<std::string>({"a/b@2x.png=2", "a/b.png=1"}));
  // A scale of 3 already starts at the "@4x" file, so pixelsPerUnit describes the file and not the
  // screen.
  EXPECT_EQ(files(3), std::vector<std::string>({"a/b@4x.png=4", "a/b@2x.png=2", "a/b.png=1"}));
}

}  // namespace
}  // namespace quindle::platform

namespace quindle::platform {
namespace {

// A program of the build tree, with the marker beside it, uses the build's assets; anywhere
// else, those of the installation it is in, by the path from its folder, so a prefix moved or
// copied elsewhere still finds its own.
TEST(Config, TheAssetFolderFollowsTheExecutable) {
  const ScratchFolder scratch;
  const auto build = scratch.path() / "build";
  std::filesystem::create_directories(build / "tests");
  std::filesystem::create_directories(scratch.path() / "emptymarker");
  writeRaw(build / QUINDLE_BUILD_TREE_MARKER, "assets\n");
  // The marker's text is taken relative to the marker's own folder: "../assets" from build/tests
  // and "assets" from build both lead to build/assets. The line break at the end must not become
  // part of the path.
  writeRaw(build / "tests" / QUINDLE_BUILD_TREE_MARKER, "../assets\n");
  writeRaw(scratch.path() / "emptymarker" / QUINDLE_BUILD_TREE_MARKER, "");
  const struct {
    std::filesystem::path executable;
    const char* fromBinDir;
    std::filesystem::path expected;
  } cases[] = {
      {build / "quindle", "../share/quindle", build / "assets"},
      {build / "tests" / "quindle_tests", "../share/quindle", build / "assets"},
      {"/usr/bin/quindle", "../share/quindle", "/usr/share/quindle"},
      {"/usr/games/quindle", "../share/games/quindle", "/usr/share/games/quindle"},
      {"/tmp/moved/prefix/bin/quindle", "../share/quindle", "/tmp/moved/prefix/share/quindle"},
      {"/opt/quindle/quindle", "data", "/opt/quindle/data"},
      {"/usr/games/quindle", "/srv/quindle/data", "/srv/quindle/data"},
      // A marker that names nothing makes no build tree.
      {scratch.path() / "emptymarker" / "quindle", "../share/quindle",
       scratch.path() / "share" / "quindle"},
  };
  for (const auto& c : cases) {
    // This compares text, so the ".." must already be folded away: /usr/games with
    // ../share/games/quindle has to read /usr/share/games/quindle. An absolute fromBinDir replaces
    // the program's folder altogether.
    EXPECT_EQ(defaultAssetRoot(c.executable, c.fromBinDir), c.expected.string()) << c.executable;
  }
  EXPECT_TRUE(buildTreeAssets(build / "quindle"));
  EXPECT_FALSE(buildTreeAssets("/usr/games/quindle"));
}

// Every reason the folder cannot serve is named as the system gives it, so a player or the
// one who helps them knows what to mend.
TEST(Config, AnAssetFolderThatCannotServeSaysWhy) {
  const ScratchFolder scratch;
  const auto full = scratch.path() / "full";
  std::filesystem::create_directories(full);
  std::filesystem::create_directories(scratch.path() / "empty");
  writeRaw(full / "icon.png", "x");
  writeRaw(scratch.path() / "file", "x");
  EXPECT_EQ(assetRootProblem((scratch.path() / "none").string()), "is missing");
  EXPECT_EQ(assetRootProblem((scratch.path() / "empty").string()), "is empty");
  EXPECT_EQ(assetRootProblem((scratch.path() / "file").string()), "is not a folder");
  // No value means no problem; one file of any content is enough for that.
  EXPECT_EQ(assetRootProblem(full.string()), std::nullopt);

  // No descriptor left to open the folder with.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  rlimit lowered = limit;
  // Only the soft limit goes down. The hard one stays as it was, so the old soft limit can be set
  // again without privileges. A limit of 64 or less also keeps the loop below short.
  lowered.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 64);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> taken;
  // Opens until the first failure, which leaves no descriptor for the call that follows.
  for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(fd);
  // The answer is kept and judged only after the descriptors are closed and the limit is back, so
  // a failed expectation cannot leave the process starved.
  const auto emfile = assetRootProblem(full.string());
  for (const int fd : taken) close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  EXPECT_EQ(emfile, "cannot be read: too many open files");

  // Root reads every folder whatever its mode, so root asks as nobody.
  std::filesystem::permissions(full, std::filesystem::perms::none);
  const bool root = geteuid() == 0;
  // Only the effective user changes; the real one remains root, which is what lets seteuid(0)
  // succeed afterwards.
  const bool asNobody = root && seteuid(65534) == 0;
  const auto denied = assetRootProblem(full.string());
  if (asNobody) {
    EXPECT_EQ(seteuid(0), 0);
  }
  // The mode is restored before the assertion below, which may leave the test early, so that the
  // folder can be opened again for removal.
  std::filesystem::permissions(full, std::filesystem::perms::owner_all);
  ASSERT_TRUE(!root || asNobody) << "root could not ask as nobody";
  EXPECT_EQ(denied, "cannot be read: permission denied");
}

// Only a game run from its build tree speaks of building; an installed one, to a player.
TEST(Config, TheAssetMessageSpeaksToWhoeverRunsTheGame) {
  const std::string built =
      assetRootMessage("/src/build/assets", "is empty", "", Installation::buildTree);
  EXPECT_NE(built.find("the asset folder /src/build/assets is empty"), std::string::npos) << built;
  EXPECT_NE(built.find("./run"), std::string::npos) << built;

  const std::string installed =
      assetRootMessage("/usr/share/games/quindle", "cannot be read: permission denied", "pop.wav",
                       Installation::installed);
  EXPECT_NE(installed.find("/usr/share/games/quindle cannot be read: permission denied (looking "
                           "for pop.wav)"),
            std::string::npos)
      << installed;
  EXPECT_NE(installed.find("reinstall the game"), std::string::npos) << installed;
  // The search is for substrings anywhere in the message, so the example path given above must not
  // contain any of these words itself.
  for (const char* developers : {"./run", "build", "cmake"}) {
    EXPECT_EQ(installed.find(developers), std::string::npos) << installed;
  }
}

}  // namespace
}  // namespace quindle::platform

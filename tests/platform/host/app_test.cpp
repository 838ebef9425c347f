/*
 * Runs the program's start from its command line onwards, without a player. Some tests give
 * argument lists to the parser alone; the others call runApp with a hand-made argv and look at the
 * exit code, the captured output and whether the start callback was reached. That callback is
 * where a game would build its scene, so a flag set in it shows how far a run came. Scripts, shots
 * and asset folders live in a temporary folder made anew for each case.
 */
#include "platform/host/app.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/services/devswitches.h"
#include "platform/services/random.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

// The parser returns either the options or a message. std::get throws when the other one is held,
// so a wrongly refused or accepted list fails the test by itself.
TEST(App, ArgumentsGiveTheModeOrAClearError) {
  using Args = std::vector<std::string>;
  const auto windowed = std::get<AppOptions>(parseArguments({"--window", "960x640"}));
  EXPECT_EQ(windowed.window, (std::pair{960, 640}));
  EXPECT_FALSE(windowed.headless);
  EXPECT_FALSE(std::get<AppOptions>(parseArguments({})).window);  // full screen

  const auto headless = std::get<AppOptions>(
      parseArguments({"--headless", "--script", "s.script", "--assets", "/tmp/a"}));
  EXPECT_TRUE(headless.headless);
  EXPECT_EQ(headless.script, "s.script");
  EXPECT_EQ(headless.assets, "/tmp/a");

  // The seed is the largest that 32 bits hold; one more, 4294967296, is among the refused lists
  // below. Repeated --dev options add up in the order given, even with other options between them.
  const auto tools =
      std::get<AppOptions>(parseArguments({"--seed", "4294967295", "--dev", "startsolved",
                                           "--headless", "--script", "-", "--dev", "layoutmode"}));
  EXPECT_EQ(tools.seed, 4294967295u);
  EXPECT_EQ(tools.script, "-");
  EXPECT_EQ(tools.devSwitches, (std::vector<std::string>{"startsolved", "layoutmode"}));
  EXPECT_FALSE(std::get<AppOptions>(parseArguments({})).seed);

  // Besides malformed and missing values, this holds two pairs that depend on each other: a script
  // without headless mode is refused, and so is headless mode without a script.
  for (const Args& bad :
       {Args{"--window", "960"}, Args{"--window", "0x5"}, Args{"--window"}, Args{"--script", "s"},
        Args{"--headless"}, Args{"--fast"}, Args{"--seed"}, Args{"--seed", "-1"},
        Args{"--seed", "4294967296"}, Args{"--seed", "7x"}, Args{"--seed", ""}, Args{"--dev"}}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(parseArguments(bad))) << bad[0];
  }
  // An unknown argument comes back as its first 80 bytes, printable.
  const std::string flood = "--\x1b]0;owned\x07" + std::string(120 * 1024, 'a');
  // The limit counts bytes of the argument, not of the printed text. The two dashes, the escape
  // byte, the eight characters after it and the bell byte make 12, which leaves 68 of the letters;
  // each control byte is then printed as four characters.
  EXPECT_EQ(std::get<std::string>(parseArguments({flood})),
            "unknown argument '--\\x1b]0;owned\\x07" + std::string(68, 'a') + "...'");
}

// The decision rests on the renderer's name alone. Upper and lower case both occur, and the mere
// word LLVM must not count, since GPU drivers mention it too.
TEST(App, OnlyOpenGLDriversThatDrawOnTheCpuGiveWayToTheSoftwareRenderer) {
  struct Case {
    const char* name;
    bool cpu;
  };
  for (const Case& c : {
           Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           Case{"softpipe", true},
           Case{"Software Rasterizer", true},
           Case{"Mesa X11 SWRAST", true},
           // Zink drawing through Vulkan's CPU driver is the CPU all the same.
           Case{"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
           // A GPU whose shader compiler is LLVM is still a GPU.
           Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.52, 6.1.0-13-amd64)", false},
           Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           Case{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
           Case{"", false},
       }) {
    EXPECT_EQ(isSoftwareRasterizer(c.name), c.cpu) << c.name;
  }
}

TEST(App, AnUnknownScriptCommandStopsTheRunWithItsLineNumber) {
  testing::TempAssets dir;
  dir.writeBytes("bad.script", "wait 100\nfly away\n");
  const std::string path = dir.root() + "/bad.script";
  bool started = false;
  const char* argv[] = {"quindle", "--headless", "--script", path.c_str()};
  ::testing::internal::CaptureStderr();
  // The first script line is valid, yet the callback must not run: the whole script is checked
  // before the game starts. The cast is there because runApp takes its arguments in the form main
  // gets them.
  const int code = runApp(4, const_cast<char**>(argv), [&](Runtime&) { started = true; });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  EXPECT_FALSE(started);
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("fly"), std::string::npos) << err;
}

// On Linux a folder can be opened for reading and only the read itself fails, so it needs a
// refusal of its own. It has its own exit code as well, 2.
TEST(App, AScriptThatIsAFolderIsRefused) {
  testing::TempAssets dir;
  const char* argv[] = {"quindle", "--headless", "--script", dir.root().c_str()};
  ::testing::internal::CaptureStderr();
  const int code = runApp(4, const_cast<char**>(argv), [](Runtime&) {});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find(dir.root() + " is a folder"), std::string::npos) << err;
}

TEST(App, AShotWritesAPictureOfTheScene) {
  testing::TempAssets dir;
  const std::string shot = dir.root() + "/shot.png";
  // The shot comes after two frames, so the scene built in the callback has been drawn by then.
  dir.writeBytes("s.script", "frames 2\nshot " + shot + "\n");
  const std::string path = dir.root() + "/s.script";
  const char* argv[] = {"quindle", "--headless", "--script", path.c_str()};
  const int code = runApp(4, const_cast<char**>(argv), [](Runtime& rt) {
    auto texture = rt.renderer().textures().makeTexture(testing::solid(2, 2, {10, 250, 10, 255}));
    // The returned reference is dropped at once; the scene itself keeps the image alive. At 100
    // units wide around (240, 160) it covers 190 to 290 by 110 to 210, so the pixel at (240, 160)
    // is inside and the one at (10, 10) outside.
    rt.newImage(texture, {0, 0, 2, 2}, 100, 100)->setPosition(240, 160);
  });
  EXPECT_EQ(code, 0);
  const auto picture = readImageFile(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 480);
  EXPECT_EQ(picture->at(240, 160).g, 250);
  EXPECT_EQ(picture->at(10, 10).g, 0);
}

// The seed reaches the game's clock seedings, and the switches the game's questions.
TEST(App, SeedAndDeveloperSwitchesReachTheGame) {
  // Runs the whole program once with the extra options and returns the first number the game draws
  // and whether the switch was on.
  auto drawAfterSeeding = [](const std::vector<const char*>& extra) {
    testing::TempAssets dir;
    dir.writeBytes("s.script", "frames 1\n");
    const std::string path = dir.root() + "/s.script";
    std::vector<const char*> argv = {"quindle", "--headless", "--script", path.c_str()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    int drawn = 0;
    bool solved = false;
    runApp(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), [&](Runtime& runtime) {
      // The game asks for a seed from the clock, as it would in play. With --seed the given number
      // must take the clock's place, or the draw below would differ from run to run.
      randomSource(runtime).seedFromClock();
      drawn = randomSource(runtime).wholeNumber(1000000);
      solved = devSwitch(runtime, "startsolved");
    });
    return std::pair{drawn, solved};
  };
  // A generator seeded directly gives the number to expect, so the test does not depend on a
  // written-down value.
  Random expected(7);
  const int seven = expected.wholeNumber(1000000);
  EXPECT_EQ(drawAfterSeeding({"--seed", "7", "--dev", "startsolved"}), (std::pair{seven, true}));
  EXPECT_EQ(drawAfterSeeding({"--seed", "7"}), (std::pair{seven, false}));
}

TEST(App, VersionAndHelpSayWhatAUserNeedsAndSucceed) {
  auto run = [](const char* option) {
    const char* argv[] = {"quindle", option};
    ::testing::internal::CaptureStdout();
    // Reaching the callback is a failure in itself: both options must print and leave without
    // starting a game.
    const int code = runApp(2, const_cast<char**>(argv), [](Runtime&) { ADD_FAILURE(); });
    return std::pair{code, ::testing::internal::GetCapturedStdout()};
  };
  EXPECT_EQ(run("--version"), (std::pair{0, std::string("quindle ") + QUINDLE_VERSION + "\n"}));
  const auto [code, help] = run("--help");
  EXPECT_EQ(code, 0);
  for (const char* named : {"--version", "Escape", "Back", "F11", "Alt+Enter", "XDG_DATA_HOME",
                            "Quindle", "QUINDLE_ASSETS", "--headless"}) {
    EXPECT_NE(help.find(named), std::string::npos) << named;
  }
}

// Without its images and sounds the game would show a black screen: it names the folder and
// how to build it, and does not start.
TEST(App, AMissingOrEmptyAssetFolderStopsTheStart) {
  testing::TempAssets dir;
  dir.writeBytes("s.script", "frames 1\n");
  const std::string script = dir.root() + "/s.script";
  // One folder does not exist and the other exists with nothing in it. The script is valid in both
  // runs, so only the assets can stop them.
  std::filesystem::create_directories(dir.root() + "/empty");
  for (const std::string& assets : {dir.root() + "/none", dir.root() + "/empty"}) {
    bool started = false;
    const char* argv[] = {"quindle",      "--headless", "--script",
                          script.c_str(), "--assets",   assets.c_str()};
    ::testing::internal::CaptureStderr();
    const int code = runApp(6, const_cast<char**>(argv), [&](Runtime&) { started = true; });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << assets;
    EXPECT_FALSE(started) << assets;
    // Only the part of the message common to both cases is checked; what follows "is" may differ
    // between a missing and an empty folder.
    EXPECT_NE(err.find("asset folder " + assets + " is "), std::string::npos) << err;
    EXPECT_NE(err.find("./run"), std::string::npos) << err;
  }
}

TEST(App, SayingWhySDLCannotStartAndExitingNonZero) {
  // SDL takes the name of its video driver from this variable, and an unknown name makes its start
  // fail on any machine, with or without a display.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const char* argv[] = {"quindle", "--window", "200x100"};
  ::testing::internal::CaptureStderr();
  const int code = runApp(3, const_cast<char**>(argv), [](Runtime&) {});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  EXPECT_NE(err.find("cannot start SDL"), std::string::npos) << err;
}

}  // namespace
}  // namespace quindle::platform

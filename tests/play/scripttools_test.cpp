/*
 * Runs the game as a process of its own, sends it script commands and checks what it answers.
 * Printed output is read up to an end marker such as "objects end", and finish then gives the exit
 * status. Error text, screenshots and saved files are looked at after finish, once the run is
 * over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/game_process.h"

namespace quindle::testing {
namespace {

// The splash hands over to the title at 4.5 s; its crossfade takes one more second.
constexpr const char* kPastTheSplash = "wait 5600";

std::vector<std::string> settingsOf(GameProcess& game) {
  game.send("settings");
  std::vector<std::string> lines;
  for (const auto& line : game.readUntil("settings end")) {
    // Other lines printed before the marker are dropped. The marker itself is kept, so an expected
    // list ends with it too.
    if (line.starts_with("setting ") || line == "settings end") lines.push_back(line);
  }
  return lines;
}

TEST(Play, ACoprocessFindsAPictureOfTheStripAndScrollsIt) {
  GameProcess game;
  ASSERT_TRUE(game.running());
  game.send("goto title");
  game.send(kPastTheSplash);
  game.send("expect-scene title");
  const auto picture = game.object("picture2");
  ASSERT_TRUE(picture);
  ASSERT_TRUE(picture->touchX && picture->touchY);

  // Goes 120 left and 60 down, so a strip that also followed the finger's height would fail the y
  // check.
  game.send("drag " + std::to_string(*picture->touchX) + ' ' + std::to_string(*picture->touchY) +
            ' ' + std::to_string(*picture->touchX - 120) + ' ' +
            std::to_string(*picture->touchY + 60) + " 400");
  // The whole strip follows the finger sideways, and only sideways.
  const auto moved = game.object("picture2");
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->x, picture->x - 120, 0.11);
  EXPECT_NEAR(moved->y, picture->y, 0.11);
  const auto first = game.object("picture1");
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->x, moved->x - 200, 0.11);
  // The drag began on a picture, yet letting go must not count as a tap that opens a puzzle.
  game.send("expect-scene title");
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

TEST(Play, AFreshStartHasTheDefaultSettingsAndASetOneIsKept) {
  const std::vector<std::string> defaults = {"setting adsactive3 true",
                                             "setting backhelp true",
                                             "setting margin 40",
                                             "setting numberofpieces 9",
                                             "setting outline true",
                                             "setting puzzleplace 100",
                                             "settings end"};
  {
    GameProcess game;
    game.send("frames 1");
    EXPECT_EQ(settingsOf(game), defaults);
    game.send("set numberofpieces 16");
    game.send("set outline false");
    // A key outside the defaults is taken too. A string comes back in quotes, a number or a switch
    // bare.
    game.send("set nickname pip");
    auto lines = settingsOf(game);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "setting numberofpieces 16"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "setting outline false"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "setting nickname \"pip\""), lines.end());
    EXPECT_EQ(game.finish(), 0) << game.errors();
    // Saved: the box file holds the new value for the next launch.
    std::string saved;
    // Searching every folder under "data" needs no folder names here. If no box is found, saved
    // stays empty and both checks below fail.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(game.folder() / "data")) {
      if (entry.path().filename() == "settings.box") saved = platform::readRaw(entry.path());
    }
    EXPECT_NE(saved.find("nickname"), std::string::npos) << saved;
    EXPECT_NE(saved.find("16"), std::string::npos) << saved;
  }
}

TEST(Play, TwoRunsWithTheSameSeedPrintAndShowTheSame) {
  auto play = [](std::vector<std::string>& lines, std::string& shots) {
    GameProcess game({"--seed", "7"});
    for (const char* line : {kPastTheSplash, "shot a.png", "drag 240 170 120 100 300", "wait 500",
                             "shot b.png", "objects"}) {
      game.send(line);
    }
    lines = game.readUntil("objects end");
    EXPECT_EQ(game.finish(), 0) << game.errors();
    shots = platform::readRaw(game.folder() / "a.png") + platform::readRaw(game.folder() / "b.png");
  };
  std::vector<std::string> firstLines, secondLines;
  std::string firstShots, secondShots;
  play(firstLines, firstShots);
  play(secondLines, secondShots);
  // Two empty strings would compare equal, so a run without pictures must not pass as a match.
  EXPECT_FALSE(firstShots.empty());
  EXPECT_EQ(firstLines, secondLines);
  // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both PNG byte strings on a failure.
  EXPECT_TRUE(firstShots == secondShots) << "the screenshots differ";
}

TEST(Play, ABadLineFromInputIsReportedAndTheRunGoesOn) {
  GameProcess game;
  game.send("jump 3");
  game.send("wait -5");
  game.send("goto nowhere");
  game.send("objects star");
  EXPECT_EQ(game.readUntil("objects end").back(), "objects end");
  EXPECT_NE(game.finish(), 0);
  const std::string errors = game.errors();
  EXPECT_NE(errors.find("line 1: unknown command 'jump'"), std::string::npos) << errors;
  EXPECT_NE(errors.find("line 2: wait cannot go back in time"), std::string::npos) << errors;
  EXPECT_NE(errors.find("line 3: there is no scene named nowhere"), std::string::npos) << errors;
}

}  // namespace
}  // namespace quindle::testing

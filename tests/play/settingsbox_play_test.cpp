// The settings box as the user's machine may leave it: values the game never writes, a file of
// junk, a data folder the game cannot write. Whatever it holds, a child still gets the title's
// strip, a puzzle with a sensible number of pieces, a piece that goes home, and the way back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/play_test.h"
#include "support/puzzle_play.h"

namespace quindle::testing {
namespace {

namespace fs = std::filesystem;

fs::path dataFolderIn(const fs::path& dataHome) { return dataHome / "Merrow Falkrey" / "Quindle"; }

int count(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::string touchAt(const ListedObject& o) { return point(*o.touchX, *o.touchY); }

// Drags the strip sideways by `dx` from where picture `k` is touched.
void dragStrip(GameProcess& game, int k, double dx) {
  const auto picture = game.object("picture" + std::to_string(k));
  ASSERT_TRUE(picture && picture->touchX) << "picture" << k;
  game.send("drag " + touchAt(*picture) + ' ' + point(*picture->touchX + dx, *picture->touchY) +
            " 500");
}

// Taps picture `k` and checks that its puzzle deals `pieces` pieces.
void openPuzzleOf(GameProcess& game, int k, int pieces) {
  const auto picture = game.object("picture" + std::to_string(k));
  ASSERT_TRUE(picture && picture->touchX) << "picture" << k;
  game.send("tap " + touchAt(*picture));
  game.send("wait 1200");
  game.send("expect-scene puzzle" + std::to_string(k));
  std::vector<std::string> shown, wanted;
  for (const ListedObject& piece : game.objects("piece")) shown.push_back(piece.name);
  for (int i = 1; i <= pieces; ++i) wanted.push_back("piece" + std::to_string(i));
  std::sort(shown.begin(), shown.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(shown, wanted);
}

// Drops the topmost piece a little off its home: within the usual snapping margin it goes home.
void dragAPieceHome(GameProcess& game, int pieces) {
  const sheets::Cut* cut = sheets::findCut(pieces);
  ASSERT_NE(cut, nullptr);
  const auto listed = game.objects("piece");
  const auto piece = std::find_if(listed.begin(), listed.end(),
                                  [](const ListedObject& o) { return o.touchX.has_value(); });
  ASSERT_NE(piece, listed.end()) << "no piece to touch";
  const sheets::PieceCut& home = cut->piece(std::stoi(piece->name.substr(5)));
  game.send(dragLine(*piece, home.homeX + 15, home.homeY - 10));
  EXPECT_EQ(count(printed(game), "play chime.wav"), 1) << piece->name << " did not go home";
}

void backToTheTitle(GameProcess& game) {
  const auto back = game.object("backbutton");
  ASSERT_TRUE(back && back->touchX);
  game.send("tap " + touchAt(*back));
  game.send("wait 1400");
  game.send("expect-scene title");
  EXPECT_EQ(count(printed(game), "scene title"), 1);
}

struct BadSettings {
  const char* name;
  std::optional<std::string> boxFile;  // what settings.box holds before the launch
  std::vector<std::string> sets;       // `set KEY VALUE` lines before the title is built
};

// Binary bytes, a header in the wrong place, a line cut short, a bare carriage return.
constexpr char kJunk[] =
    "\x7f"
    "ELF\x02\x01\x01\0\0\xff\xfe quindle-box 1\n\tn\t\n\r\\q";

const BadSettings kBadSettings[] = {
    {"countSeven", std::nullopt, {"numberofpieces 7"}},
    {"countAWord", std::nullopt, {"numberofpieces many"}},
    {"countHuge", std::nullopt, {"numberofpieces 1e300"}},
    {"marginAWord", std::nullopt, {"margin x"}},
    {"marginBelowZero", std::nullopt, {"margin -40"}},
    {"placeFarRight", std::nullopt, {"puzzleplace 1e9"}},
    {"placeFarLeft", std::nullopt, {"puzzleplace -1e9"}},
    {"placeAWord", std::nullopt, {"puzzleplace left"}},
    {"switchesNotTrueOrFalse", std::nullopt, {"backhelp 1", "outline yes"}},
    {"boxOfJunk", std::string(kJunk, sizeof kJunk - 1), {}},
    {"boxOfTheWrongKinds",
     std::string("quindle-box 1\nbackhelp\tn\t2\nmargin\ts\tx\nnumberofpieces\tn\t7\n"
                 "outline\ts\ttrue\n"),
     {}},
};

void PrintTo(const BadSettings& bad, std::ostream* out) { *out << bad.name; }

class BadSettingsPlay : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsPlay, GiveAPlayableGame) {
  const BadSettings& bad = GetParam();
  GameProcess game({"--seed", "31"}, {}, [&](const fs::path& dataHome) {
    if (!bad.boxFile) return;
    fs::create_directories(dataFolderIn(dataHome));
    platform::writeRaw(dataFolderIn(dataHome) / "settings.box", *bad.boxFile);
  });
  ASSERT_TRUE(game.running());
  // The splash is showing: the title reads the box when it is built, after these.
  for (const std::string& set : bad.sets) game.send("set " + set);
  game.send("wait 5600");
  game.send("expect-scene title");

  // The strip where a first launch puts it, and it scrolls.
  const auto first = game.object("picture1");
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->x, 100, 0.11);
  dragStrip(game, 2, -200);
  openPuzzleOf(game, 3, 9);
  dragAPieceHome(game, 9);
  backToTheTitle(game);
  EXPECT_EQ(game.finish(), 0) << game.errors();

  // What the game wrote is a box it reads back.
  const std::string box = platform::readRaw(dataFolderIn(game.folder() / "data") / "settings.box");
  EXPECT_TRUE(box.starts_with("quindle-box 1\n")) << box;
}

INSTANTIATE_TEST_SUITE_P(Table, BadSettingsPlay, ::testing::ValuesIn(kBadSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways the data folder cannot take a file, for any user, root included.
struct Unwritable {
  const char* name;
  GameProcess::Prepare prepare;
  bool needsPermissions;  // root writes into a read-only folder all the same
};

const Unwritable kUnwritable[] = {
    {"aFileWhereTheDataFolderGoes",
     [](const fs::path& dataHome) {
       fs::create_directories(dataHome / "Merrow Falkrey");
       platform::writeRaw(dataFolderIn(dataHome), "a file, not a folder");
     },
     false},
    {"aFileWhereTheDataHomeGoes",
     [](const fs::path& dataHome) { platform::writeRaw(dataHome, "a file, not a folder"); }, false},
    {"aReadOnlyDataFolder",
     [](const fs::path& dataHome) {
       fs::create_directories(dataFolderIn(dataHome));
       fs::permissions(dataFolderIn(dataHome), fs::perms::owner_read | fs::perms::owner_exec);
     },
     true},
};

void PrintTo(const Unwritable& way, std::ostream* out) { *out << way.name; }

class UnwritablePlay : public ::testing::TestWithParam<Unwritable> {};

// The title saves the strip's place whenever a picture is opened; none of those saves can land,
// yet the game plays on from what it holds and says why it cannot save once.
TEST_P(UnwritablePlay, PlaysOnAndSaysOnceWhyItCannotSave) {
  const Unwritable& way = GetParam();
  if (way.needsPermissions && geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  GameProcess game({"--seed", "32"}, {}, way.prepare);
  ASSERT_TRUE(game.running());
  game.send("wait 5600");
  game.send("expect-scene title");
  for (double dx : {-200.0, -200.0, 200.0, -200.0}) dragStrip(game, 3, dx);
  openPuzzleOf(game, 4, 9);
  dragAPieceHome(game, 9);
  backToTheTitle(game);
  // The strip's place came back from the box in memory.
  const auto first = game.object("picture1");
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->x, -300, 0.11);
  dragStrip(game, 4, 200);
  openPuzzleOf(game, 3, 9);
  game.send("key back");
  game.send("wait 1400");
  game.send("expect-scene title");
  game.send("settings");
  const std::vector<std::string> settings = game.readUntil("settings end");
  EXPECT_EQ(count(settings, "setting numberofpieces 9"), 1);
  EXPECT_EQ(game.finish(), 0) << game.errors();
  if (way.needsPermissions) {
    fs::permissions(dataFolderIn(game.folder() / "data"), fs::perms::owner_all);
  }

  std::istringstream said(game.errors());
  std::vector<std::string> lines;
  for (std::string line; std::getline(said, line);) lines.push_back(line);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("not saved") != l.npos; }),
            1)
      << game.errors();
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size())
      << "a line said twice:\n"
      << game.errors();
}

INSTANTIATE_TEST_SUITE_P(Table, UnwritablePlay, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quindle::testing

// The game run as a hostile user or machine would run it: stopped by a signal, a data folder
// named wrongly, a file-size limit, a FIFO where a file goes, a picture said to be enormous, a
// touch taken away, script lines made to flood a terminal. Each gets a calm answer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/draw/pixels.h"
#include "support/damaged_images.h"
#include "support/game_process.h"

namespace quindle::testing {
namespace {

namespace fs = std::filesystem;
using platform::readRaw;
using platform::writeRaw;

fs::path dataFolderIn(const fs::path& dataHome) { return dataHome / "Merrow Falkrey" / "Quindle"; }

// Whether the game still answers; one that does not is killed, so a hung game fails the test
// instead of holding it up.
bool answers(GameProcess& game) {
  game.send("settings");
  const std::vector<std::string> lines = game.readUntil("settings end");
  if (!lines.empty() && lines.back() == "settings end") return true;
  game.signal(SIGKILL);
  return false;
}

// Everything it prints until it ends; a game that goes silent without ending is killed.
void drain(GameProcess& game) {
  game.readUntil("\n");
  game.signal(SIGKILL);
}

void toTheTitle(GameProcess& game) {
  game.send("wait 4500");
  game.send("frames 1");
  game.send("expect-scene title");
}

TEST(StopSignals, EndEveryScriptedRunWithTheSignalsStatusAndTheSettingsSaved) {
  struct Case {
    int signal;
    int status;
    bool fromFile;
  };
  for (const Case c : {Case{SIGINT, 130, false}, Case{SIGTERM, 143, false}, Case{SIGINT, 130, true},
                       Case{SIGTERM, 143, true}}) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.fromFile ? " a script file" : " input"));
    platform::ScratchFolder scripts;
    std::vector<std::string> args;
    const std::string setting = "set lastscene stopped";
    if (c.fromFile) {
      // Far longer than any test runs: only the signal ends it.
      const fs::path script = scripts.path() / "long.script";
      writeRaw(script, setting + "\nsettings\nwait 100000000\n");
      args = {"--script", script.string()};
    }
    GameProcess game(args);
    if (!c.fromFile) {
      game.send(setting);
      game.send("settings");
    }
    ASSERT_EQ(game.readUntil("settings end").back(), "settings end") << game.errors();
    // The input stays open: the game waits on it, or on its long wait, when the signal comes.
    game.signal(c.signal);
    drain(game);
    EXPECT_EQ(game.finish(), c.status) << game.errors();
    const std::string box = readRaw(dataFolderIn(game.folder() / "data") / "settings.box");
    EXPECT_NE(box.find("lastscene\ts\tstopped\n"), std::string::npos) << box;
  }
}

TEST(DataHome, AnEmptyOrRelativeXdgDataHomeCountsAsUnset) {
  const bool rootFolderThere = fs::exists("/Merrow Falkrey");
  for (const std::string xdg : {"", "rel/data"}) {
    SCOPED_TRACE("XDG_DATA_HOME=" + xdg);
    GameProcess game({}, {"XDG_DATA_HOME=" + xdg});
    game.send("set lastscene here");
    ASSERT_TRUE(answers(game));
    EXPECT_EQ(game.finish(), 0) << game.errors();
    // HOME is the test's folder, which is also where the game runs.
    const fs::path box = dataFolderIn(game.folder() / ".local" / "share") / "settings.box";
    EXPECT_NE(readRaw(box).find("lastscene\ts\there\n"), std::string::npos) << game.errors();
    EXPECT_FALSE(fs::exists(game.folder() / "rel"));
    EXPECT_FALSE(fs::exists(game.folder() / "Merrow Falkrey"));
    EXPECT_TRUE(rootFolderThere || !fs::exists("/Merrow Falkrey"));
  }
}

TEST(DataHome, WithoutAnAbsoluteHomeEitherTheGameSaysSoAndPlays) {
  for (const std::string home : {"", "rel/home"}) {
    SCOPED_TRACE("HOME=" + home);
    GameProcess game({}, {"XDG_DATA_HOME=", "HOME=" + home});
    toTheTitle(game);
    ASSERT_TRUE(answers(game));
    EXPECT_EQ(game.finish(), 0) << game.errors();
    EXPECT_NE(game.errors().find("no user data folder"), std::string::npos) << game.errors();
    EXPECT_FALSE(fs::exists(game.folder() / "rel"));
    EXPECT_FALSE(fs::exists(game.folder() / "Merrow Falkrey"));
  }
}

// A second account made the data folder in a shared XDG_DATA_HOME, open to all, with its
// documents a link into the player's own private folder. The game uses none of it: it says so
// once, plays from its defaults in memory, and writes nothing there or through the link.
TEST(DataHome, AnotherUsersDataFolderOpenToAllIsRefusedAndNothingGoesThroughItsLink) {
  platform::ScratchFolder player;
  const fs::path privateFolder = player.path() / "private";
  fs::create_directories(privateFolder);
  GameProcess game({}, {}, [&](const fs::path& dataHome) {
    const fs::path data = dataFolderIn(dataHome);
    fs::create_directories(data);
    fs::create_directory_symlink(privateFolder, data / "documents");
    for (const fs::path& made : {data.parent_path(), data}) {
      fs::permissions(made, fs::perms::all);
      // Root, which tests may run as, gives it to another user.
      if (geteuid() == 0) {
        ASSERT_EQ(chown(made.c_str(), 4242, 4242), 0);
      }
    }
  });
  toTheTitle(game);
  // Past the title's fade in.
  game.send("wait 1200");
  game.send("settings");
  const std::vector<std::string> settings = game.readUntil("settings end");
  EXPECT_NE(std::find(settings.begin(), settings.end(), "setting numberofpieces 9"),
            settings.end());
  const std::optional<ListedObject> picture = game.object("picture2");
  ASSERT_TRUE(picture && picture->touchX);
  game.send("tap " + std::to_string(*picture->touchX) + ' ' + std::to_string(*picture->touchY));
  game.send("wait 1500");
  game.send("expect-scene puzzle2");
  ASSERT_TRUE(answers(game));
  EXPECT_EQ(game.finish(), 0) << game.errors();

  const std::string said = game.errors();
  const auto lines = std::count(said.begin(), said.end(), '\n');
  EXPECT_EQ(lines, 1) << said;
  EXPECT_NE(said.find("is not used"), std::string::npos) << said;
  EXPECT_TRUE(fs::is_empty(privateFolder)) << "written through the link";
  EXPECT_FALSE(fs::exists(dataFolderIn(game.folder() / "data") / "settings.box"));
}

TEST(FileSizeLimit, ASaveBeyondItFailsLikeAnyFailedSaveAndTheGamePlaysOn) {
  // As `ulimit -f 1` leaves it: a kilobyte a file. The game inherits it as it starts.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  GameProcess game;
  setrlimit(RLIMIT_FSIZE, &old);

  game.send("set lastscene short");
  game.send("set lastscene " + std::string(3000, 'x'));
  game.send("settings");
  const std::vector<std::string> lines = game.readUntil("settings end");
  // The value stays in memory for the rest of the run.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("setting lastscene \"xxxx");
  }));
  ASSERT_TRUE(answers(game));
  // The failed set, not a death by SIGXFSZ.
  EXPECT_EQ(game.finish(), 1) << game.errors();
  EXPECT_NE(game.errors().find("File too large"), std::string::npos) << game.errors();
  const fs::path box = dataFolderIn(game.folder() / "data") / "settings.box";
  EXPECT_NE(readRaw(box).find("lastscene\ts\tshort\n"), std::string::npos);
  EXPECT_EQ(platform::temporariesBeside(box), 0);
}

TEST(NotARegularFile, AFifoInPlaceOfTheBoxOrTheRatingFileIsUnreadableAndTheGameStarts) {
  for (const std::string file : {"settings.box", "documents/rating.data"}) {
    SCOPED_TRACE(file);
    GameProcess game({}, {}, [&](const fs::path& dataHome) {
      const fs::path fifo = dataFolderIn(dataHome) / file;
      fs::create_directories(fifo.parent_path());
      ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    });
    toTheTitle(game);
    ASSERT_TRUE(answers(game)) << "the start waited on the FIFO";
    EXPECT_EQ(game.finish(), 0) << game.errors();
    EXPECT_NE(game.errors().find("not a regular file"), std::string::npos) << game.errors();
  }
}

// Headers that say 20000 pixels square: decoded, such a picture would take gigabytes.
std::string hugePngHeader() {
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string("\0\0\0\x0d", 4) + "IHDR";
  png += std::string("\0\0\x4e\x20\0\0\x4e\x20\x08\x02\0\0\0", 13);
  png += std::string(4, '\0');  // the check sum: the header is refused before anything reads it
  return png + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

// A JPEG's start of frame after an application segment, and after it what a guessing decoder
// could take for another kind of picture.
std::string hugeJpegHeader() {
  std::string jpeg = "\xff\xd8\xff\xe0" + std::string("\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 16);
  jpeg += "\xff\xc0" +
          std::string("\0\x11\x08\x4e\x20\x4e\x20\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 17);
  return jpeg + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"/>";
}

TEST(LargeImage, APictureSaidToBeLargerThanTheLimitIsRefusedByNameBeforeItIsDecoded) {
  for (const std::string& header : {hugePngHeader(), hugeJpegHeader()}) {
    SCOPED_TRACE(header.substr(0, 4));
    platform::ScratchFolder assets;
    platform::copyAssets(platform::assetRootFromEnvironment(), assets.path(),
                         [&](const std::string& name, const fs::path&) {
                           return name.starts_with("titlepage") ? std::optional(header)
                                                                : std::nullopt;
                         });
    GameProcess game({"--assets", assets.path().string()});
    toTheTitle(game);
    ASSERT_TRUE(answers(game));
    EXPECT_EQ(game.finish(), 0) << game.errors();
    const std::string said = game.errors();
    EXPECT_NE(said.find("titlepage"), std::string::npos) << said;
    EXPECT_NE(said.find("20000 x 20000"), std::string::npos) << said;
  }
}

// A picture cut short once made the game read its last chunk for ever: now each is refused by
// name as the splash loads it, and the game plays on to the title without it.
TEST(DamagedImage, ACutShortOrDamagedPictureIsRefusedByNameAndTheGamePlaysOn) {
  const fs::path shipped = platform::assetRootFromEnvironment();
  for (const DamagedImage& damaged : damagedImages(shipped)) {
    SCOPED_TRACE(damaged.what);
    platform::ScratchFolder assets;
    platform::copyAssets(shipped, assets.path(), [&](const std::string& name, const fs::path&) {
      return name == damaged.file ? std::optional(damaged.bytes) : std::nullopt;
    });
    GameProcess game({"--assets", assets.path().string()});
    toTheTitle(game);
    if (!answers(game)) {
      ADD_FAILURE() << "the game hung on " << damaged.file;
      continue;
    }
    EXPECT_EQ(game.finish(), 0) << game.errors();
    const std::string said = game.errors();
    EXPECT_NE(said.find((assets.path() / damaged.file).string() + ": "), std::string::npos) << said;
    EXPECT_NE(said.find(damaged.said), std::string::npos) << said;
    EXPECT_EQ(said.find("libpng"), std::string::npos) << said;
  }
}

TEST(TitlePicture, ACancelledTouchLeavesNoPictureLookingPressed) {
  GameProcess game;
  toTheTitle(game);
  const std::optional<ListedObject> picture = game.object("picture1");
  ASSERT_TRUE(picture && picture->touchX);
  const fs::path before = game.folder() / "before.png", after = game.folder() / "after.png";
  // Once the title has faded in and lies still.
  game.send("wait 2000");
  game.send("shot " + before.string());
  const double x = *picture->touchX, y = *picture->touchY;
  game.send("down " + std::to_string(x) + ' ' + std::to_string(y));
  game.send("move " + std::to_string(x) + ' ' + std::to_string(y + 2));
  // The same finger down again elsewhere: the end of its first touch was lost, so the system
  // cancels that touch.
  game.send("down 240 40");
  game.send("frames 2");
  game.send("shot " + after.string());
  ASSERT_TRUE(answers(game));
  EXPECT_EQ(game.finish(), 0) << game.errors();

  const auto a = platform::readImageFile(before.string());
  const auto b = platform::readImageFile(after.string());
  ASSERT_TRUE(a && b);
  int changed = 0;
  // The picture's own square, 60 units about its touch point.
  for (int py = static_cast<int>(y) - 30; py < static_cast<int>(y) + 30; ++py) {
    for (int px = static_cast<int>(x) - 30; px < static_cast<int>(x) + 30; ++px) {
      if (!(a->at(px, py) == b->at(px, py))) ++changed;
    }
  }
  EXPECT_EQ(changed, 0) << "picture1 still looks pressed";
}

TEST(ScriptRefusals, ShowAShortPrintableExcerptOfWhatTheyRefused) {
  const std::string flood = "\x1b]0;owned\x07\x1b[2J" + std::string(20 * 1024 * 1024, 'w');
  GameProcess game;
  for (const std::string& line :
       {"goto " + flood, flood, "key " + flood, "frames 1 " + flood, "shot " + flood}) {
    game.send(line);
  }
  ASSERT_TRUE(answers(game));
  EXPECT_NE(game.finish(), 0);
  const std::string said = game.errors();
  EXPECT_LT(said.size(), 5000u);
  EXPECT_EQ(said.find('\x1b'), std::string::npos);
  EXPECT_EQ(said.find('\x07'), std::string::npos);
  // Each says what it refused, cut short.
  EXPECT_NE(said.find("\\x1b]0;owned\\x07\\x1b[2Jwww"), std::string::npos) << said;
  EXPECT_NE(said.find("www..."), std::string::npos) << said;
}

// A line of two megabytes, from the input or a file: refused by its number, and the next line
// runs; the game's memory stays that of a line of a megabyte.
TEST(ScriptRefusals, ALineOverAMegabyteIsRefusedByItsNumberAndTheNextLineRuns) {
  const std::string huge = "set lastscene " + std::string(2 << 20, 'x');
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "a script file" : "input");
    platform::ScratchFolder scripts;
    std::vector<std::string> args;
    if (fromFile) {
      const fs::path script = scripts.path() / "long.script";
      writeRaw(script, "wait 10\n" + huge + "\nsettings\n");
      args = {"--script", script.string()};
    }
    GameProcess game(args);
    if (!fromFile) {
      game.send("wait 10");
      game.send(huge);
      game.send("settings");
    }
    const std::vector<std::string> lines = game.readUntil("settings end");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "settings end");
    EXPECT_EQ(game.finish(), 2) << game.errors();
    EXPECT_NE(game.errors().find("line 2: a line longer than 1048576 bytes is refused: 'set "
                                 "lastscene xxx"),
              std::string::npos)
        << game.errors();
  }
}

}  // namespace
}  // namespace quindle::testing

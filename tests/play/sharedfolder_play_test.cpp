// Two games saving into one data folder while a third starts again and again, as on a child's
// machine with two sessions open: no save fails, no start finds a box it cannot read, and the
// box left at the end is the last one a writer saved, whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/game_process.h"

namespace quindle::testing {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kSaves = 300;  // each save runs several times slower under the sanitizers
#else
constexpr int kSaves = 1000;
#endif

// Sent in bursts, each answered before the next goes, so the readers start while the writers
// are in the middle of their saves.
constexpr int kBurst = 25;

// One writer's value for a save: long for one, short for the other, as a tear shows best.
std::string value(char writer, int save) {
  std::string text(1, writer);
  text += std::to_string(save);
  if (writer == 'a') text.resize(300, 'a');
  return text;
}

int corruptCopies(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) ++count;
  }
  return count;
}

TEST(SharedDataFolder, TwoGamesSavingAndAThirdStartingLoseNothing) {
  platform::ScratchFolder shared;
  const fs::path data = shared.path() / "Merrow Falkrey" / "Quindle";
  auto intoShared = [&](const fs::path& dataHome) {
    fs::create_directory_symlink(shared.path(), dataHome);
  };
  GameProcess a({}, {}, intoShared), b({}, {}, intoShared);
  ASSERT_TRUE(a.running() && b.running());

  std::vector<std::string> readValues;
  int reads = 0, unreadable = 0;
  auto startAReader = [&] {
    GameProcess reader({}, {}, intoShared);
    reader.send("settings");
    for (const std::string& line : reader.readUntil("settings end")) {
      if (line.starts_with("setting lastscene ")) readValues.push_back(line.substr(18));
    }
    EXPECT_EQ(reader.finish(), 0) << reader.errors();
    const std::string said = reader.errors();
    if (said.find("cannot be read") != said.npos || said.find("is damaged") != said.npos) {
      ++unreadable;
    }
    ++reads;
  };

  auto saves = [&](int from, int to) {
    for (int save = from; save < to; ++save) {
      a.send("set lastscene " + value('a', save));
      b.send("set lastscene " + value('b', save));
    }
    a.send("settings");
    b.send("settings");
  };
  auto saved = [&] {
    a.readUntil("settings end");
    b.readUntil("settings end");
  };
  for (int done = 0; done < kSaves - 1; done += kBurst) {
    saves(done, std::min(done + kBurst, kSaves - 1));
    // A reader starts while both games work through their burst; its start saves too.
    startAReader();
    saved();
  }
  // The last save of each comes after every start's, so one of them is the box that stays.
  saves(kSaves - 1, kSaves);
  saved();
  EXPECT_EQ(a.finish(), 0) << a.errors();
  EXPECT_EQ(b.finish(), 0) << b.errors();
  int failedSaves = 0;
  for (const std::string& said : {a.errors(), b.errors()}) {
    for (std::size_t at = said.find("could not be saved"); at != std::string::npos;
         at = said.find("could not be saved", at + 1)) {
      ++failedSaves;
    }
  }

  // Whatever a start read was one writer's whole value, or the first start's default.
  int torn = 0;
  for (const std::string& read : readValues) {
    const bool whole =
        read == "\"title\"" || (read.size() > 2 && (read[1] == 'b' || read.size() == 302));
    torn += whole ? 0 : 1;
  }
  GameProcess last({}, {}, intoShared);
  last.send("settings");
  std::string finalValue;
  for (const std::string& line : last.readUntil("settings end")) {
    if (line.starts_with("setting lastscene ")) finalValue = line.substr(18);
  }
  EXPECT_EQ(last.finish(), 0);
  const std::string lastOfA = '"' + value('a', kSaves - 1) + '"';
  const std::string lastOfB = '"' + value('b', kSaves - 1) + '"';

  EXPECT_EQ(failedSaves, 0) << a.errors() << b.errors();
  EXPECT_EQ(unreadable, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(corruptCopies(data), 0);
  EXPECT_EQ(platform::temporariesBeside(data / "settings.box"), 0);
  EXPECT_TRUE(finalValue == lastOfA || finalValue == lastOfB) << finalValue;
  std::printf(
      "shared data folder: 2 games saved %d times each, in %d rounds of at most %d saves "
      "with a third game starting in each; %d saves failed, %d starts found the box "
      "unreadable, %d reads torn, %d boxes moved aside\n",
      kSaves, reads, kBurst, failedSaves, unreadable, torn, corruptCopies(data));
}

}  // namespace
}  // namespace quindle::testing

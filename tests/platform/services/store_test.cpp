/*
 * Tests the saved key-value boxes against real files in a scratch folder, and the text format
 * behind them. The StoreTest cases open a box, change and save it, then call relaunch() so that a
 * new Store has to read the file again; without that step an open box would only show what is in
 * memory. Several cases first plant damage, such as junk bytes, a folder in the file's place or a
 * leftover temporary, and capture stderr to check what the player is told. The BoxFormat cases
 * need no folder and feed text straight to Box::parse.
 */
#include "platform/services/store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "platform/services/files.h"
#include "support/descriptors.h"
#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1.
int linesSaid(const std::string& said) {
  return static_cast<int>(std::count(said.begin(), said.end(), '\n'));
}

class StoreTest : public ::testing::Test {
 protected:
  // What the next launch sees: the boxes of this run are forgotten, the files stay.
  void relaunch() { store = std::make_unique<Store>(data); }
  // The same in another data folder.
  void relaunchIn(const fs::path& folder) {
    // The folder has to be replaced first, because relaunch() builds the new Store from data.
    data = DataFolder(folder);
    relaunch();
  }

  std::shared_ptr<Box> openBox(std::string_view name) { return store->open(name); }

  fs::path file(const std::string& name) { return scratch.path() / name; }

  // The order of these three matters: each is built from the one above it, and they are destroyed
  // in reverse, so the Store is gone before the scratch folder is.
  ScratchFolder scratch;
  DataFolder data{scratch.path()};
  std::unique_ptr<Store> store = std::make_unique<Store>(data);
};

TEST_F(StoreTest, EveryOpeningInARunGivesTheSameBox) {
  auto settings = openBox("settings");
  settings->store("margin", 40);
  // Compares the pointers, not the contents: two callers in one run must share one object, or the
  // later save of one would undo the other's values.
  EXPECT_EQ(openBox("settings"), settings);
  EXPECT_EQ(openBox("settings")->retrieveNumber("margin"), 40);
  EXPECT_NE(openBox("other"), settings);
}

TEST_F(StoreTest, RetrieveGivesNoValueForAKeyNeverStored) {
  auto box = openBox("settings");
  EXPECT_EQ(box->retrieve("numberofpieces"), std::nullopt);
  box->store("numberofpieces", 9);
  EXPECT_EQ(box->retrieve("numberofpieces"), StoredValue(9));
  // A value of another kind is not silently turned into the one asked for.
  EXPECT_EQ(box->retrieveBool("numberofpieces"), std::nullopt);
  EXPECT_EQ(box->retrieveString("numberofpieces"), std::nullopt);
}

TEST_F(StoreTest, StoreReplacesAndStoreIfAbsentKeepsWhatIsThere) {
  auto box = openBox("settings");
  EXPECT_TRUE(box->storeIfAbsent("backhelp", true));
  // The refused value differs from the stored one, so a wrong overwrite would show in the next
  // check.
  EXPECT_FALSE(box->storeIfAbsent("backhelp", false));
  EXPECT_EQ(box->retrieveBool("backhelp"), true);
  box->store("backhelp", false);
  EXPECT_EQ(box->retrieveBool("backhelp"), false);
  // A value of another kind counts as present too.
  EXPECT_FALSE(box->storeIfAbsent("backhelp", 1));
  EXPECT_EQ(box->keys(), std::vector<std::string>{"backhelp"});
}

TEST_F(StoreTest, TextsAreNeverMistakenForBooleans) {
  auto box = openBox("settings");
  // A char pointer converts to bool by a built-in conversion, which C++ prefers to the one that
  // makes a std::string. Without an overload or check for it, "text" would be stored as true, so
  // each way of passing a text is tried.
  box->store("a", "text");
  box->store("b", std::string("text"));
  box->store("c", std::string_view("text"));
  for (const char* key : {"a", "b", "c"}) EXPECT_EQ(box->retrieveString(key), "text") << key;
}

TEST_F(StoreTest, SavedValuesComeBackAtTheNextLaunch) {
  // Chosen for what a text file loses easily: 0.1 has no exact binary form, 1e308 is near the top
  // of a double, and tabs, line ends and backslashes need escaping in keys as well as values. The
  // text with a NUL gives its length, 3, since it would otherwise end after the "a".
  const std::pair<std::string, StoredValue> values[] = {
      {"numberofpieces", 16},
      {"puzzleplace", -233.75},
      {"margin", 40},
      {"backhelp", false},
      {"adsactive3", true},
      {"tiny", 0.1},
      {"huge", 1e308},
      {"negativezero", -0.0},
      {"infinite", std::numeric_limits<double>::infinity()},
      {"empty", ""},
      {"escapes", "tab\there\nnewline\rreturn\\back\\tslash"},
      {"utf8", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a \xe6\x97\xa5\xe6\x9c\xac"},
      {"nul", std::string("a\0b", 3)},
      {"long", std::string(1 << 20, 'z')},
      {"key\twith\nodd\\chars", "v"},
      {"", "empty key"},
  };
  auto box = openBox("settings");
  for (const auto& [key, value] : values) box->store(key, value);
  ASSERT_TRUE(box->save());

  relaunch();
  auto again = openBox("settings");
  // The old box is still held here, so its address cannot be reused, and a different pointer
  // proves that the values came from the file.
  EXPECT_NE(again, box);
  EXPECT_EQ(again->keys().size(), std::size(values));
  for (const auto& [key, value] : values)
    EXPECT_EQ(again->retrieve(key), value) << quotedForLog(key);
  // -0.0 == 0.0 is true, so the comparison in the loop cannot notice a lost sign.
  EXPECT_TRUE(std::signbit(*again->retrieveNumber("negativezero")));
}

TEST_F(StoreTest, NotANumberSurvivesASave) {
  auto box = openBox("settings");
  box->store("x", std::nan(""));
  ASSERT_TRUE(box->save());
  relaunch();
  auto x = openBox("settings")->retrieveNumber("x");
  ASSERT_TRUE(x.has_value());
  // Not a number is unequal even to itself, so this value cannot join the table of the test above,
  // which compares with ==.
  EXPECT_TRUE(std::isnan(*x));
}

TEST_F(StoreTest, ValuesLeftUnsavedAreNotKept) {
  auto box = openBox("settings");
  box->store("numberofpieces", 12);
  ASSERT_TRUE(box->save());
  box->store("numberofpieces", 20);
  relaunch();
  EXPECT_EQ(openBox("settings")->retrieveNumber("numberofpieces"), 12);
}

TEST_F(StoreTest, DefaultsGoOnlyWhereAbsentAcrossLaunches) {
  // Stands for the start of a launch: puzzleplace is set every time, the rest only where absent.
  // At the second call the saved 16 therefore stays, while the saved -500 becomes 100 again.
  auto writeDefaults = [this] {
    auto settings = openBox("settings");
    settings->store("puzzleplace", 100);
    settings->storeIfAbsent("adsactive3", true);
    settings->storeIfAbsent("numberofpieces", 9);
    settings->storeIfAbsent("backhelp", true);
    settings->storeIfAbsent("outline", true);
    settings->storeIfAbsent("margin", 40);
    return settings->save();
  };
  ASSERT_TRUE(writeDefaults());
  auto settings = openBox("settings");
  settings->store("numberofpieces", 16);
  settings->store("backhelp", false);
  settings->store("adsactive3", false);
  settings->store("puzzleplace", -500);
  ASSERT_TRUE(settings->save());

  relaunch();
  ASSERT_TRUE(writeDefaults());
  auto reopened = openBox("settings");
  // The keys come back sorted, not in the order stored: puzzleplace was stored first and is listed
  // last.
  EXPECT_EQ(reopened->keys(),
            (std::vector<std::string>{"adsactive3", "backhelp", "margin", "numberofpieces",
                                      "outline", "puzzleplace"}));
  EXPECT_EQ(reopened->retrieveNumber("numberofpieces"), 16);
  EXPECT_EQ(reopened->retrieveBool("backhelp"), false);
  EXPECT_EQ(reopened->retrieveBool("adsactive3"), false);
  EXPECT_EQ(reopened->retrieveBool("outline"), true);
  EXPECT_EQ(reopened->retrieveNumber("puzzleplace"), 100);
}

TEST_F(StoreTest, CorruptBoxOpensEmptySaysSoAndIsKeptAside) {
  const std::string junk = "numberofpieces=16\n\xff\xfe garbage";
  writeRaw(file("settings.box"), junk);

  CaptureStderr();
  auto box = openBox("settings");
  std::string said = GetCapturedStderr();
  EXPECT_TRUE(box->keys().empty());
  EXPECT_NE(said.find("settings"), std::string::npos) << said;
  EXPECT_NE(said.find("settings.corrupt"), std::string::npos) << said;
  // The whole file is kept byte for byte, including the bytes that are not valid UTF-8, so that
  // nothing the player had is lost.
  EXPECT_EQ(readRaw(file("settings.corrupt")), junk);

  box->store("margin", 40);
  ASSERT_TRUE(box->save());
  EXPECT_EQ(readRaw(file("settings.corrupt")), junk);

  // A second damaged box does not push the first one out.
  writeRaw(file("settings.box"), "quindle-box 1\nmargin\tn\tforty\n");
  // The header is right this time and only the number is bad. The relaunch is needed because the
  // running Store would hand back the box it already has, without looking at the file.
  relaunch();
  CaptureStderr();
  EXPECT_TRUE(openBox("settings")->keys().empty());
  GetCapturedStderr();
  EXPECT_EQ(readRaw(file("settings.corrupt")), junk);
  EXPECT_EQ(readRaw(file("settings.corrupt2")), "quindle-box 1\nmargin\tn\tforty\n");
}

TEST_F(StoreTest, UnreadableBoxOpensEmpty) {
  fs::create_directories(file("settings.box"));
  CaptureStderr();
  auto box = openBox("settings");
  std::string said = GetCapturedStderr();
  EXPECT_TRUE(box->keys().empty());
  EXPECT_NE(said.find("settings.box"), std::string::npos) << said;
  box->store("margin", 40);
  // The folder stood here before the opening, and the save must still get through. In
  // SaveReportsFailureTruthfully it appears after the opening, and there the save must fail.
  EXPECT_TRUE(box->save());
}

// A box that is there but cannot be read may hold all the user chose: it is left byte for byte,
// the game plays with its defaults in memory, and no save of the run goes over it.
TEST_F(StoreTest, ABoxThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
  // One way for a reading to fail: open() sets up the fault, opens the box under it and hands the
  // box back, and said is the system's reason that the message must contain.
  struct Way {
    const char* name;
    const char* said;
    bool needsPermissions;  // root reads any file
    std::function<std::shared_ptr<Box>()> open;
  };
  const Way ways[] = {
      {"no file descriptor left", "Too many open files", false,
       [this] {
         // A local object, so it is still in force while openBox runs and goes only after the box
         // to return has been made.
         NoFileDescriptorsLeft none;
         EXPECT_TRUE(none.lowered());
         return openBox("settings");
       }},
      {"a box the user may not read", "Permission denied", true,
       [this] {
         fs::permissions(file("settings.box"), fs::perms::none);
         auto box = openBox("settings");
         // Given back before the box is returned, so the saves below are refused because of the
         // failed reading and not because of the file's mode, and readRaw can compare the bytes.
         fs::permissions(file("settings.box"), fs::perms::owner_read | fs::perms::owner_write);
         return box;
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    if (way.needsPermissions && geteuid() == 0) continue;
    relaunch();
    auto chosen = openBox("settings");
    chosen->store("numberofpieces", 24);
    chosen->store("outline", false);
    ASSERT_TRUE(chosen->save());
    const std::string before = readRaw(file("settings.box"));

    relaunch();
    CaptureStderr();
    auto box = way.open();
    EXPECT_TRUE(box->keys().empty());
    box->store("numberofpieces", 9);
    box->store("outline", true);
    EXPECT_FALSE(box->save());
    EXPECT_FALSE(box->save());
    // Opening again in the same run gives the same box, even though the file could be read by now:
    // the refusal to save lasts until the next launch.
    EXPECT_EQ(openBox("settings"), box);
    const std::string said = GetCapturedStderr();
    // The one line covers the failed opening, both refused saves and the second opening together.
    EXPECT_EQ(linesSaid(said), 1) << said;
    EXPECT_NE(said.find(way.said), std::string::npos) << said;
    EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
    EXPECT_EQ(box->retrieveNumber("numberofpieces"), 9) << "the run plays on from memory";

    EXPECT_EQ(readRaw(file("settings.box")), before);
    EXPECT_FALSE(fs::exists(file("settings.corrupt")));
    relaunch();
    // The next launch finds the 24 saved at first, not the 9 the blocked run played with.
    EXPECT_EQ(openBox("settings")->retrieveNumber("numberofpieces"), 24);
  }
}

TEST_F(StoreTest, CrashBetweenWriteAndRenameLeavesTheOldBox) {
  auto box = openBox("settings");
  box->store("numberofpieces", 20);
  ASSERT_TRUE(box->save());
  // What a crash before the rename leaves: the new box, possibly torn, beside the old one.
  writeRaw(file("settings.box.4242-00000000cafef00d.tmp"), "quindle-box 1\nnumberofpieces\tn\t2");

  // The torn file ends in the middle of its number, without a line end. The reopened box must give
  // 20, which shows that the temporary is not read in place of the box.
  relaunch();
  auto reopened = openBox("settings");
  EXPECT_EQ(reopened->retrieveNumber("numberofpieces"), 20);
  reopened->store("numberofpieces", 24);
  ASSERT_TRUE(reopened->save());
  // The planted file is only moments old, so the save leaves it alone, as the next test explains,
  // and the save's own temporary must be gone.
  EXPECT_EQ(temporariesBeside(file("settings.box")), 1) << "only the crashed save's file";
  relaunch();
  EXPECT_EQ(openBox("settings")->retrieveNumber("numberofpieces"), 24);
}

TEST_F(StoreTest, ASaveClearsWhatSavesKilledLongAgoLeftButNotASaveUnderWay) {
  // Four leftovers: two of this box under both forms of temporary name, one of this box just
  // written, and one belonging to another file. Age and name must both fit before a save deletes
  // one.
  const fs::path old = file("settings.box.4242-00000000cafef00d.tmp");
  const fs::path olderName = file("settings.box.tmp");
  const fs::path fresh = file("settings.box.4343-00000000feedf00d.tmp");
  const fs::path otherFile = file("rating.data.4242-00000000cafef00d.tmp");
  for (const fs::path& left : {old, olderName, fresh, otherFile}) writeRaw(left, "torn");
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  // fresh is left out and keeps the time of its writing, which is all that sets it apart from old.
  for (const fs::path& left : {old, olderName, otherFile}) fs::last_write_time(left, longAgo);

  auto box = openBox("settings");
  box->store("margin", 40);
  ASSERT_TRUE(box->save());
  EXPECT_FALSE(fs::exists(old));
  EXPECT_FALSE(fs::exists(olderName));
  EXPECT_TRUE(fs::exists(fresh)) << "another game's save may be writing it";
  EXPECT_TRUE(fs::exists(otherFile)) << "not the box's";
}

TEST_F(StoreTest, SaveReportsFailureTruthfully) {
  auto box = openBox("settings");
  box->store("margin", 40);
  ASSERT_TRUE(box->save());
  // The rename cannot replace a folder: the save must fail and keep nothing half-done.
  fs::remove(file("settings.box"));
  // The box was opened and saved while its path was free, so only the save meets the folder. The
  // folder inside it keeps it from being empty, so it cannot simply be removed as an empty one.
  fs::create_directories(file("settings.box/inside"));
  CaptureStderr();
  EXPECT_FALSE(box->save());
  std::string said = GetCapturedStderr();
  EXPECT_NE(said.find("settings"), std::string::npos) << said;
  // A failed save must take its own temporary away, or every retry would leave one more.
  EXPECT_EQ(temporariesBeside(file("settings.box")), 0);
}

TEST_F(StoreTest, SaveFailsWhereTheFolderCannotBeMade) {
  writeRaw(scratch.path() / "blocked", "a file, not a folder");
  // blocked is a plain file, so no folder can be made beneath it, and the save fails before there
  // is anywhere to write.
  relaunchIn(scratch.path() / "blocked" / "store");
  CaptureStderr();
  auto box = openBox("settings");
  box->store("margin", 40);
  EXPECT_FALSE(box->save());
  GetCapturedStderr();
}

// The title saves at every drag of its strip: a box that cannot be saved says why at its first
// failed save only, keeps its values for the run, and says again only after a save succeeded.
TEST_F(StoreTest, AFailingBoxSaysWhyOnceUntilASaveSucceeds) {
  // One way to make saving fail and to mend it again. block runs twice for each way, the second
  // time after a successful save, so it must first clear whatever that save left.
  struct Way {
    const char* name;
    fs::path folder;  // of the store, under the scratch folder
    std::function<void(const fs::path&scratch)> block, unblock;
  };
  const Way ways[] = {
      {"a folder where the box's file goes", ".",
       [](const fs::path& scratch) {
         fs::remove_all(scratch / "settings.box");
         fs::create_directories(scratch / "settings.box" / "inside");
       },
       [](const fs::path& scratch) { fs::remove_all(scratch / "settings.box"); }},
      {"a file where the store's folder goes", "blocked/store",
       [](const fs::path& scratch) {
         // After the successful save blocked is a real folder with the box in it, so it goes with
         // its contents before a file can take its name.
         fs::remove_all(scratch / "blocked");
         writeRaw(scratch / "blocked", "a file, not a folder");
       },
       [](const fs::path& scratch) { fs::remove(scratch / "blocked"); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    relaunchIn(scratch.path() / way.folder);
    auto box = openBox("settings");
    // Blocked only after the opening, so the opening itself has nothing to report and the line
    // counted below can only come from the saves.
    way.block(scratch.path());
    CaptureStderr();
    for (int place = 1; place <= 6; ++place) {
      box->store("puzzleplace", place);
      EXPECT_FALSE(box->save());
    }
    std::string said = GetCapturedStderr();
    EXPECT_EQ(linesSaid(said), 1) << said;
    EXPECT_NE(said.find("\"settings\" not saved"), std::string::npos) << said;
    EXPECT_EQ(box->retrieveNumber("puzzleplace"), 6);

    way.unblock(scratch.path());
    // Capture starts before the successful save, so the single line expected below also shows that
    // a success says nothing and that three new failures speak once.
    CaptureStderr();
    EXPECT_TRUE(box->save());
    way.block(scratch.path());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(box->save());
    said = GetCapturedStderr();
    EXPECT_EQ(linesSaid(said), 1) << said;
    way.unblock(scratch.path());
  }
}

TEST_F(StoreTest, RefusedBoxNamesStayInMemory) {
  // Beyond names that lead out of the folder, "se..ttings" is refused for merely containing two
  // dots. A refused box still works in memory; only its saves fail, and it must say so.
  for (const char* name : {"", "..", "../settings", "a/b", "/tmp/x", "a\\b", "se..ttings"}) {
    SCOPED_TRACE(quotedForLog(name));
    CaptureStderr();
    auto box = openBox(name);
    box->store("margin", 40);
    EXPECT_EQ(box->retrieveNumber("margin"), 40);
    EXPECT_FALSE(box->save());
    EXPECT_FALSE(GetCapturedStderr().empty());
  }
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(BoxFormat, JunkNeverParsesAndNeverThrows) {
  // Most differ from a good box in one detail: a missing last line end, which is how a torn write
  // looks, a number too big for a double (1e999), an unknown escape, or a key given twice. The
  // text with NULs states its length, 14 for the header line plus 3, because it would otherwise
  // stop at the first NUL and be a valid empty box.
  const std::string cases[] = {
      "",
      "\n",
      "quindle-box 1",
      "quindle-box 2\n",
      "quindle-box 1\r\n",
      " quindle-box 1\n",
      "quindle-box 1\nmargin\tn\t40",
      "quindle-box 1\nmargin\n",
      "quindle-box 1\nmargin\tn\n",
      "quindle-box 1\nmargin\tx\t40\n",
      "quindle-box 1\nmargin\tn\t\n",
      "quindle-box 1\nmargin\tn\t40px\n",
      "quindle-box 1\nmargin\tn\t+40\n",
      "quindle-box 1\nmargin\tn\t 40\n",
      "quindle-box 1\nmargin\tn\t1e999\n",
      "quindle-box 1\nbackhelp\tb\tTrue\n",
      "quindle-box 1\nbackhelp\tb\t1\n",
      "quindle-box 1\nname\ts\tend\\\n",
      "quindle-box 1\nname\ts\tbad\\q\n",
      "quindle-box 1\nname\ts\tcr\r\n",
      "quindle-box 1\nna\\me\ts\tx\n",
      "quindle-box 1\nmargin\tn\t40\nmargin\tn\t41\n",
      "quindle-box 1\n\n",
      std::string("quindle-box 1\n\0\0\0", 17),
      "quindle-box 1\nbig\ts\t" + std::string(1 << 20, 'x'),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(quotedForLog(text));
    // New for each text, so a message left by an earlier one cannot pass for this one's.
    std::string error;
    EXPECT_EQ(Box::parse(text, error), std::nullopt);
    EXPECT_FALSE(error.empty());
  }
}

TEST(BoxFormat, HeaderAloneIsAnEmptyBox) {
  std::string error;
  auto values = Box::parse("quindle-box 1\n", error);
  ASSERT_TRUE(values.has_value()) << error;
  EXPECT_TRUE(values->empty());
}

// Whatever bytes a damaged disk hands back, parsing ends with a clear answer, and anything
// it accepts is a box that reads back the same after another save.
TEST(BoxFormat, RandomAndMutatedFilesGiveAClearResult) {
  Box box("settings", std::nullopt);
  box.store("numberofpieces", 12);
  box.store("backhelp", true);
  // The tab, the line end and the closing backslash put escapes into the valid text, so that the
  // cuts and changes below also land inside an escape.
  box.store("name", "tab\tnew\nline\\");
  const std::string valid = box.serialise();

  // The fixed seed gives the same texts at every run, so a failure can be repeated.
  std::mt19937 random(2024);
  std::string alphabet = "quindle-box 1\t\n\\nbstrue0123456789.e-";
  // Added by itself, because a NUL inside the literal would end the string there.
  alphabet += '\0';
  // A failed ASSERT leaves only this lambda, so the loops go on with the next text.
  auto check = [](const std::string& text) {
    std::string error;
    std::optional<StoredValues> values;
    ASSERT_NO_THROW(values = Box::parse(text, error));
    if (!values) {
      EXPECT_FALSE(error.empty());
      return;
    }
    // Compares the parsed values rather than the texts, since an accepted file may write a value
    // differently from how serialise() does.
    Box again("again", std::nullopt, *values);
    std::optional<StoredValues> reread = Box::parse(again.serialise(), error);
    ASSERT_TRUE(reread.has_value()) << error;
    EXPECT_EQ(*reread, *values);
  };
  for (std::size_t i = 0; i < valid.size(); ++i) {
    // Cuts the box at every length from 0 to one byte short, as an interrupted write might.
    check(valid.substr(0, i));
    for (char c : {'\0', '\t', '\n', '\\', 'x', '\xff'}) {
      std::string mutated = valid;
      mutated[i] = c;
      check(mutated);
    }
  }
  for (int round = 0; round < 2000; ++round) {
    // Even rounds put up to 63 random characters after a valid box, odd rounds try them alone.
    std::string text = round % 2 == 0 ? valid : std::string();
    std::size_t length = random() % 64;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    check(text);
  }
}

TEST_F(StoreTest, OversizedFileIsTreatedAsDamaged) {
  // Well formed apart from its size, so only the 17 MiB can be the reason to refuse it. A text of
  // 1 MiB must still be kept, as SavedValuesComeBackAtTheNextLaunch shows.
  std::string big = "quindle-box 1\nbig\ts\t" + std::string(17 * 1024 * 1024, 'x') + "\n";
  writeRaw(file("settings.box"), big);
  big.clear();
  CaptureStderr();
  EXPECT_TRUE(openBox("settings")->keys().empty());
  GetCapturedStderr();
  EXPECT_TRUE(fs::exists(file("settings.corrupt")));
}

}  // namespace
}  // namespace quindle::platform

#include "platform/services/files.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/services/store.h"
#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

class DocumentsTest : public ::testing::Test {
 protected:
  fs::path document(const std::string& name) { return scratch.path() / "data/documents" / name; }

  ScratchFolder scratch;
  const DataFolder data{scratch.path() / "data"};
};

TEST_F(DocumentsTest, RefusesEveryNameThatIsNotPlain) {
  const std::string names[] = {"",
                               ".",
                               "..",
                               "../rating.data",
                               "a/b",
                               "/etc/passwd",
                               "a\\b",
                               "C:rating.data",
                               "rating..data",
                               "rating.data\n",
                               std::string("rating\0data", 11),
                               "rating.data.",
                               " rating.data",
                               std::string(256, 'a')};
  for (const std::string& name : names) {
    SCOPED_TRACE(quotedForLog(name));
    EXPECT_FALSE(isPlainFileName(name));
    EXPECT_EQ(data.readDocument(name, 16).status, FileStatus::refused);
    EXPECT_EQ(data.writeDocument(name, "1").status, FileStatus::refused);
    EXPECT_EQ(data.createDocument(name, "0").status, FileStatus::refused);
  }
  // Nothing was written anywhere, not even the documents folder itself.
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST_F(DocumentsTest, AcceptsOrdinaryNames) {
  for (const char* name : {"rating.data", ".hidden", "two words", "caf\xc3\xa9.txt", "a.b.c"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(isPlainFileName(name));
    EXPECT_TRUE(data.writeDocument(name, "x").ok());
    EXPECT_EQ(readRaw(document(name)), "x");
  }
}

TEST_F(DocumentsTest, MissingDocumentReadsAsMissingAndCreateMakesIt) {
  ReadResult missing = data.readDocument("rating.data", 16);
  EXPECT_EQ(missing.status, FileStatus::missing);
  EXPECT_EQ(missing.content, "");

  EXPECT_TRUE(data.createDocument("rating.data", "0").ok());
  ReadResult read = data.readDocument("rating.data", 16);
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(read.content, "0");
}

TEST_F(DocumentsTest, CreateLeavesAnExistingDocumentAlone) {
  ASSERT_TRUE(data.writeDocument("rating.data", "3").ok());
  EXPECT_EQ(data.createDocument("rating.data", "0").status, FileStatus::exists);
  EXPECT_EQ(readRaw(document("rating.data")), "3");
  EXPECT_EQ(temporariesBeside(document("rating.data")), 0);
}

TEST_F(DocumentsTest, WriteReplacesTheWholeContent) {
  ASSERT_TRUE(data.writeDocument("rating.data", "10").ok());
  ASSERT_TRUE(data.writeDocument("rating.data", "1").ok());
  EXPECT_EQ(readRaw(document("rating.data")), "1");
  ASSERT_TRUE(data.writeDocument("rating.data", "").ok());
  EXPECT_EQ(readRaw(document("rating.data")), "");
  EXPECT_EQ(temporariesBeside(document("rating.data")), 0);
}

TEST_F(DocumentsTest, WriteGoesOverWhatAnInterruptedWriteLeft) {
  ASSERT_TRUE(data.writeDocument("rating.data", "2").ok());
  const fs::path torn = document("rating.data.4242-00000000cafef00d.tmp");
  writeRaw(torn, "torn");
  EXPECT_EQ(data.readDocument("rating.data", 16).content, "2");
  ASSERT_TRUE(data.writeDocument("rating.data", "3").ok());
  EXPECT_EQ(readRaw(document("rating.data")), "3");
  // The write left nothing of its own, and what may be another game's write is untouched.
  EXPECT_EQ(temporariesBeside(document("rating.data")), 1);
  EXPECT_EQ(readRaw(torn), "torn");
}

TEST_F(DocumentsTest, ByteLimitReadsThePrefixAndSaysThereIsMore) {
  ASSERT_TRUE(data.writeDocument("rating.data", "3\n").ok());
  struct Case {
    std::size_t limit;
    const char* content;
    bool truncated;
  };
  for (Case c :
       {Case{0, "", true}, Case{1, "3", true}, Case{2, "3\n", false}, Case{16, "3\n", false}}) {
    SCOPED_TRACE(c.limit);
    ReadResult read = data.readDocument("rating.data", c.limit);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.content, c.content);
    EXPECT_EQ(read.truncated, c.truncated);
  }
  ASSERT_TRUE(data.writeDocument("empty", "").ok());
  ReadResult empty = data.readDocument("empty", 0);
  EXPECT_TRUE(empty.ok());
  EXPECT_FALSE(empty.truncated);
}

TEST_F(DocumentsTest, LargeDocumentReadsWhole) {
  std::string big(100000, 'q');
  big[54321] = '\0';
  ASSERT_TRUE(data.writeDocument("big", big).ok());
  ReadResult read = data.readDocument("big", big.size());
  EXPECT_EQ(read.content, big);
  EXPECT_FALSE(read.truncated);
}

TEST_F(DocumentsTest, UnusableFolderIsAResultNamingTheFile) {
  // A file where the data folder should be: nothing can be made beneath it, and no document
  // is there to read, so a read finds it missing and the write says why.
  writeRaw(scratch.path() / "data", "not a folder");
  ReadResult read = data.readDocument("rating.data", 16);
  EXPECT_EQ(read.status, FileStatus::missing) << read.error;
  WriteResult write = data.writeDocument("rating.data", "1");
  EXPECT_EQ(write.status, FileStatus::failed);
  EXPECT_NE(write.error.find("rating.data"), std::string::npos) << write.error;
  EXPECT_EQ(data.createDocument("rating.data", "0").status, FileStatus::failed);
}

TEST_F(DocumentsTest, FolderInPlaceOfTheDocumentFailsAndLeavesNothingBehind) {
  fs::create_directories(document("rating.data"));
  EXPECT_EQ(data.readDocument("rating.data", 16).status, FileStatus::failed);
  WriteResult write = data.writeDocument("rating.data", "1");
  EXPECT_EQ(write.status, FileStatus::failed);
  EXPECT_FALSE(write.error.empty());
  EXPECT_EQ(temporariesBeside(document("rating.data")), 0);
  EXPECT_TRUE(fs::is_directory(document("rating.data")));
}

TEST(DataFolder, FollowsXdgDataHome) {
  ScratchFolder scratch;
  const char* old = getenv("XDG_DATA_HOME");
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);

  std::optional<fs::path> folder = dataFolder();
  ASSERT_TRUE(folder.has_value());
  std::string path = folder->string();
  EXPECT_EQ(path.rfind(scratch.path().string(), 0), 0u) << path;
  EXPECT_NE(path.find("Quindle"), std::string::npos) << path;
  EXPECT_EQ(DataFolder().path(), folder);
  EXPECT_EQ(DataFolder().documents(), *folder / "documents");

  if (saved) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

int linesIn(const std::string& said) {
  return static_cast<int>(std::count(said.begin(), said.end(), '\n'));
}

// Another account that may write into the data folder, or into its documents folder, could
// replace the settings box or link a document to wherever it likes: such a folder is not used.
// Root, which the tests may run as, makes "another user's" folder by giving it away.
TEST(DataFolder, AFolderThatIsNotTheUsersOwnIsNotUsedAndNothingGoesThroughIt) {
  constexpr uid_t kAnotherUser = 4242;
  struct Case {
    const char* name;
    fs::perms data, documents;
    bool giveDataAway, giveDocumentsAway, documentsLinked;
    bool dataRefused;
  };
  using fs::perms;
  const perms own = perms::owner_all, shared = perms::all;
  const perms groupWritable = perms::owner_all | perms::group_all | perms::others_read;
  const Case cases[] = {
      {"a data folder all may write", shared, own, false, false, false, true},
      {"a data folder its group may write", groupWritable, own, false, false, false, true},
      {"another user's data folder", own, own, true, false, false, true},
      {"another user's shared data folder, its documents a link to the user's own folder", shared,
       own, true, false, true, true},
      {"a documents folder all may write", own, shared, false, false, false, false},
      {"another user's documents folder", own, own, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.giveDataAway || c.giveDocumentsAway) && geteuid() != 0) continue;
    ScratchFolder scratch;
    const fs::path data = scratch.path() / "data", privateFolder = scratch.path() / "private";
    fs::create_directories(data);
    fs::create_directories(privateFolder);
    if (c.documentsLinked) {
      fs::create_directory_symlink(privateFolder, data / "documents");
    } else {
      fs::create_directories(data / "documents");
      fs::permissions(data / "documents", c.documents);
    }
    fs::permissions(data, c.data);
    if (c.giveDataAway) {
      ASSERT_EQ(chown(data.c_str(), kAnotherUser, kAnotherUser), 0);
    }
    if (c.giveDocumentsAway) {
      ASSERT_EQ(chown((data / "documents").c_str(), kAnotherUser, kAnotherUser), 0);
    }

    const DataFolder folder(data);
    CaptureStderr();
    Store store(folder);
    auto box = store.open("settings");
    box->store("numberofpieces", 24);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(box->save(), !c.dataRefused);
      EXPECT_EQ(folder.readDocument("rating.data", 16).status, FileStatus::unavailable);
      EXPECT_EQ(folder.writeDocument("rating.data", "1").status, FileStatus::unavailable);
      EXPECT_EQ(folder.createDocument("rating.data", "0").status, FileStatus::unavailable);
    }
    const std::string said = GetCapturedStderr();
    EXPECT_EQ(linesIn(said), 1) << said;
    EXPECT_NE(said.find(c.dataRefused ? data.string() : (data / "documents").string()),
              std::string::npos)
        << said;
    EXPECT_EQ(box->retrieveNumber("numberofpieces"), 24) << "the run goes on from memory";
    EXPECT_EQ(fs::exists(data / "settings.box"), !c.dataRefused);
    EXPECT_TRUE(fs::is_empty(privateFolder)) << "written through the link";
    EXPECT_FALSE(fs::exists(data / "documents" / "rating.data"));
  }
}

TEST(DataFolder, LinksInsideTheUsersOwnFolderAreFollowed) {
  ScratchFolder scratch;
  const fs::path data = scratch.path() / "data", elsewhere = scratch.path() / "elsewhere";
  fs::create_directories(data);
  fs::create_directories(elsewhere);
  fs::permissions(elsewhere, fs::perms::owner_all);
  fs::create_directory_symlink(elsewhere, data / "documents");
  const DataFolder folder(data);
  ASSERT_TRUE(folder.writeDocument("rating.data", "3").ok());
  EXPECT_EQ(readRaw(elsewhere / "rating.data"), "3");
  EXPECT_EQ(folder.readDocument("rating.data", 16).content, "3");
}

// Whatever the user's umask, the folders the game makes are ones it uses again.
TEST(DataFolder, TheFoldersTheGameMakesAreTheUsersAlone) {
  ScratchFolder scratch;
  const char* old = getenv("XDG_DATA_HOME");
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
  const mode_t oldMask = umask(0);

  const DataFolder folder;
  ASSERT_TRUE(folder.path().has_value()) << SDL_GetError();
  ASSERT_TRUE(folder.writeDocument("rating.data", "1").ok());
  const fs::path organisation = scratch.path() / "Merrow Falkrey";
  for (const fs::path& made :
       {organisation, organisation / "Quindle", organisation / "Quindle" / "documents"}) {
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
  }
  // The organisation's folder opened to others: whoever may write there may swap the data
  // folder inside it.
  fs::permissions(organisation, fs::perms::all);
  CaptureStderr();
  EXPECT_FALSE(dataFolder().has_value());
  EXPECT_FALSE(folder.path().has_value());
  const std::string said = GetCapturedStderr();
  EXPECT_NE(said.find("Merrow Falkrey"), std::string::npos) << said;

  umask(oldMask);
  if (saved) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST(QuotedForLog, KeepsALogLineOnOneLineAndPrintable) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"rating.data", "\"rating.data\""},
      {"a\nb\tc", "\"a\\nb\\tc\""},
      {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {std::string("\0\x1b[2J\x7f", 6), "\"\\x00\\x1b[2J\\x7f\""},
      {"caf\xc3\xa9", "\"caf\\xc3\\xa9\""},
      {std::string(301, 'x'), "\"" + std::string(300, 'x') + "\"..."},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedForLog(c.text), c.expected);
}

}  // namespace
}  // namespace quindle::platform

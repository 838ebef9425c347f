#include "platform/services/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

namespace fs = std::filesystem;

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

/*
 * Checks script text on its way from parsing to effect. parseScript turns text into a list of
 * commands or one error with a line number, and readScript does the same for a FILE while setting
 * overlong lines aside. The commands then go to runScript, runScriptStream or a ScriptPlayer,
 * which act on a HeadlessHost whose clock, scenes and queued answers show what happened. A list is
 * taken from the parse result with std::get, which throws if the text was faulty, so the scripts
 * meant to run must parse.
 */
#include "platform/host/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/services/files.h"
#include "platform/services/scenes.h"
#include "platform/services/store.h"
#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

TEST(Script, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
  const auto parsed = parseScript(
      "#env LANG=de_DE.UTF-8\n\nwait 4600\nframes 3\ntap 10 20\ndrag 1 2 3 4 500\ndown 1 2\n"
      "move 3 4\r\nup 5 6\nkey back\nanswer 2\nshot splash.png\n  expect-scene title\nframes 2.0\n"
      "drag 1 2 3 4 0\nkey volumeUp\nkey volumeDown\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
  ASSERT_EQ(commands.size(), 15u);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[0].numbers, std::vector<double>{4600});
  EXPECT_EQ(commands[3].numbers, (std::vector<double>{1, 2, 3, 4, 500}));
  // This line ends in \r\n, and the carriage return must not stick to the 4 and spoil it as a
  // number.
  EXPECT_EQ(commands[5].numbers, (std::vector<double>{3, 4}));
  EXPECT_EQ(commands[7].text, "back");
  // Indented by two spaces in the script, which must not hide the command word.
  EXPECT_EQ(commands[10].kind, ScriptCommand::Kind::expectScene);
  EXPECT_EQ(commands[10].text, "title");
}

TEST(Script, AFaultyLineIsReportedWithItsNumber) {
  struct Case {
    std::string text;
    int line;
    std::string message;
  };
  // Each row holds one fault. Where sound lines come before it, as in the first row, the result is
  // still the error alone, not the commands read so far.
  const Case cases[] = {
      {"wait 10\njump 3\n", 2, "unknown command 'jump'"},
      {"tap 10\n", 1, "tap needs 2 numbers"},
      {"tap 10 x\n", 1, "tap needs 2 numbers"},
      {"wait 10ms\n", 1, "wait needs a number"},
      {"\n\nwait -5\n", 3, "wait cannot go back in time"},
      {"key\n", 1, "key needs a name"},
      {"frames 2 3\n", 1, "unexpected '3' after frames"},
      {"goto\n", 1, "goto needs a name"},
      {"goto title now\n", 1, "unexpected 'now' after goto"},
      {"objects piece egg\n", 1, "unexpected 'egg' after objects"},
      {"settings all\n", 1, "unexpected 'all' after settings"},
      {"set numberofpieces\n", 1, "set needs a key and a value"},
      {"set margin inf\n", 1, "set needs a finite number, true, false or a word"},
      {"set margin 1e999\n", 1, "set needs a finite number, true, false or a word"},
      {"tap 1 nan\n", 1, "tap needs 2 numbers"},
      {"frames 1.5\n", 1, "frames needs a whole number of frames"},
      // Counts the host keeps in an int: a larger one would wrap round to nothing.
      {"frames 3000000000\n", 1, "frames runs at most 2147483647 frames at a time"},
      {"drag 1 2 3 4 1e300\n", 1, "drag takes at most 2147483647 frames"},
      {"answer 1e300\n", 1, "answer needs the number of a button"},
      {"answer 1.5\n", 1, "answer needs the number of a button"},
      {"drag 1 2 3 4 -300\n", 1, "drag cannot take a negative time"},
      {"key Back\n", 1, "key: there is no key 'Back' (the keys are back, volumeUp, volumeDown)"},
      {"key space\n", 1, "key: there is no key 'space' (the keys are back, volumeUp, volumeDown)"},
      {"shot title.jpg\n", 1, "shot writes PNG files: the name must end in .png"},
      {"shot title\n", 1, "shot writes PNG files: the name must end in .png"},
      {"shot .png\n", 1, "shot writes PNG files: the name must end in .png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseScript(c.text);
    // Fatal, because std::get below would throw on a list of commands.
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    EXPECT_EQ(std::get<ScriptError>(parsed).line, c.line);
    EXPECT_EQ(std::get<ScriptError>(parsed).message, c.message);
  }
}

// A FILE reading the text, as a script file or standard input gives it.
struct TextFile {
  // The stream reads text_ in place, so the string must stay unchanged while the file is open. The
  // size leaves out the closing null, so the stream ends at the last character of the text.
  explicit TextFile(std::string text) : text_(std::move(text)) {
    file = fmemopen(text_.data(), text_.size(), "r");
  }
  // Runs before text_ is destroyed, so the stream is closed while its buffer still exists.
  ~TextFile() {
    if (file) std::fclose(file);
  }
  std::string text_;
  std::FILE* file = nullptr;
};

// The endless line of --script /dev/zero, and lines of two megabytes from a file or from the
// input: each is refused by its number and costs no more than the limit, and the run goes on.
TEST(Script, ALineLongerThanAMegabyteIsRefusedByItsNumberAndTheLinesAfterItRun) {
  // Twice the limit: 2 << 20 is 2097152 bytes of 'w' after the command word and a terminal escape.
  const std::string huge = "goto \x1b[2J" + std::string(2 << 20, 'w');
  const std::string justFits = "#" + std::string(kLongestScriptLine - 1, 'c');
  // The last line has no newline, so a refusal must also work when the text ends within the long
  // line.
  const std::string text = "wait 10\n" + huge + "\n" + justFits + "\nframes 2\n" + huge;

  TextFile file(text);
  ASSERT_NE(file.file, nullptr);
  const ScriptFile read = readScript(file.file);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(read.parsed));
  const auto& commands = std::get<std::vector<ScriptCommand>>(read.parsed);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::frames);
  EXPECT_EQ(commands[1].line, 4);
  // Refused lines are kept apart from the parse result, which still holds the two sound commands.
  ASSERT_EQ(read.refused.size(), 2u);
  EXPECT_EQ(read.refused[0].line, 2);
  EXPECT_EQ(read.refused[1].line, 5);
  // The quote stops after 80 bytes of the line: 5 for "goto ", 1 for the escape byte, 3 for "[2J"
  // and 71 of 'w'. The escape byte is shown as the four characters \x1b, so the message cannot
  // clear a terminal.
  EXPECT_EQ(read.refused[0].message, "a line longer than 1048576 bytes is refused: 'goto \\x1b[2J" +
                                         std::string(71, 'w') + "...'");

  HeadlessHost host;
  // A second stream over the same text, since readScript has already read the first one.
  TextFile input(text);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(runScriptStream(host, input.file, "in"), 2);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Runs just the two sound commands. Equal clocks then show that the refused lines took no time
  // and that the frames after them ran.
  HeadlessHost without;
  runScript(without, std::get<std::vector<ScriptCommand>>(parseScript("wait 10\nframes 2\n")), "s");
  EXPECT_EQ(host.nowMs(), without.nowMs()) << "the lines after ran";
  EXPECT_NE(said.find("in line 2: a line longer"), std::string::npos) << said;
  EXPECT_NE(said.find("in line 5: a line longer"), std::string::npos) << said;
  EXPECT_LT(said.size(), 400u) << said;

  // Endless: read up to the most a script may hold, then refused whole.
  std::FILE* zeros = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zeros, nullptr);
  // /dev/zero gives neither a newline nor an end, so the limit on the whole script is what stops
  // the reading. That limit, 67108864 bytes, is 64 times the one for a line, and passing it makes
  // the whole parse an error instead of adding to the refused lines.
  const ScriptFile endless = readScript(zeros);
  std::fclose(zeros);
  ASSERT_TRUE(std::holds_alternative<ScriptError>(endless.parsed));
  EXPECT_EQ(std::get<ScriptError>(endless.parsed).message,
            "the script goes on past 67108864 bytes");
}

// A stored key is whatever bytes a box file held: listed, each is one word of one line, so no
// key forges a line of its own or reaches the terminal as an escape.
TEST(Script, SettingsListsEveryKeyAsOneWordOfOneLine) {
  HeadlessHost host;
  ScratchFolder scratch;
  // Must come before openBox, so that the box is opened with the scratch folder in place.
  host.runtime().service<DataFolder>() = DataFolder(scratch.path());
  const auto box = openBox(host.runtime(), "settings");
  // Printed raw, this key would give two lines, the second reading "setting numberofpieces 24"
  // like a real entry.
  box->store("forged\nsetting numberofpieces", 24);
  box->store("two words", true);
  box->store("\x1b]0;owned\x07", "a\nb");
  box->store("", 1);
  box->store("caf\xc3\xa9", 2);

  char* listed = nullptr;
  std::size_t size = 0;
  // The stream allocates the buffer itself. The pointer and size are only good after a flush or
  // close, hence the fclose before the text is copied, and the buffer must be freed here
  // afterwards.
  std::FILE* out = open_memstream(&listed, &size);
  ASSERT_NE(out, nullptr);
  ScriptPlayer player(host, "s", "settings", out);
  const auto parsed = parseScript("settings\n");
  player.play(std::get<std::vector<ScriptCommand>>(parsed).at(0));
  std::fclose(out);
  const std::string text(listed, size);
  std::free(listed);
  // Listed by the bytes of the key, not in the order stored. An empty key becomes "" so that it is
  // still a word, a space in a key becomes \x20, and bytes beyond ASCII are escaped one by one.
  // The text value is quoted instead.
  EXPECT_EQ(text,
            "setting \"\" 1\n"
            "setting \\x1b]0;owned\\x07 \"a\\nb\"\n"
            "setting caf\\xc3\\xa9 2\n"
            "setting forged\\nsetting\\x20numberofpieces 24\n"
            "setting two\\x20words true\n"
            "settings end\n");
}

TEST(Script, ExpectSceneComparesWithTheCurrentScene) {
  HeadlessHost host;
  host.runtime().setSceneNameSource([] { return std::string("title"); });
  auto run = [&](const std::string& text) {
    return runScript(host, std::get<std::vector<ScriptCommand>>(parseScript(text)), "s");
  };
  EXPECT_EQ(run("wait 100\nexpect-scene title\n"), 0);
  ::testing::internal::CaptureStderr();
  // The clock carries over from the run before: 100 ms there and 100 here make 200. The wait of
  // 1000 after the failed expectation must not be added.
  EXPECT_EQ(run("wait 100\nexpect-scene puzzle3\nwait 1000\n"), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("puzzle3"), std::string::npos) << err;
  EXPECT_NE(err.find("title"), std::string::npos) << err;
  EXPECT_NEAR(host.nowMs(), 200, 1e-9);  // stopped at the failed line
}

TEST(Script, TheTestToolsParse) {
  const auto parsed =
      parseScript("goto puzzle3\nobjects\nobjects piece\nsettings\nset margin 20\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  const auto& c = std::get<std::vector<ScriptCommand>>(parsed);
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::gotoScene);
  EXPECT_EQ(c[0].text, "puzzle3");
  EXPECT_EQ(c[1].text, "");
  EXPECT_EQ(c[2].text, "piece");
  EXPECT_EQ(c[3].kind, ScriptCommand::Kind::settings);
  EXPECT_EQ(c[4].text, "margin");
  // Still text after parsing, although the parser has already turned down numbers that are not
  // finite.
  EXPECT_EQ(c[4].value, "20");
}

TEST(Script, BoundsTakesAnOptionalPrefixAndNothingElse) {
  const auto parsed = parseScript("bounds\nbounds moremerrow\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  const auto& c = std::get<std::vector<ScriptCommand>>(parsed);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::bounds);
  // No prefix is an empty text, not an error, just as for objects.
  EXPECT_EQ(c[0].text, "");
  EXPECT_EQ(c[1].text, "moremerrow");
  const auto extra = parseScript("bounds back title\n");
  ASSERT_TRUE(std::holds_alternative<ScriptError>(extra));
  EXPECT_EQ(std::get<ScriptError>(extra).message, "unexpected 'title' after bounds");
}

// An empty group is enough of a scene to change to, and it needs no assets.
class EmptyScene : public SceneModule {
 public:
  std::shared_ptr<Group> create(Runtime& runtime) override { return runtime.newGroup(); }
};

TEST(Script, GotoChangesSceneAndAnUnknownNameIsAnErrorThatDoesNotStopTheRun) {
  HeadlessHost host;
  auto& scenes = host.runtime().service<SceneManager>();
  scenes.registerModule("title", [] { return std::make_unique<EmptyScene>(); });
  scenes.registerModule("puzzle1", [] { return std::make_unique<EmptyScene>(); });
  host.runtime().setSceneNameSource([&] { return scenes.currentScene(); });
  auto run = [&](const std::string& text) {
    return runScript(host, std::get<std::vector<ScriptCommand>>(parseScript(text)), "s");
  };
  // The wait gives the change to title time to finish. The second goto gets a single frame, so
  // that change is still under way when the run ends.
  EXPECT_EQ(run("goto title\nwait 1100\nexpect-scene title\ngoto puzzle1\nframes 1\n"), 0);
  EXPECT_TRUE(scenes.changing());
  ::testing::internal::CaptureStderr();
  // The first wait lets the change to puzzle1 end. The result is 1 even though the last command
  // succeeds, so an earlier error is not forgotten.
  EXPECT_EQ(run("wait 1100\ngoto puzzle9\nexpect-scene puzzle1\n"), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("s line 2: there is no scene named puzzle9"), std::string::npos) << err;
  // The run went on past the unknown name: the expectation after it held.
  EXPECT_EQ(err.find("line 3"), std::string::npos) << err;
}

TEST(Script, AnswersQueueForTheAlertsToCome) {
  HeadlessHost host;
  runScript(host, std::get<std::vector<ScriptCommand>>(parseScript("answer 2\nanswer 1\n")), "s");
  // First in, first out: the answer given first is the first one taken.
  EXPECT_EQ(host.runtime().popScriptedAnswer(), 2);
  EXPECT_EQ(host.runtime().popScriptedAnswer(), 1);
}

}  // namespace
}  // namespace quindle::platform

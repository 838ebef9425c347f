/*
 * Checks the launch count kept as text in a file, and the rating prompt it leads to, first step by
 * step from tables and then over whole runs of launches. ratingStepAtLaunch turns the file's
 * content into texts to write and a prompt, and ratingAnswer turns a click into a text to write
 * and a store link. Install joins the two and carries the file from one launch to the next. A
 * count of "3" asks, and "10" ends the asking for good.
 */
#include "startup/rating.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quindle::startup {
namespace {

using namespace std::literals;
using shell::Language;
using shell::StoreFlavour;
using shell::TextKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(RatingStep, AdvancesTheCountOncePerLaunch) {
  struct Case {
    std::optional<std::string_view> content;
    StoreFlavour flavour;
    std::vector<std::string_view> writes;
    RatingPrompt prompt;
  };
  // A missing file takes two writes in one launch, "0" and then "1". kOther goes from "1" straight
  // to "10", passing by the "3" that asks. At "3" with an alert nothing is written, since the
  // answer decides what comes next.
  const Case cases[] = {
      {std::nullopt, StoreFlavour::kGoogle, {"0", "1"}, RatingPrompt::kNone},
      {"0", StoreFlavour::kGoogle, {"1"}, RatingPrompt::kNone},
      {"1", StoreFlavour::kGoogle, {"2"}, RatingPrompt::kNone},
      {"1", StoreFlavour::kNook, {"2"}, RatingPrompt::kNone},
      {"1", StoreFlavour::kOther, {"10"}, RatingPrompt::kNone},
      {"2", StoreFlavour::kOther, {"3"}, RatingPrompt::kNone},
      {"3", StoreFlavour::kGoogle, {}, RatingPrompt::kAlert},
      {"10", StoreFlavour::kGoogle, {}, RatingPrompt::kNone},
  };
  for (const Case& c : cases) {
    const RatingLaunch step = ratingStepAtLaunch(c.content, c.flavour, false, std::nullopt);
    EXPECT_EQ(step.writes, c.writes) << c.content.value_or("(no file)");
    EXPECT_EQ(step.prompt, c.prompt) << c.content.value_or("(no file)");
  }
}

TEST(RatingStep, AnyOtherContentStopsTheCountingQuietly) {
  const std::string huge(1 << 20, '3');
  const std::string threeThenJunk = "3" + std::string(1 << 20, '\xff');
  // The sv suffix keeps the zero bytes: without it "3\0" would arrive as a plain "3" and ask. The
  // byte-order mark stands in a literal of its own because the hex escape would otherwise take the
  // 3 as one more digit. The cut contents show that the read limit leaves enough to tell a long
  // file from a count: cut to one byte, both would read as "3".
  const std::string_view contents[] = {"",
                                       "3\n",
                                       " 3",
                                       "03",
                                       "3 ",
                                       "10\n",
                                       "4",
                                       "11",
                                       "100",
                                       "-1",
                                       "1.0",
                                       "\0"sv,
                                       "3\0"sv,
                                       "\x80\xff\xfe",
                                       "\xef\xbb\xbf"
                                       "3",  // a byte-order mark in front
                                       std::string_view(huge).substr(0, kRatingReadLimit),
                                       std::string_view(threeThenJunk).substr(0, kRatingReadLimit),
                                       huge,
                                       threeThenJunk};
  for (std::string_view content : contents) {
    for (StoreFlavour flavour : shell::kAllStoreFlavours) {
      // iOS at 12.0 is new enough for the system prompt, so neither kind of prompt may come from
      // such content.
      const RatingLaunch step = ratingStepAtLaunch(content, flavour, true, "12.0");
      EXPECT_THAT(step.writes, IsEmpty()) << content.substr(0, 8);
      EXPECT_EQ(step.prompt, RatingPrompt::kNone) << content.substr(0, 8);
    }
  }
  EXPECT_EQ(parseRatingState(std::string_view(huge).substr(0, kRatingReadLimit)),
            RatingState::kUnknown);
}

TEST(RatingStep, PlatformVersionIsReadAsAWholeNumberOfFourCharacters) {
  struct Case {
    std::optional<std::string_view> version;
    double number;
  };
  // The first four characters must form a number as a whole. "10.3.1" is cut to "10.3" and gives
  // 10.3, but "9.3.5" is cut to "9.3." and gives 0 because of its second dot. A single trailing
  // dot passes, as in "10."; signs, exponents and spaces do not.
  const Case cases[] = {
      {"10.3.1", 10.3},  {"10.3", 10.3},   {"10.2", 10.2}, {"9.3.5", 0},    {"9.3", 9.3},
      {"11", 11},        {"17.5.1", 17.5}, {"10.", 10},    {"8", 8},        {"", 0},
      {std::nullopt, 0}, {"abc", 0},       {"10a", 0},     {"1e5", 0},      {"-1.0", 0},
      {"..", 0},         {" 10.3", 0},     {"1.2.", 0},    {"\xff\xfe", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platformVersionNumber(c.version), c.number) << c.version.value_or("(none)");
  }
}

TEST(RatingStep, SystemPromptOnlyOnIosFromTenPointThree) {
  struct Case {
    bool isIOS;
    std::optional<std::string_view> version;
    RatingPrompt prompt;
  };
  const Case cases[] = {
      {true, "10.3.1", RatingPrompt::kSystemPrompt}, {true, "10.3", RatingPrompt::kSystemPrompt},
      {true, "16.1", RatingPrompt::kSystemPrompt},   {true, "10.2", RatingPrompt::kAlert},
      {true, "9.3.5", RatingPrompt::kAlert},         {true, std::nullopt, RatingPrompt::kAlert},
      {false, "10.3", RatingPrompt::kAlert},         {false, "6.1.0", RatingPrompt::kAlert},
  };
  for (const Case& c : cases) {
    const RatingLaunch step = ratingStepAtLaunch("3", StoreFlavour::kApple, c.isIOS, c.version);
    EXPECT_EQ(step.prompt, c.prompt) << c.version.value_or("(none)");
    if (c.prompt == RatingPrompt::kSystemPrompt) {
      // The system prompt closes the count in the launch step itself, as no answer follows that
      // could do it later.
      EXPECT_THAT(step.writes, ElementsAre("10"));
    } else {
      EXPECT_THAT(step.writes, IsEmpty());
    }
  }
}

TEST(RatingAnswerTest, OnlyAClickOnAButtonCounts) {
  // Buttons count from 1 to 3, so 0, 4, -1 and no click at all write nothing. The file then still
  // holds "3", and the next launch asks again.
  for (std::optional<int> click : {std::optional<int>{}, std::optional<int>{0},
                                   std::optional<int>{4}, std::optional<int>{-1}}) {
    const RatingAnswer answer = ratingAnswer(click, StoreFlavour::kGoogle);
    EXPECT_FALSE(answer.write);
    EXPECT_FALSE(answer.link);
  }
}

TEST(RatingAlert, TextsComeFromTheTableInItsButtonOrder) {
  const RatingAlertTexts english = ratingAlertTexts(Language::kEn);
  EXPECT_EQ(english.title, "Enjoying Orvanne Puzzles?");
  EXPECT_EQ(english.message,
            "Please support us and encourage continued updates by rating it on the app store");
  // The order matters beyond the display: a click comes back as a position in this list, which
  // kRate, kRemind and kNoThanks below rely on.
  EXPECT_THAT(english.buttons, ElementsAre("Rate This App", "Remind Me Later", "No, Thanks"));

  const RatingAlertTexts german = ratingAlertTexts(Language::kDe);
  EXPECT_EQ(german.title, shell::translations().text(TextKey::kEnjoying, Language::kDe));
  EXPECT_THAT(german.buttons, ElementsAre("App bewerten", "Später erinnern", "Nein, danke"));
}

// One install across launches: the documents folder's rating.data and what the user did.
class Install {
 public:
  explicit Install(StoreFlavour flavour, bool isIOS = false,
                   std::optional<std::string> version = std::nullopt)
      : flavour_(flavour), isIOS_(isIOS), version_(std::move(version)) {}

  // Empty means that no file exists yet, which is not the same as a file with empty content.
  std::optional<std::string> file;
  bool writable = true;
  std::vector<std::string> opened;

  // Runs `launches` launches; `answer(launch)` is what the user does with an alert shown at
  // that launch. Returns the launches, counted from 1, that showed a prompt.
  std::vector<int> run(int launches, const std::function<std::optional<int>(int)>& answer,
                       RatingPrompt expected = RatingPrompt::kAlert) {
    std::vector<int> prompted;
    for (int launch = 1; launch <= launches; ++launch) {
      std::optional<std::string_view> content;
      // This view looks into file, which write() replaces, so content must not be used once the
      // writes below begin.
      if (file) content = std::string_view(*file).substr(0, kRatingReadLimit);
      const RatingLaunch step = ratingStepAtLaunch(content, flavour_, isIOS_, version_);
      // Written in order, so the last text stands: "0" and then "1" leaves "1".
      for (std::string_view text : step.writes) write(text);
      if (step.prompt == RatingPrompt::kNone) continue;
      EXPECT_EQ(step.prompt, expected) << "launch " << launch;
      prompted.push_back(launch);
      // A system prompt counts as shown, but the user's answer is never asked for.
      if (step.prompt != RatingPrompt::kAlert) continue;
      const RatingAnswer reply = ratingAnswer(answer(launch), flavour_);
      if (reply.write) write(*reply.write);
      if (reply.link) opened.emplace_back(*reply.link);
    }
    return prompted;
  }

 private:
  void write(std::string_view text) {
    // A failed write goes unreported and leaves the old content, or no file, in place.
    if (writable) file = std::string(text);
  }

  StoreFlavour flavour_;
  bool isIOS_;
  std::optional<std::string> version_;
};

constexpr int kRate = 1;
constexpr int kRemind = 2;
constexpr int kNoThanks = 3;

std::function<std::optional<int>(int)> always(std::optional<int> click) {
  return [click](int) { return click; };
}

std::string flavourName(const ::testing::TestParamInfo<StoreFlavour>& info) {
  // Indexed by the enum's value, so the names must keep the order of StoreFlavour, and a new
  // flavour needs its name here before it joins the suite. GoogleTest wants these names unique and
  // made of letters and digits.
  constexpr std::string_view kNames[] = {"google", "amazon",  "apple", "samsung",
                                         "nook",   "windows", "other"};
  return std::string(kNames[static_cast<int>(info.param)]);
}

class RatingLaunches : public ::testing::TestWithParam<StoreFlavour> {};

TEST_P(RatingLaunches, FreshInstallAsksAtTheFourthLaunch) {
  Install install(GetParam());
  // Launch 1 leaves "1", launch 2 "2" and launch 3 "3"; the fourth finds "3" and asks. Each call
  // of run() counts from 1 again, so that fourth launch is reported as 1.
  EXPECT_THAT(install.run(3, always(kRemind)), IsEmpty());
  EXPECT_EQ(install.file, "3");
  EXPECT_THAT(install.run(1, always(std::nullopt)), ElementsAre(1));
  EXPECT_EQ(install.file, "3");
}

TEST_P(RatingLaunches, RemindMeLaterAsksAgainFourLaunchesLater) {
  Install install(GetParam());
  // The reminder puts the count back to "0": launches 5, 6 and 7 then write "1", "2" and "3", and
  // launch 8 asks.
  EXPECT_THAT(install.run(16, always(kRemind)), ElementsAre(4, 8, 12, 16));
  EXPECT_THAT(install.opened, IsEmpty());
}

TEST_P(RatingLaunches, DismissalAsksAgainAtTheNextLaunch) {
  Install install(GetParam());
  EXPECT_THAT(install.run(6, always(std::nullopt)), ElementsAre(4, 5, 6));
  EXPECT_EQ(install.file, "3");
}

TEST_P(RatingLaunches, DismissalAfterARemindCountsFromTheDismissedLaunch) {
  Install install(GetParam());
  const auto answer = [](int launch) -> std::optional<int> {
    if (launch == 8) return std::nullopt;
    return kRemind;
  };
  // Launch 8 is dismissed and leaves "3", so launch 9 asks at once. The reminder given there
  // starts the count over, which leads to 13 and not to 12.
  EXPECT_THAT(install.run(13, answer), ElementsAre(4, 8, 9, 13));
}

TEST_P(RatingLaunches, RateOpensTheStorePageAndNeverAsksAgain) {
  Install install(GetParam());
  EXPECT_THAT(install.run(30, always(kRate)), ElementsAre(4));
  EXPECT_EQ(install.file, "10");
  // Not every flavour need have a rate link. Without one the click opens nothing but still ends
  // the asking.
  if (const auto link = shell::storeLinks(GetParam()).rate) {
    EXPECT_THAT(install.opened, ElementsAre(std::string(*link)));
  } else {
    EXPECT_THAT(install.opened, IsEmpty());
  }
}

TEST_P(RatingLaunches, NoThanksNeverAsksAgain) {
  Install install(GetParam());
  EXPECT_THAT(install.run(30, always(kNoThanks)), ElementsAre(4));
  EXPECT_EQ(install.file, "10");
  EXPECT_THAT(install.opened, IsEmpty());
}

TEST_P(RatingLaunches, SystemPromptComesOnceOnNewerIos) {
  Install install(GetParam(), true, "10.3.1");
  // The reminder here is never used. If it were, it would reset the count and bring a second
  // prompt at launch 8.
  EXPECT_THAT(install.run(30, always(kRemind), RatingPrompt::kSystemPrompt), ElementsAre(4));
  EXPECT_EQ(install.file, "10");
}

// kOther is left out because a fresh install of it never reaches "3"; it has tests of its own
// below.
INSTANTIATE_TEST_SUITE_P(EveryStoreThatAsks, RatingLaunches,
                         ::testing::Values(StoreFlavour::kGoogle, StoreFlavour::kAmazon,
                                           StoreFlavour::kApple, StoreFlavour::kSamsung,
                                           StoreFlavour::kNook, StoreFlavour::kWindows),
                         flavourName);

TEST(RatingLaunchesOther, FreshInstallNeverAsks) {
  Install install(StoreFlavour::kOther);
  EXPECT_THAT(install.run(1, always(kRate)), IsEmpty());
  EXPECT_EQ(install.file, "1");
  EXPECT_THAT(install.run(30, always(kRate)), IsEmpty());
  EXPECT_EQ(install.file, "10");
}

TEST(RatingLaunchesOther, RateOpensNothing) {
  EXPECT_FALSE(ratingAnswer(kRate, StoreFlavour::kOther).link);
  EXPECT_EQ(ratingAnswer(kRate, StoreFlavour::kOther).write, "10");
}

TEST(RatingLaunchesFailure, DocumentsFolderThatTakesNothingNeverPrompts) {
  for (StoreFlavour flavour : shell::kAllStoreFlavours) {
    Install install(flavour);
    install.writable = false;
    // Each launch finds no file and starts again at "0" and "1", both lost, so the count never
    // gets to "3".
    EXPECT_THAT(install.run(12, always(kRemind)), IsEmpty());
    EXPECT_FALSE(install.file);
  }
}

TEST(RatingLaunchesFailure, OddContentStaysAsItIs) {
  // Content that is no known count is neither repaired nor overwritten. The long run of zeros must
  // not pass for "0" even after it is cut to the read limit.
  for (std::string odd : {"3\n"s, ""s, "\x01\x02\x03"s, std::string(1 << 16, '0')}) {
    Install install(StoreFlavour::kGoogle);
    install.file = odd;
    EXPECT_THAT(install.run(8, always(kRemind)), IsEmpty());
    EXPECT_EQ(install.file, odd);
  }
}

}  // namespace
}  // namespace quindle::startup

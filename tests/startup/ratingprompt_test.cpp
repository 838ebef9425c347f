/*
 * Simulates launches one after another and checks the short text count in the rating file, which
 * decides when the rating question comes. Nearly every test goes through launchOnce(): a fresh
 * host, one call of checkRatingPrompt(), an answer if an alert came, then the stored content and
 * the log gathered into a LaunchSeen. The host is replaced for each launch while the file stays on
 * disk, so consecutive calls act as consecutive launches of one installation. Tests that need a
 * certain starting point write the file first.
 */
#include "startup/ratingprompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "launch_fixture.h"
#include "platform/services/native.h"
#include "platform/services/scenes.h"

namespace quindle::startup {
namespace {

using namespace std::literals;
using shell::Language;
using shell::StoreFlavour;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The buttons are answered by their place in this line, counted from 1: 1 rates, 2 postpones, 3
// declines.
constexpr std::string_view kEnglishAlert =
    "alert Enjoying Orvanne Puzzles? | Rate This App | Remind Me Later | No, Thanks";
// Not a button: launchOnce() turns it into a press of the back key instead of a scripted answer.
constexpr int kDismiss = 0;

struct LaunchSeen {
  RatingPrompt shown = RatingPrompt::kNone;
  std::optional<std::string> content;
  int alerts = 0;
  std::vector<std::string> links;
};

class RatingPromptTest : public testing::LaunchTest {
 protected:
  // One launch's rating step, and the alert's answer if one is given and an alert came.
  LaunchSeen launchOnce(StoreFlavour flavour, std::optional<int> answer = std::nullopt,
                        bool isIOS = false, std::optional<std::string_view> version = {}) {
    freshHost();
    LaunchSeen seen;
    seen.shown = checkRatingPrompt(runtime(), flavour, isIOS, version, Language::kEn);
    // An answer without an alert is ignored, so a test can pass one and still expect that nothing
    // is asked.
    if (answer && platform::native(runtime()).alertShowing()) {
      if (*answer == kDismiss) {
        host().pressKey("back");
      } else {
        // The answer is only queued here; the frame that follows delivers it, and the content must
        // be read after that.
        runtime().pushScriptedAnswer(*answer);
        host().frames(1);
      }
      EXPECT_FALSE(platform::native(runtime()).alertShowing());
    }
    seen.content = rating();
    for (const std::string& line : runtime().log().lines()) {
      if (line.starts_with("alert ")) {
        // The wording is checked here for all tests, which then need only compare the number of
        // alerts.
        EXPECT_EQ(line, kEnglishAlert);
        ++seen.alerts;
      }
      if (line.starts_with("link ")) seen.links.push_back(line.substr(5));
    }
    return seen;
  }

  // Launches until the first prompt, with nothing seen before it.
  void launchToThePrompt(StoreFlavour flavour) {
    for (std::string_view count : {"1", "2", "3"}) {
      const LaunchSeen seen = launchOnce(flavour);
      ASSERT_EQ(seen.shown, RatingPrompt::kNone);
      ASSERT_EQ(seen.content, std::string(count));
    }
  }
};

TEST_F(RatingPromptTest, AsksAtTheFourthLaunchAndFourLaunchesAfterRemindMeLater) {
  struct Step {
    std::optional<int> answer;
    RatingPrompt shown;
    std::string_view after;
  };
  // Launch 4 finds "3" and asks; "Remind Me Later" writes "0", so launch 8 asks again. The back
  // key leaves "3", so launch 9 asks at once. "No, Thanks" writes "10", and from there the count
  // stands still.
  const Step steps[] = {
      {std::nullopt, RatingPrompt::kNone, "1"},  {std::nullopt, RatingPrompt::kNone, "2"},
      {std::nullopt, RatingPrompt::kNone, "3"},  {2, RatingPrompt::kAlert, "0"},
      {std::nullopt, RatingPrompt::kNone, "1"},  {std::nullopt, RatingPrompt::kNone, "2"},
      {std::nullopt, RatingPrompt::kNone, "3"},  {kDismiss, RatingPrompt::kAlert, "3"},
      {3, RatingPrompt::kAlert, "10"},           {std::nullopt, RatingPrompt::kNone, "10"},
      {std::nullopt, RatingPrompt::kNone, "10"},
  };
  int number = 0;
  for (const Step& step : steps) {
    ++number;
    const LaunchSeen seen = launchOnce(StoreFlavour::kGoogle, step.answer);
    EXPECT_EQ(seen.shown, step.shown) << "launch " << number;
    EXPECT_EQ(seen.alerts, step.shown == RatingPrompt::kAlert ? 1 : 0) << "launch " << number;
    EXPECT_EQ(seen.content, std::string(step.after)) << "launch " << number;
    EXPECT_THAT(seen.links, IsEmpty());
  }
}

TEST_F(RatingPromptTest, RateThisAppEndsTheAskingAndOpensTheFlavoursPage) {
  for (StoreFlavour flavour : shell::kAllStoreFlavours) {
    // "3" makes the next launch ask, and it also clears the "10" that the flavour before left
    // behind.
    writeRating("3");
    const LaunchSeen seen = launchOnce(flavour, 1);
    EXPECT_EQ(seen.shown, RatingPrompt::kAlert);
    EXPECT_EQ(seen.content, "10");
    std::vector<std::string> expected;
    // A flavour without a rating page expects no link, yet the answer must still end the asking
    // with "10".
    if (auto link = storeLinks(flavour).rate) expected.emplace_back(*link);
    EXPECT_EQ(seen.links, expected);
    EXPECT_EQ(launchOnce(flavour).shown, RatingPrompt::kNone);
  }
  // The loop takes its expected link from storeLinks() itself, so a wrong address there would go
  // unnoticed; the literal pins one.
  writeRating("3");
  EXPECT_THAT(
      launchOnce(StoreFlavour::kGoogle, 1).links,
      ElementsAre("https://play.google.com/store/apps/details?id=com.merrowfalkrey.quindle"));
  writeRating("3");
  EXPECT_THAT(launchOnce(StoreFlavour::kNook, 1).links, IsEmpty());
}

TEST_F(RatingPromptTest, OtherStoresNeverAskOnAFreshInstall) {
  // The count jumps from "1" to "10" at the second launch and so never passes through "3", the
  // content that brings the question.
  const std::string_view expected[] = {"1", "10", "10", "10", "10", "10"};
  for (std::string_view after : expected) {
    const LaunchSeen seen = launchOnce(StoreFlavour::kOther);
    EXPECT_EQ(seen.shown, RatingPrompt::kNone);
    EXPECT_EQ(seen.content, std::string(after));
  }
}

// The version rules themselves are the pure step's; here the system prompt's path through
// the file: "10" is written before it shows, so it comes once.
TEST_F(RatingPromptTest, NewerIOSShowsTheSystemPromptOnceInstead) {
  writeRating("3");
  LaunchSeen seen = launchOnce(StoreFlavour::kApple, 3, true, "10.3.1");
  EXPECT_EQ(seen.shown, RatingPrompt::kSystemPrompt);
  EXPECT_EQ(seen.alerts, 0);
  EXPECT_EQ(seen.content, "10");
  EXPECT_EQ(launchOnce(StoreFlavour::kApple, 3, true, "10.3.1").shown, RatingPrompt::kNone);

  // The older system gets the ordinary alert. It is left unanswered, so "3" stays.
  writeRating("3");
  seen = launchOnce(StoreFlavour::kApple, std::nullopt, true, "9.3.5");
  EXPECT_EQ(seen.shown, RatingPrompt::kAlert);
  EXPECT_EQ(seen.alerts, 1);
  EXPECT_EQ(seen.content, "3");
}

TEST_F(RatingPromptTest, AnyOtherContentStopsTheCountingAndIsLeftAlone) {
  // Most of these are near misses of a valid count. The s suffix keeps the bytes after a NUL:
  // without it "3\0junk" would be plain "3" and would ask. The byte order mark stands in a literal
  // of its own because a hex escape would swallow the following 3 as another digit.
  const std::string contents[] = {"",
                                  "3\n",
                                  "10\n",
                                  "\xef\xbb\xbf"
                                  "3",
                                  "3\0junk"s,
                                  "\x80\xff\xfe\x00\x01"s,
                                  std::string(8 << 20, '3'),
                                  "3" + std::string(4 << 20, '\xff')};
  for (const std::string& content : contents) {
    writeRating(content);
    // The file is not written again between the two flavours, so the second launch also meets what
    // the first one left.
    for (StoreFlavour flavour : {StoreFlavour::kGoogle, StoreFlavour::kOther}) {
      const LaunchSeen seen = launchOnce(flavour, 1, true, "12.0");
      EXPECT_EQ(seen.shown, RatingPrompt::kNone) << content.size();
      EXPECT_EQ(seen.content, content) << content.size();
    }
  }
}

TEST_F(RatingPromptTest, ReadsOnlyTheFirstBytes) {
  writeRating(std::string(1 << 20, '1'));
  const std::optional<std::string> read =
      readDocumentFile(platform::DataFolder(folder()), "rating.data");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), kRatingReadLimit);
}

// Every write to a file fails for as long as it lives, even a superuser's: no file may grow.
class NoFileMayGrow {
 public:
  // A write beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
  // the write fail with an error instead, so this must come before the limit drops.
  NoFileMayGrow() : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit none = old_;
    // Only the soft limit falls. The hard one stays, so the destructor may raise the soft limit
    // again without privileges.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoFileMayGrow() {
    // The limit goes back first; in the other order a write in between could still meet it with
    // the default signal action.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  NoFileMayGrow(const NoFileMayGrow&) = delete;
  NoFileMayGrow& operator=(const NoFileMayGrow&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int);
};

TEST_F(RatingPromptTest, UnwritableDocumentsNeverBringThePrompt) {
  writeRating("3");
  {
    NoFileMayGrow full;
    for (int launch = 0; launch < 6; ++launch) {
      for (bool isIOS : {false, true}) {
        const LaunchSeen seen = launchOnce(StoreFlavour::kApple, 1, isIOS, "11.0");
        EXPECT_EQ(seen.shown, RatingPrompt::kNone);
        EXPECT_EQ(seen.alerts, 0);
        EXPECT_EQ(seen.content, "3");
      }
    }
  }
  // No question is due at "1", but the count would become "2"; the failed write must leave the old
  // content whole.
  writeRating("1");
  {
    NoFileMayGrow full;
    EXPECT_EQ(launchOnce(StoreFlavour::kGoogle).content, "1");
  }
  EXPECT_EQ(platform::temporariesBeside(documents() / "rating.data"), 0);
}

TEST_F(RatingPromptTest, NoDocumentsFolderIsAQuietFreshInstallForever) {
  platform::writeRaw(documents(), "a file where the folder should be");
  // Six launches are more than the four that a working count needs before it asks.
  for (int launch = 0; launch < 6; ++launch) {
    const LaunchSeen seen = launchOnce(StoreFlavour::kGoogle, 1);
    EXPECT_EQ(seen.shown, RatingPrompt::kNone);
    EXPECT_FALSE(std::filesystem::is_directory(documents()));
  }
}

TEST_F(RatingPromptTest, AFolderNamedLikeTheFileIsNoCount) {
  std::filesystem::create_directories(ratingFile());
  for (int launch = 0; launch < 5; ++launch) {
    EXPECT_EQ(launchOnce(StoreFlavour::kGoogle, 1).shown, RatingPrompt::kNone);
  }
  EXPECT_TRUE(std::filesystem::is_directory(ratingFile()));
}

}  // namespace
}  // namespace quindle::startup

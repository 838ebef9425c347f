#include "platform/services/links.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

TEST(Links, AllowsWebPagesAndTheStoresOwnLinks) {
  for (const char* url : {
           "https://www.example.com",
           "https://www.example.com/",
           "HTTPS://EXAMPLE.COM/Path",
           "https://example.com:8443/a/b?x=1&y=two#part",
           "https://example.com/%E2%9C%93",
           "https://example.com/users/@merrow",
           "market://details?id=com.example.quindle",
           "market://search?q=pub:Merrow+Falkrey",
           "amzn://apps/android?p=com.example.quindle",
           "itms-apps://itunes.apple.com/app/id123456789",
           "samsungapps://ProductDetail/com.example.quindle",
           "samsungapps://SellerDetail/abc123",
           "ms-windows-store:reviewapp?appid=1234abcd-0000",
           "ms-windows-store://pdp/?productid=9NBLGGH4NNS1",
           "zune:search?keyword=Merrow&contenttype=app",
       }) {
    EXPECT_TRUE(isAllowedLink(url)) << url;
  }
}

TEST(Links, RefusesEverythingElse) {
  const std::string urls[] = {
      "",
      "javascript:alert(1)",
      "JavaScript:alert(1)",
      "file:///etc/passwd",
      "file://localhost/etc/passwd",
      "http://www.example.com",
      "data:text/html,hello",
      "ftp://example.com/x",
      "mailto:someone@example.com",
      "intent://scan/#Intent;scheme=zxing;end",
      "https:",
      "https://",
      "https:///path",
      "https:example.com",
      "https://user:pass@example.com",
      "https://user@example.com/",
      "https://.example.com",
      "https://-example.com",
      "https://example.com:",
      "https://example.com:99999x",
      "https://exa mple.com",
      "https://example.com/a b",
      "https://example.com/\n",
      "https://example.com/\r\nHost: x",
      "https://example.com/\t",
      std::string("https://example.com/\0x", 22),
      "https://example.com/`id`",
      "https://example.com/$(id)",
      "https://example.com/;rm -rf",
      "https://example.com/a|b",
      "https://example.com/'quote'",
      "https://example.com/\"quote\"",
      "https://example.com/<script>",
      "https://example.com/a\\b",
      "https://example.com/{x}",
      "https://ex\xc3\xa4mple.com",
      " https://example.com",
      "market:",
      "market://",
      "market://user@host/x",
      "marketplace://details?id=x",
      "example.com",
      "//example.com",
      "https://example.com/" + std::string(3000, 'a'),
  };
  for (const std::string& url : urls) EXPECT_FALSE(isAllowedLink(url)) << url;
}

class OpenLinkTest : public ::testing::Test {
 protected:
  bool openLink(std::string_view url) {
    return platform::openLink(url, [this](const std::string& address) {
      opened.push_back(address);
      return answer;
    });
  }

  std::vector<std::string> opened;
  bool answer = true;
};

TEST_F(OpenLinkTest, AllowedLinkReachesTheOpenerAndItsAnswerIsReturned) {
  EXPECT_TRUE(openLink("market://details?id=com.example.quindle"));
  answer = false;
  EXPECT_FALSE(openLink("https://www.example.com/support"));
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.example.quindle",
                                              "https://www.example.com/support"}));
}

TEST_F(OpenLinkTest, RefusedLinkIsLoggedOnOneLineAndNeverOpened) {
  CaptureStderr();
  EXPECT_FALSE(openLink("javascript:alert(1)\nlinks: opened https://fake"));
  std::string said = GetCapturedStderr();
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(said.find("javascript:alert(1)\\nlinks: opened"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// The system's opener is a real xdg-open run from PATH: here a stand-in that writes down the
// arguments it got and exits as the test tells it.
class SystemOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) path_ = path;
    const auto script = bin_.path() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                             "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.args\"\n"
                             "read code < \"$0.exit\"\n"
                             "exit \"$code\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    setenv("PATH", bin_.path().c_str(), 1);
  }
  void TearDown() override { setenv("PATH", path_.c_str(), 1); }

  std::string argsSeen() const {
    std::ifstream in(bin_.path() / "xdg-open.args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ScratchFolder bin_;
  std::string path_;
};

TEST_F(SystemOpenerTest, TheAddressIsOneArgumentAndAFailureIsSaidOnce) {
  const struct {
    std::string exitStatus;
    bool opened;
    std::string said;
  } cases[] = {{"0", true, ""}, {"4", false, "exit status 4"}};
  const std::string url = "https://example.com/a?x=1&y=two#part";
  for (const auto& c : cases) {
    std::ofstream(bin_.path() / "xdg-open.exit") << c.exitStatus;
    CaptureStderr();
    const auto pid = startXdgOpen(url);
    ASSERT_TRUE(pid);
    EXPECT_EQ(awaitXdgOpen(*pid, url), c.opened);
    const std::string said = GetCapturedStderr();
    EXPECT_EQ(argsSeen(), "[" + url + "]");
    if (c.said.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
  }
}

TEST_F(SystemOpenerTest, AMissingXdgOpenIsSaidOnceAndNothingOpens) {
  std::filesystem::remove(bin_.path() / "xdg-open");
  CaptureStderr();
  EXPECT_FALSE(startXdgOpen("https://example.com/one"));
  EXPECT_FALSE(openLink("https://example.com/two"));
  const std::string said = GetCapturedStderr();
  EXPECT_NE(said.find("xdg-open is not installed"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
}  // namespace quindle::platform

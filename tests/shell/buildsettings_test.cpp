#include "shell/buildsettings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/links.h"

namespace quindle::shell {
namespace {

// A desktop has no handler for a store's own scheme: whatever flavour a build takes, every
// address it opens is a web page that the link policy lets through.
TEST(StoreLinks, EveryAddressOfEveryFlavourIsAWebPage) {
  std::vector<std::string> links;
  for (StoreFlavour flavour : kAllStoreFlavours) {
    const StoreLinks store = storeLinks(flavour);
    for (const auto& link : {store.rate, store.maker, store.advert}) {
      if (link) links.emplace_back(*link);
    }
  }
  for (std::string_view link :
       {settings::kMakerWebsite, settings::kIllustratorWebsite, settings::kMakerGooglePlus}) {
    links.emplace_back(link);
  }
  for (std::string_view code : settings::kNookProductCodes) {
    links.push_back(std::string(settings::kStorePageOfProduct) + std::string(code));
  }
  for (const std::string& link : links) {
    EXPECT_TRUE(link.starts_with("https://")) << link;
    EXPECT_TRUE(platform::isAllowedLink(link)) << link;
  }
}

// The desktop's launcher, metadata and window class and --version come from the build's own
// settings: the game's must be the same.
TEST(StoreLinks, TheGameIsWhatItsBuildSaysItIs) {
  EXPECT_EQ(settings::kVersion, QUINDLE_VERSION);
  EXPECT_EQ(settings::kPackageIdentifier, QUINDLE_APP_ID);
}

TEST(StoreLinks, EachStoreAddressesThisAppItsOwnWay) {
  const std::string package(settings::kPackageIdentifier);
  EXPECT_EQ(storeLinks(StoreFlavour::kGoogle).rate,
            "https://play.google.com/store/apps/details?id=" + package);
  EXPECT_EQ(storeLinks(StoreFlavour::kSamsung).rate,
            "https://galaxystore.samsung.com/detail/" + package);
  EXPECT_TRUE(storeLinks(StoreFlavour::kAmazon).rate->starts_with("https://"));
  EXPECT_TRUE(storeLinks(StoreFlavour::kAmazon).rate->ends_with("?p=" + package));
  EXPECT_TRUE(storeLinks(StoreFlavour::kWindows).rate->ends_with(settings::kWindowsStoreAppId));
  EXPECT_TRUE(storeLinks(StoreFlavour::kApple).rate->starts_with("https://"));
}

TEST(StoreLinks, HouseAdvertIsTheMakersPageExceptOnGoogle) {
  for (StoreFlavour flavour : {StoreFlavour::kAmazon, StoreFlavour::kApple, StoreFlavour::kSamsung,
                               StoreFlavour::kWindows}) {
    const StoreLinks links = storeLinks(flavour);
    ASSERT_TRUE(links.maker);
    EXPECT_EQ(links.advert, links.maker);
  }
  const StoreLinks google = storeLinks(StoreFlavour::kGoogle);
  ASSERT_TRUE(google.advert);
  EXPECT_NE(google.advert, google.maker);
  EXPECT_NE(google.advert, google.rate);
  for (StoreFlavour flavour : {StoreFlavour::kNook, StoreFlavour::kOther}) {
    const StoreLinks links = storeLinks(flavour);
    EXPECT_FALSE(links.rate || links.maker || links.advert);
  }
}

}  // namespace
}  // namespace quindle::shell

#include "shell/buildsettings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quindle::shell {
namespace {

// The schemes that the link policy lets through.
bool openableScheme(std::string_view link) {
  for (std::string_view scheme : {"https://", "market://", "samsungapps://", "ms-windows-store:"}) {
    if (link.starts_with(scheme) && link.size() > scheme.size()) return true;
  }
  return false;
}

TEST(StoreLinks, EveryAddressIsOneTheGameMayOpen) {
  for (StoreFlavour flavour : kAllStoreFlavours) {
    const StoreLinks links = storeLinks(flavour);
    for (const auto& link : {links.rate, links.maker, links.advert}) {
      if (link) {
        EXPECT_TRUE(openableScheme(*link)) << *link;
      }
    }
  }
  for (std::string_view link :
       {settings::kMakerWebsite, settings::kIllustratorWebsite, settings::kMakerGooglePlus}) {
    EXPECT_TRUE(openableScheme(link)) << link;
  }
}

TEST(StoreLinks, EachStoreAddressesThisAppItsOwnWay) {
  const std::string package(settings::kPackageIdentifier);
  EXPECT_EQ(storeLinks(StoreFlavour::kGoogle).rate, "market://details?id=" + package);
  EXPECT_EQ(storeLinks(StoreFlavour::kSamsung).rate, "samsungapps://ProductDetail/" + package);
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

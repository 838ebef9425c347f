#pragma once

// Every address, store id and product code the game opens, and the store flavour of this build.
// Nothing else in the game spells a link out.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/config.h"

namespace quindle::shell {

enum class StoreFlavour { kGoogle, kAmazon, kApple, kSamsung, kNook, kWindows, kOther };

inline constexpr std::array<StoreFlavour, 7> kAllStoreFlavours = {
    StoreFlavour::kGoogle, StoreFlavour::kAmazon,  StoreFlavour::kApple, StoreFlavour::kSamsung,
    StoreFlavour::kNook,   StoreFlavour::kWindows, StoreFlavour::kOther};

// CMake defines exactly one QUINDLE_STORE_FLAVOUR_<NAME>; a misspelt or doubled choice stops
// the build here rather than shipping a game with no store or two.
#if (defined(QUINDLE_STORE_FLAVOUR_GOOGLE) + defined(QUINDLE_STORE_FLAVOUR_AMAZON) + \
     defined(QUINDLE_STORE_FLAVOUR_APPLE) + defined(QUINDLE_STORE_FLAVOUR_SAMSUNG) + \
     defined(QUINDLE_STORE_FLAVOUR_NOOK) + defined(QUINDLE_STORE_FLAVOUR_WINDOWS) +  \
     defined(QUINDLE_STORE_FLAVOUR_OTHER)) != 1
#error "QUINDLE_STORE_FLAVOUR must be one of google, amazon, apple, samsung, nook, windows, other"
#endif

#if defined(QUINDLE_STORE_FLAVOUR_GOOGLE)
inline constexpr StoreFlavour kBuildStoreFlavour = StoreFlavour::kGoogle;
#elif defined(QUINDLE_STORE_FLAVOUR_AMAZON)
inline constexpr StoreFlavour kBuildStoreFlavour = StoreFlavour::kAmazon;
#elif defined(QUINDLE_STORE_FLAVOUR_APPLE)
inline constexpr StoreFlavour kBuildStoreFlavour = StoreFlavour::kApple;
#elif defined(QUINDLE_STORE_FLAVOUR_SAMSUNG)
inline constexpr StoreFlavour kBuildStoreFlavour = StoreFlavour::kSamsung;
#elif defined(QUINDLE_STORE_FLAVOUR_NOOK)
inline constexpr StoreFlavour kBuildStoreFlavour = StoreFlavour::kNook;
#elif defined(QUINDLE_STORE_FLAVOUR_WINDOWS)
inline constexpr StoreFlavour kBuildStoreFlavour = StoreFlavour::kWindows;
#else
inline constexpr StoreFlavour kBuildStoreFlavour = StoreFlavour::kOther;
#endif

#if defined(QUINDLE_GOOGLEPLUS) && QUINDLE_GOOGLEPLUS
inline constexpr bool kBuildGooglePlus = true;
#else
inline constexpr bool kBuildGooglePlus = false;
#endif

namespace detail {
// Glues string constants together at compile time, so an address built from the package
// identifier can never drift from it.
template <const std::string_view&... pieces>
struct Joined {
  static constexpr auto storage = [] {
    std::array<char, (pieces.size() + ... + 0)> out{};
    auto at = out.begin();
    ((at = std::copy(pieces.begin(), pieces.end(), at)), ...);
    return out;
  }();
  static constexpr std::string_view value{storage.data(), storage.size()};
};
}  // namespace detail

template <const std::string_view&... pieces>
inline constexpr std::string_view kJoined = detail::Joined<pieces...>::value;

namespace settings {

// The store pages address the app by the identifier of the build configuration.
inline constexpr std::string_view kAppName = "Quindle";
inline constexpr std::string_view kVersion = "1.14";
inline constexpr std::string_view kPackageIdentifier = "com.merrowfalkrey.quindle";
// The store page that a product pop-up stands for.
inline constexpr std::string_view kStorePageOfProduct = "https://www.barnesandnoble.com/w/?ean=";
inline constexpr std::string_view kWindowsStoreAppId = "9e4b7d21-3c58-4f6a-a0d9-58c1f27b6e43";
inline constexpr std::string_view kSamsungSellerId = "merrowfalkrey";
// The other app of the maker that the title's house advert shows in the Google flavour.
inline constexpr std::string_view kGoogleAdvertPackage = "com.merrowfalkrey.orvannecolours";

inline constexpr std::string_view kMakerWebsite = "https://www.merrowfalkrey.com";
inline constexpr std::string_view kIllustratorWebsite = "https://www.ilvybrannoc.com";
inline constexpr std::string_view kMakerGooglePlus = "https://plus.google.com/+MerrowFalkrey";
// Shown as text on the parents' page, not opened.
inline constexpr std::string_view kFullCreditsAddress = "www.merrowfalkrey.com/credits";

// Product codes of the six other apps that the Nook parents' page shows, in picture order.
inline constexpr std::array<std::string_view, 6> kNookProductCodes = {
    "2940148721301", "2940148721318", "2940148721325",
    "2940148721332", "2940148721349", "2940148721356"};

// Web pages only: a desktop has no handler for the stores' own schemes, so each of these opens
// in the browser.
inline constexpr std::string_view kGoogleDetails = "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view kSamsungProduct = "https://galaxystore.samsung.com/detail/";
inline constexpr std::string_view kSamsungSeller = "https://galaxystore.samsung.com/sellerApps/";
inline constexpr std::string_view kWindowsProduct = "https://apps.microsoft.com/detail/";
inline constexpr std::string_view kAmazonProduct = "https://www.amazon.com/gp/mas/dl/android?p=";

inline constexpr std::string_view kGoogleRate = kJoined<kGoogleDetails, kPackageIdentifier>;
inline constexpr std::string_view kGoogleAdvert = kJoined<kGoogleDetails, kGoogleAdvertPackage>;
inline constexpr std::string_view kGoogleMaker =
    "https://play.google.com/store/apps/developer?id=Merrow%20Falkrey";
inline constexpr std::string_view kSamsungRate = kJoined<kSamsungProduct, kPackageIdentifier>;
inline constexpr std::string_view kSamsungMaker = kJoined<kSamsungSeller, kSamsungSellerId>;
inline constexpr std::string_view kWindowsRate = kJoined<kWindowsProduct, kWindowsStoreAppId>;
inline constexpr std::string_view kWindowsMaker =
    "https://apps.microsoft.com/search?query=Merrow%20Falkrey";
inline constexpr std::string_view kAmazonRate = kJoined<kAmazonProduct, kPackageIdentifier>;
inline constexpr std::string_view kAmazonMaker =
    "https://www.amazon.com/gp/mas/dl/android?s=Merrow%20Falkrey";
inline constexpr std::string_view kAppleRate = "https://go.merrowfalkrey.com/quindle";
inline constexpr std::string_view kAppleMaker = "https://go.merrowfalkrey.com/apps";

}  // namespace settings

// The store pages of one flavour; an empty entry means the flavour opens nothing there.
struct StoreLinks {
  // This app's page: the rating alert's "Rate This App" and the parents' page's rate control.
  std::optional<std::string_view> rate;
  // The maker's page: the parents' page's More-apps text.
  std::optional<std::string_view> maker;
  // What the title's house advert opens.
  std::optional<std::string_view> advert;
};

constexpr StoreLinks storeLinks(StoreFlavour flavour) {
  using namespace settings;
  switch (flavour) {
    case StoreFlavour::kGoogle:
      return {kGoogleRate, kGoogleMaker, kGoogleAdvert};
    case StoreFlavour::kAmazon:
      return {kAmazonRate, kAmazonMaker, kAmazonMaker};
    case StoreFlavour::kApple:
      return {kAppleRate, kAppleMaker, kAppleMaker};
    case StoreFlavour::kSamsung:
      return {kSamsungRate, kSamsungMaker, kSamsungMaker};
    case StoreFlavour::kWindows:
      return {kWindowsRate, kWindowsMaker, kWindowsMaker};
    case StoreFlavour::kNook:
    case StoreFlavour::kOther:
      break;
  }
  return {};
}

}  // namespace quindle::shell

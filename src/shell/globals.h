#pragma once

// What the scenes share: the store flavour of the build, the session (the chosen language and
// the Back-key flag), and the defaults of the settings box.

#include <array>
#include <string_view>
#include <variant>

#include "shell/buildsettings.h"
#include "shell/translations.h"

namespace quindle::platform {
class Runtime;
}

namespace quindle::shell {

// Fixed when building, so exactly one store flag is true.
inline constexpr StoreFlavour kStoreFlavour = kBuildStoreFlavour;
inline constexpr bool googleapp = kStoreFlavour == StoreFlavour::kGoogle;
inline constexpr bool amazonapp = kStoreFlavour == StoreFlavour::kAmazon;
inline constexpr bool appleapp = kStoreFlavour == StoreFlavour::kApple;
inline constexpr bool samsungapp = kStoreFlavour == StoreFlavour::kSamsung;
inline constexpr bool nookapp = kStoreFlavour == StoreFlavour::kNook;
inline constexpr bool windowsapp = kStoreFlavour == StoreFlavour::kWindows;
inline constexpr bool otherapp = kStoreFlavour == StoreFlavour::kOther;
// Counts only together with googleapp.
inline constexpr bool googleplus = kBuildGooglePlus;

static_assert(googleapp + amazonapp + appleapp + samsungapp + nookapp + windowsapp + otherapp == 1);

// Vertical offset, in content units, added to several translated texts.
inline constexpr int textfactor = 5;

// What one run of the game chose at start-up and what its scenes poll, kept by its runtime.
struct Session {
  // Chosen once at start-up from the device locale.
  Language language = Language::kEn;
  // True for a short while after a Back press away from the title; scenes poll it.
  bool switchscene = false;

  // The text of a key in the chosen language.
  std::string_view text(TextKey key) const;
};

Session& session(platform::Runtime& runtime);

inline constexpr std::string_view kSettingsBoxName = "settings";

using SettingValue = std::variant<int, bool>;

enum class DefaultWrite {
  kEveryLaunch,  // replaces whatever the key held
  kWhereAbsent,  // keeps the user's choice
};

struct SettingDefault {
  std::string_view key;
  SettingValue value;
  DefaultWrite write;
};

// In the order the start-up writes them.
inline constexpr std::array<SettingDefault, 6> kSettingsDefaults = {{
    {"puzzleplace", SettingValue{100}, DefaultWrite::kEveryLaunch},
    {"adsactive3", SettingValue{true}, DefaultWrite::kWhereAbsent},
    {"numberofpieces", SettingValue{9}, DefaultWrite::kWhereAbsent},
    {"backhelp", SettingValue{true}, DefaultWrite::kWhereAbsent},
    {"outline", SettingValue{true}, DefaultWrite::kWhereAbsent},
    {"margin", SettingValue{40}, DefaultWrite::kWhereAbsent},
}};

// Writes the defaults through the settings box's own operations, then saves it once.
// `store(key, value)` replaces, `storeIfAbsent(key, value)` writes only where the key has no
// value; both are called with an int or a bool.
template <typename Store, typename StoreIfAbsent, typename Save>
void writeSettingsDefaults(Store&& store, StoreIfAbsent&& storeIfAbsent, Save&& save) {
  for (const SettingDefault& setting : kSettingsDefaults) {
    std::visit(
        [&](auto value) {
          if (setting.write == DefaultWrite::kEveryLaunch) {
            store(setting.key, value);
          } else {
            storeIfAbsent(setting.key, value);
          }
        },
        setting.value);
  }
  save();
}

}  // namespace quindle::shell

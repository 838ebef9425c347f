#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quindle::platform {

// "Linux", "Windows", "Mac OS X", "iOS", "Android" ...
std::string platformName();
bool isIOS();
// The system's release ("6.1.0-18-amd64" on Linux); empty where the platform gives none.
std::string platformVersion();

struct Locale {
  // Language, script and region joined by "_": "de_DE", "zh_Hant_TW", "pt".
  std::string identifier;
  // The language alone, in lower case: "de", "zh", "pt".
  std::string language;
  bool operator==(const Locale&) const = default;
};

// English stands in wherever the device names no usable locale.
inline const Locale kFallbackLocale{"en", "en"};

// Reads a POSIX locale name ("de_DE.UTF-8", "pt_BR@euro") or a language tag ("zh-Hant-TW");
// text that names no language ("", "C", "POSIX", junk) gives English.
Locale parseLocale(std::string_view text);

// The messages locale of the environment, by POSIX precedence: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty decides. No value when none is.
std::optional<Locale> localeFromEnvironment(
    const std::function<const char*(const char*)>& environment);

// The user's first usable preferred locale, else English.
Locale deviceLocale();

}  // namespace quindle::platform

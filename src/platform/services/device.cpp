/*
 * Names the platform and its release, and settles the locale. Locale text from the environment,
 * from SDL or from a caller goes through readLocale, which trims it, cuts it into subtags and
 * rebuilds a normalised name, or gives no value if the first subtag cannot be a language.
 * parseLocale then falls back at once, while deviceLocale tries the next preferred entry.
 */
#include "platform/services/device.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/services/ascii.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

namespace quindle::platform {

namespace {

bool allOf(std::string_view text, bool (*test)(char)) {
  for (char c : text) {
    if (!test(c)) return false;
  }
  return true;
}

std::string cased(std::string_view text, bool titleCase, bool upperCase) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool big = upperCase || (titleCase && i == 0);
    out += big ? asciiUpper(text[i]) : asciiLower(text[i]);
  }
  return out;
}

// Returns at least one part, even for empty text, so the caller may use front() unchecked. At the
// last part end is npos, and substr clamps the oversized length.
std::vector<std::string_view> subtags(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find_first_of("_-", start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<Locale> readLocale(std::string_view text) {
  // Encoding, modifier and any further entries of a list say nothing about the language.
  text = text.substr(0, text.find_first_of(".@:"));
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);

  std::vector<std::string_view> parts = subtags(text);
  std::string_view language = parts.front();
  if (language.size() < 2 || language.size() > 3 || !allOf(language, isAsciiLetter)) {
    return std::nullopt;
  }
  Locale locale;
  locale.language = cased(language, false, false);
  locale.identifier = locale.language;
  std::size_t next = 1;
  // The script is optional: next moves on only past four letters, so "zh-hant-tw" gives
  // "zh_Hant_TW", while in "de_DE" the same part is still tried as the region.
  if (next < parts.size() && parts[next].size() == 4 && allOf(parts[next], isAsciiLetter)) {
    locale.identifier += "_" + cased(parts[next++], true, false);
  }
  if (next < parts.size()) {
    std::string_view region = parts[next];
    bool letters = region.size() == 2 && allOf(region, isAsciiLetter);
    bool digits = region.size() == 3 && allOf(region, isAsciiDigit);
    // An unfit region is dropped without rejecting the language: "es-419" gives "es_419", but
    // "en_foo" just "en".
    if (letters || digits) locale.identifier += "_" + cased(region, false, true);
  }
  return locale;
}

}  // namespace

std::string platformName() { return SDL_GetPlatform(); }

bool isIOS() { return platformName() == "iOS"; }

std::string platformVersion() {
#if defined(__unix__) || defined(__APPLE__)
  struct utsname system;
  if (uname(&system) == 0) return system.release;
#endif
  return {};
}

Locale parseLocale(std::string_view text) { return readLocale(text).value_or(kFallbackLocale); }

std::optional<Locale> localeFromEnvironment(
    const std::function<const char*(const char*)>& environment) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    // The first non-empty variable decides even if unreadable: LC_ALL=C gives the fallback
    // although LANG may name German.
    if (value != nullptr && *value != '\0') return parseLocale(value);
  }
  return std::nullopt;
}

Locale deviceLocale() {
#if defined(__linux__)
  if (auto locale = localeFromEnvironment([](const char* name) { return std::getenv(name); })) {
    return *locale;
  }
#endif
  std::optional<Locale> found;
  if (SDL_Locale* preferred = SDL_GetPreferredLocales()) {
    for (SDL_Locale* entry = preferred; entry->language != nullptr && !found; ++entry) {
      std::string name = entry->language;
      if (entry->country != nullptr) name += std::string("_") + entry->country;
      found = readLocale(name);
    }
    // The list can go now, since found holds its own strings.
    SDL_free(preferred);
  }
  return found.value_or(kFallbackLocale);
}

}  // namespace quindle::platform

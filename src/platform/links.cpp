#include "platform/links.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/ascii.h"
#include "platform/files.h"

namespace quindle::platform {

namespace {

constexpr std::size_t kLongestLink = 2048;

// Web pages, and the stores' links into their own apps: Google Play, the Amazon Appstore,
// the App Store, Samsung Apps and the Windows stores.
constexpr std::array<std::string_view, 7> kSchemes = {
    "https", "market", "amzn", "itms-apps", "samsungapps", "ms-windows-store", "zune"};

LinkOpener& linkOpener() {
  static LinkOpener opener;
  return opener;
}

// The characters of an address, less those that quote, substitute or chain in a shell.
bool isSafeUrlCharacter(char c) {
  if (isAsciiAlphanumeric(c)) return true;
  constexpr std::string_view kAllowed = "-._~:/?#@&=+,%";
  return kAllowed.find(c) != std::string_view::npos;
}

// A host name, with an optional port: no user name, nothing empty.
bool isHost(std::string_view authority) {
  std::size_t colon = authority.find(':');
  std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host) {
    if (!isAsciiAlphanumeric(c) && c != '.' && c != '-') return false;
  }
  if (colon == std::string_view::npos) return true;
  std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  return std::all_of(port.begin(), port.end(), isAsciiDigit);
}

}  // namespace

bool isAllowedLink(std::string_view url) {
  if (url.empty() || url.size() > kLongestLink) return false;
  for (char c : url) {
    if (!isSafeUrlCharacter(c)) return false;
  }
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  bool known = false;
  for (std::string_view allowed : kSchemes)
    known = known || equalsIgnoringAsciiCase(scheme, allowed);
  if (!known) return false;

  std::string_view rest = url.substr(colon + 1);
  bool https = equalsIgnoringAsciiCase(scheme, "https");
  if (!rest.starts_with("//")) return !https && !rest.empty();
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (https) return isHost(authority);
  return !rest.empty() && authority.find('@') == std::string_view::npos;
}

bool passesLinkPolicy(std::string_view url) {
  if (isAllowedLink(url)) return true;
  std::fprintf(stderr, "links: refused to open %s\n", quotedForLog(url).c_str());
  return false;
}

bool openLink(std::string_view url) {
  if (!passesLinkPolicy(url)) return false;
  std::string address(url);
  if (linkOpener()) return linkOpener()(address);
  if (SDL_OpenURL(address.c_str()) != 0) {
    std::fprintf(stderr, "links: cannot open %s: %s\n", quotedForLog(url).c_str(), SDL_GetError());
    return false;
  }
  return true;
}

void setLinkOpener(LinkOpener opener) { linkOpener() = std::move(opener); }

}  // namespace quindle::platform

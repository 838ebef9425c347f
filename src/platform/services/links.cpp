#include "platform/services/links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/services/ascii.h"
#include "platform/services/files.h"

extern char** environ;

namespace quindle::platform {

namespace {

constexpr std::size_t kLongestLink = 2048;

// Web pages, and the stores' links into their own apps: Google Play, the Amazon Appstore,
// the App Store, Samsung Apps and the Windows stores.
constexpr std::array<std::string_view, 7> kSchemes = {
    "https", "market", "amzn", "itms-apps", "samsungapps", "ms-windows-store", "zune"};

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

std::optional<int> startXdgOpen(const std::string& url) {
  // An argument vector, never a shell: the address is one argument whatever it holds.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The browser's chatter stays off the game's output; its errors still reach stderr.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed == 0) return pid;
  static std::atomic<bool> said{false};
  if (failed != ENOENT) {
    std::fprintf(stderr, "links: cannot open %s: cannot start xdg-open: %s\n",
                 quotedForLog(url).c_str(), std::strerror(failed));
  } else if (!said.exchange(true)) {
    std::fprintf(stderr,
                 "links: cannot open %s: xdg-open is not installed (Debian's package "
                 "xdg-utils), so no link opens\n",
                 quotedForLog(url).c_str());
  }
  return std::nullopt;
}

bool awaitXdgOpen(int pid, const std::string& url) {
  int status = 0;
  pid_t done = 0;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (done == pid && WIFEXITED(status)) {
    std::fprintf(stderr, "links: xdg-open could not open %s (exit status %d)\n",
                 quotedForLog(url).c_str(), WEXITSTATUS(status));
  } else {
    std::fprintf(stderr, "links: xdg-open did not finish opening %s\n", quotedForLog(url).c_str());
  }
  return false;
}

bool openLink(std::string_view url, const LinkOpener& opener) {
  if (!passesLinkPolicy(url)) return false;
  std::string address(url);
  if (opener) return opener(address);
  const auto pid = startXdgOpen(address);
  if (!pid) return false;
  // The browser may take its time: the game plays on, and a failure is said when it comes.
  std::thread([pid = *pid, address] { awaitXdgOpen(pid, address); }).detach();
  return true;
}

}  // namespace quindle::platform

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quindle::platform {

// Only web pages over https and the app stores' own links leave the game: no file, script or
// plain-http address, nothing with whitespace, control or shell-special characters.
bool isAllowedLink(std::string_view url);

// The policy as a gate: a refused link is logged on stderr on one line, with its address.
bool passesLinkPolicy(std::string_view url);

// What opens an allowed link instead of the system (tests record them).
using LinkOpener = std::function<bool(const std::string& url)>;

// Hands an allowed link to the opener, or without one to xdg-open without waiting for it; a
// refused one is logged on stderr with its address. Returns whether the link was handed over;
// a missing xdg-open (said once a run) or its failure later (said when it ends) is a line on
// stderr.
bool openLink(std::string_view url, const LinkOpener& opener = {});

// The two halves of the system's opening: xdg-open started with the address as its one
// argument (none, said on stderr, when it cannot start), and its end awaited (false, said on
// stderr, when it failed).
std::optional<int> startXdgOpen(const std::string& url);
bool awaitXdgOpen(int pid, const std::string& url);

}  // namespace quindle::platform

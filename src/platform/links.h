#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quindle::platform {

// Only web pages over https and the app stores' own links leave the game: no file, script or
// plain-http address, nothing with whitespace, control or shell-special characters.
bool isAllowedLink(std::string_view url);

// The policy as a gate: a refused link is logged on stderr on one line, with its address.
bool passesLinkPolicy(std::string_view url);

// Hands an allowed link to the system; a refused one is logged on stderr with its address.
// Returns whether the link was opened.
bool openLink(std::string_view url);

// Takes over the opening of allowed links (headless runs record them); an empty function
// goes back to the system's own opener.
using LinkOpener = std::function<bool(const std::string& url)>;
void setLinkOpener(LinkOpener opener);

}  // namespace quindle::platform

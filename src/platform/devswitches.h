#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindle::platform {

// Developer switches given with --dev NAME (any number of times, any run), for layout work and
// tests: a scene asks whether one is on, e.g. devSwitch("startsolved"). None is on by default.
bool devSwitch(std::string_view name);

// Replaces the switches that are on (the start-up sets them from the arguments).
void setDevSwitches(std::vector<std::string> names);

}  // namespace quindle::platform

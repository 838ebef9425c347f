/*
 * Keeps the names of the switches that are on in one process-wide list, which setDevSwitches
 * replaces whole and devSwitch searches for an exact match.
 */
#include "platform/devswitches.h"

#include <algorithm>

namespace quindle::platform {

namespace {

std::vector<std::string>& switchesOn() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

bool devSwitch(std::string_view name) {
  const auto& names = switchesOn();
  return std::find(names.begin(), names.end(), name) != names.end();
}

void setDevSwitches(std::vector<std::string> names) { switchesOn() = std::move(names); }

}  // namespace quindle::platform

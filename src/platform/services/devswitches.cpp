/*
 * Keeps the switch names in the runtime's DevSwitches service, so devSwitch sees what
 * setDevSwitches last stored there; names must match exactly, case included.
 */
#include "platform/services/devswitches.h"

#include <algorithm>

#include "platform/runtime.h"

namespace quindle::platform {

bool DevSwitches::on(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

bool devSwitch(Runtime& runtime, std::string_view name) {
  return runtime.service<DevSwitches>().on(name);
}

void setDevSwitches(Runtime& runtime, std::vector<std::string> names) {
  runtime.service<DevSwitches>().set(std::move(names));
}

}  // namespace quindle::platform

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quindle::platform {

class Runtime;

// Developer switches given with --dev NAME (any number of times, any run), for layout work and
// tests: a scene asks whether one is on, e.g. devSwitch(runtime, "startsolved"). None is on in
// a runtime until the start-up sets them from the arguments.
class DevSwitches {
 public:
  bool on(std::string_view name) const;
  // Replaces the switches that are on.
  void set(std::vector<std::string> names) { names_ = std::move(names); }

 private:
  std::vector<std::string> names_;
};

bool devSwitch(Runtime& runtime, std::string_view name);
void setDevSwitches(Runtime& runtime, std::vector<std::string> names);

}  // namespace quindle::platform

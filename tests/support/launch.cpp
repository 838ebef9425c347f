/*
 * Puts each new headless host on one lasting folder and counts lines in the current host's log.
 */
#include "support/launch.h"

#include <algorithm>

#include "platform/services/files.h"

namespace quindle::support {

TestLaunch::TestLaunch() = default;

TestLaunch::~TestLaunch() = default;

platform::HeadlessHost& TestLaunch::freshHost(platform::HostOptions options) {
  // Without this, make_unique would build the new host while the old one still lived.
  host_.reset();
  host_ = std::make_unique<platform::HeadlessHost>(std::move(options));
  runtime().service<platform::DataFolder>() = platform::DataFolder(folder_.path());
  return *host_;
}

int TestLaunch::logged(std::string_view line) {
  // Needs an earlier freshHost, as host_ starts null; only whole, equal lines count.
  const auto& lines = runtime().log().lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace quindle::support

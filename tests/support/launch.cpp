#include "support/launch.h"

#include "platform/services/files.h"

namespace quindle::support {

TestLaunch::TestLaunch() = default;

TestLaunch::~TestLaunch() = default;

platform::HeadlessHost& TestLaunch::freshHost(platform::HostOptions options) {
  host_.reset();
  host_ = std::make_unique<platform::HeadlessHost>(std::move(options));
  runtime().service<platform::DataFolder>() = platform::DataFolder(folder_.path());
  return *host_;
}

}  // namespace quindle::support

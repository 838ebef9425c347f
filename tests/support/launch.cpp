#include "support/launch.h"

#include <optional>

#include "platform/devswitches.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/store.h"
#include "shell/globals.h"

namespace quindle::support {

TestLaunch::TestLaunch() {
  platform::setDataFolderForTests(folder_.path());
  platform::useStoreFolderForTests(folder_.path());
}

TestLaunch::~TestLaunch() {
  host_.reset();
  platform::resetStore();
  platform::setDataFolderForTests(std::nullopt);
  platform::setClockSeed(std::nullopt);
  platform::setDevSwitches({});
  shell::language = shell::Language::kEn;
  shell::switchscene = false;
}

platform::HeadlessHost& TestLaunch::freshHost(platform::HostOptions options) {
  host_.reset();
  platform::useStoreFolderForTests(folder_.path());
  shell::language = shell::Language::kEn;
  shell::switchscene = false;
  host_ = std::make_unique<platform::HeadlessHost>(std::move(options));
  return *host_;
}

}  // namespace quindle::support

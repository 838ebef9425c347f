#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/host/host.h"
#include "platform/services/scenes.h"
#include "support/scratch_folder.h"

namespace quindle::support {

// The game on a headless host with a data folder of the test's own, which holds its settings
// and documents. Each fresh host is a new process of the game on the same device: it shares the
// folder with the one before and nothing else.
class TestLaunch {
 public:
  TestLaunch();
  ~TestLaunch();
  TestLaunch(const TestLaunch&) = delete;
  TestLaunch& operator=(const TestLaunch&) = delete;

  // The host before goes first, as a process ends before the next one starts.
  platform::HeadlessHost& freshHost(platform::HostOptions options = {});
  bool launched() const { return host_ != nullptr; }

  platform::HeadlessHost& host() { return *host_; }
  platform::Runtime& runtime() { return host_->runtime(); }
  platform::SceneManager& scenes() { return runtime().service<platform::SceneManager>(); }
  const std::filesystem::path& folder() const { return folder_.path(); }
  // How many times the line stands in the host's log.
  int logged(std::string_view line);

 private:
  platform::ScratchFolder folder_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

}  // namespace quindle::support

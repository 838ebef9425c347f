#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "../platform/scratch_folder.h"
#include "platform/config.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/store.h"
#include "startup/main.h"

namespace quindle::startup::testing {

// Launches of the game on the virtual clock, each in a fresh headless host, all sharing one
// data folder of the test's own, as launches on one device share theirs.
class LaunchTest : public ::testing::Test {
 protected:
  LaunchTest() {
    platform::setDataFolderForTests(folder_.path());
    platform::useStoreFolderForTests(folder_.path());
  }
  ~LaunchTest() override {
    host_.reset();
    platform::resetStore();
    platform::setDataFolderForTests(std::nullopt);
  }

  static Launch launchOn(shell::StoreFlavour flavour, platform::Locale locale = {"en_GB", "en"}) {
    return {flavour, Device{"Linux", false, std::nullopt, std::move(locale)}};
  }

  // A new process: the old host goes, and the store forgets its boxes.
  platform::HeadlessHost& freshHost() {
    host_.reset();
    platform::useStoreFolderForTests(folder_.path());
    host_ = std::make_unique<platform::HeadlessHost>();
    return *host_;
  }

  platform::HeadlessHost& launch(const Launch& launch = launchOn(shell::StoreFlavour::kGoogle)) {
    freshHost();
    startup::main(host_->runtime(), launch);
    return *host_;
  }

  platform::HeadlessHost& host() { return *host_; }
  platform::Runtime& runtime() { return host_->runtime(); }

  // Runs every frame that falls at or before ms after launch.
  void runUntil(double ms) {
    while (host_->nowMs() + platform::BuildConfig::frameMs <= ms + 1e-6 &&
           !runtime().quitRequested()) {
      host_->frames(1);
    }
  }

  int logged(std::string_view line) {
    const auto& lines = runtime().log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  std::filesystem::path documents() const { return folder_.path() / "documents"; }
  std::filesystem::path ratingFile() const { return documents() / "rating.data"; }
  std::filesystem::path settingsFile() const { return folder_.path() / "settings.box"; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  void writeRating(std::string_view content) {
    std::filesystem::create_directories(documents());
    platform::writeRaw(ratingFile(), content);
  }
  std::optional<std::string> rating() const {
    if (!std::filesystem::is_regular_file(ratingFile())) return std::nullopt;
    return platform::readRaw(ratingFile());
  }

 private:
  platform::ScratchFolder folder_;
  std::unique_ptr<platform::HeadlessHost> host_;
};

}  // namespace quindle::startup::testing

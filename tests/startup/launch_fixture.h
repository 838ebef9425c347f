#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/config.h"
#include "platform/host/host.h"
#include "platform/services/files.h"
#include "platform/services/store.h"
#include "startup/main.h"
#include "support/launch.h"

namespace quindle::startup::testing {

// Launches of the game on the virtual clock, each in a fresh headless host, all sharing one
// data folder of the test's own, as launches on one device share theirs.
class LaunchTest : public ::testing::Test, protected support::TestLaunch {
 protected:
  static Launch launchOn(shell::StoreFlavour flavour, platform::Locale locale = {"en_GB", "en"}) {
    return {flavour, Device{"Linux", false, std::nullopt, std::move(locale)}};
  }

  platform::HeadlessHost& launch(const Launch& launch = launchOn(shell::StoreFlavour::kGoogle)) {
    freshHost();
    startup::main(runtime(), launch);
    return host();
  }

  // Runs every frame that falls at or before ms after launch.
  void runUntil(double ms) {
    while (host().nowMs() + platform::BuildConfig::frameMs <= ms + 1e-6 &&
           !runtime().quitRequested()) {
      host().frames(1);
    }
  }

  std::filesystem::path documents() const { return folder() / "documents"; }
  std::filesystem::path ratingFile() const { return documents() / "rating.data"; }
  std::filesystem::path settingsFile() const { return folder() / "settings.box"; }

  void writeRating(std::string_view content) {
    std::filesystem::create_directories(documents());
    platform::writeRaw(ratingFile(), content);
  }
  std::optional<std::string> rating() const {
    if (!std::filesystem::is_regular_file(ratingFile())) return std::nullopt;
    return platform::readRaw(ratingFile());
  }
};

}  // namespace quindle::startup::testing

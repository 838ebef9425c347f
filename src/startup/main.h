#pragma once

// The start-up: language, the animated splash, the shared services, the run's session and
// settings, the Back key, the rating step and the hand-over to the title scene.

#include <optional>
#include <string>

#include "platform/host/input.h"
#include "platform/runtime.h"
#include "platform/services/device.h"
#include "shell/buildsettings.h"

namespace quindle::platform {
struct AlertOutcome;
}

namespace quindle::startup {

// What the start-up asks of the device.
struct Device {
  std::string platformName;
  bool isIOS = false;
  // None where the platform names no version.
  std::optional<std::string> platformVersion;
  platform::Locale locale;
};

Device systemDevice();

struct Launch {
  shell::StoreFlavour flavour = shell::kBuildStoreFlavour;
  Device device;
  // The parents' page's Google+ link, shown only in the Google flavour.
  bool googleplus = shell::kBuildGooglePlus;
};

// The build's flavour on this device.
Launch systemLaunch();

// When the splash hands over to the title scene, in ms after launch.
inline constexpr double kSplashMs = 4500;
// How long one Back press away from the title keeps `switchscene` raised.
inline constexpr double kSwitchSceneMs = 350;

inline constexpr std::string_view kExitTitle = "Exit App";
inline constexpr std::string_view kExitMessage = "Would you like to leave the app?";
inline constexpr std::string_view kExitNo = "NO";
inline constexpr std::string_view kExitYes = "YES";

// Who the game is, handed to the engine at start-up.
platform::GameIdentity gameIdentity();

// Runs once at launch, on a runtime whose clock stands at the launch. Everything it starts
// (timers, the key listener) belongs to that runtime and ends with it. It hides and silences
// nothing first: a full-screen window has no status bar, and the layout tool's positions go to
// no output unless a caller gives it one.
void main(platform::Runtime& runtime, const Launch& launch);

// The Back key: asks to leave while the title scene's module is loaded, otherwise raises
// `switchscene` for kSwitchSceneMs. Returns whether it consumed the key.
bool onKeyEvent(platform::Runtime& runtime, const platform::KeyEvent& event);
void onExitAlert(platform::Runtime& runtime, const platform::AlertOutcome& outcome);

}  // namespace quindle::startup

#pragma once

// An older form of the game's key handling, kept beside the Back key of the start-up: one key
// listener that leaves a puzzle or the parents' page for the title when Back is released, and
// steps the master volume with the volume keys. No scene installs it yet.
//
// It finds the scene on screen by the settings key "lastscene" and runs that scene's own leaving
// steps by name. Those names reach it only through Host; a name the host leaves empty is
// skipped. It also uses the runtime's scene manager, particle system, alerts and master volume.

#include <array>
#include <functional>
#include <memory>

#include "platform/host/input.h"
#include "platform/runtime.h"
#include "platform/services/store.h"
#include "platform/tree/display.h"
#include "platform/tree/listeners.h"
#include "shell/globals.h"

namespace quindle::shell::keypress {

inline constexpr std::string_view kLastScene = "lastscene";
inline constexpr std::string_view kWhereAmI = "this is where I am";

struct Host {
  // The open settings box.
  std::shared_ptr<platform::Box> settings{};
  bool otherapp = shell::otherapp;
  bool nookapp = shell::nookapp;

  // A puzzle scene's three leaving steps.
  std::function<void()> removeallsprites{};
  std::function<void()> cleanupthesounds{};
  std::function<void()> removeallthelisteners{};

  // The parents' page: its per-frame listener, its objects and the touch handlers on them.
  platform::ListenerId moveeverything = 0;
  platform::DisplayRef back{}, webbutton{}, ratebutton{}, moremerrow{}, textObject3{};
  std::array<platform::DisplayRef, 6> merrow{};
  platform::ListenerId backtomain = 0, weblink = 0, ratelink = 0;
  platform::ListenerId appslink = 0, appslink2 = 0, appslinknook = 0, appslinknook2 = 0;
  std::array<platform::ListenerId, 6> merrowtouched{};  // merrow1touched .. merrow6touched
  std::function<void()> cleanSounds{};
};

inline constexpr double kVolumeStep = 0.1;

// Handles one key event; every event is consumed.
bool onKeyEvent(platform::Runtime& runtime, Host& host, const platform::KeyEvent& event);

// Puts onKeyEvent among the runtime's key listeners for the rest of the run.
platform::ListenerId install(platform::Runtime& runtime, std::shared_ptr<Host> host);

}  // namespace quindle::shell::keypress

/*
 * Routes one key event at a time: onKeyEvent reads the stored scene name, then either runs that
 * scene's leaving steps or changes the volume. Both ways out end in backToTitle, after the scene's
 * own listeners and sounds have been dealt with. The Host passed to install carries the handles
 * and callbacks these steps work on.
 */
#include "shell/keypress.h"

#include <string>

#include "platform/services/native.h"
#include "platform/services/particles.h"
#include "platform/services/scenes.h"
#include "platform/services/sound.h"

namespace quindle::shell::keypress {
namespace {

using platform::KeyPhase;

// An empty std::function throws when called, so the test lets a host leave steps unset.
void call(const std::function<void()>& step) {
  if (step) step();
}

void detach(const platform::DisplayRef& object, platform::ListenerId handler) {
  if (object) object->removeTouchListener(handler);
}

void backToTitle(platform::Runtime& runtime, Host& host) {
  if (host.settings) {
    // Written before the scene change, so a further Back release reads "menu", matches neither
    // branch and leaves nothing twice.
    host.settings->store(kLastScene, "menu");
    host.settings->save();
  }
  runtime.service<platform::SceneManager>().gotoScene("title", platform::SceneEffect::crossfade);
}

void leaveCredits(platform::Runtime& runtime, Host& host) {
  // The per-frame listener goes first, ahead of the objects' touch handlers.
  runtime.removeFrameListener(host.moveeverything);
  detach(host.back, host.backtomain);
  detach(host.webbutton, host.weblink);
  if (!host.otherapp) detach(host.ratebutton, host.ratelink);
  if (host.nookapp) {
    for (std::size_t i = 0; i < host.merrow.size(); ++i) {
      detach(host.merrow[i], host.merrowtouched[i]);
    }
  }
  // The same two objects carry different handlers by build, so the flags must still hold the
  // values they had when the handlers were added.
  if (host.nookapp || host.otherapp) {
    detach(host.moremerrow, host.appslinknook);
    detach(host.textObject3, host.appslinknook2);
  } else {
    detach(host.moremerrow, host.appslink);
    detach(host.textObject3, host.appslink2);
  }
  runtime.service<platform::Particles>().removeAll();
  call(host.cleanSounds);
  backToTitle(runtime, host);
}

// The step is set as it comes out, even just past 0 or 1: the platform keeps the volume within
// its range.
void stepVolume(platform::Runtime& runtime, double by) {
  auto& sound = runtime.service<platform::Sound>();
  const double volume = sound.masterVolume();
  // At 0.95 a step up asks for 1.05; at 1 it is skipped.
  if ((by > 0 && volume < 1) || (by < 0 && volume > 0)) sound.setMasterVolume(volume + by);
}

}  // namespace

bool onKeyEvent(platform::Runtime& runtime, Host& host, const platform::KeyEvent& event) {
  std::string where;
  if (host.settings) where = host.settings->retrieveString(kLastScene).value_or("");
  platform::native(runtime).showAlert(where, std::string(kWhereAmI), {"OK"}, nullptr);

  if (event.name == "back" && event.phase == KeyPhase::up) {
    if (where == "puzzle") {
      call(host.removeallsprites);
      call(host.cleanupthesounds);
      call(host.removeallthelisteners);
      backToTitle(runtime, host);
    } else if (where == "credits") {
      leaveCredits(runtime, host);
    }
  }
  if (event.phase == KeyPhase::down) {
    if (event.name == "volumeUp") stepVolume(runtime, kVolumeStep);
    if (event.name == "volumeDown") stepVolume(runtime, -kVolumeStep);
  }
  return true;
}

platform::ListenerId install(platform::Runtime& runtime, std::shared_ptr<Host> host) {
  // The lambda shares ownership of the Host but only refers to the runtime, which must outlive the
  // listener.
  return runtime.addKeyListener([&runtime, host = std::move(host)](const platform::KeyEvent& e) {
    return onKeyEvent(runtime, *host, e);
  });
}

}  // namespace quindle::shell::keypress

/*
 * Polls the session's switchscene flag each frame and, once it is set, lets the visit go and asks
 * for the title after a delay; a weak token turns both callbacks into no-ops once the visit is
 * gone.
 */
#include "scenes/puzzle/leaving.h"

#include "platform/services/scenes.h"
#include "scenes/puzzle/puzzlescene.h"
#include "shell/globals.h"

namespace quindle::scenes::puzzle {

using platform::FrameEvent;

void Leaving::assignlistenforback() {
  std::weak_ptr<int> alive = alive_;
  module_.listenforback = [this, alive](const FrameEvent&) {
    if (alive.expired() || !shell::session(runtime_).switchscene) return;
    leavefortitle(100);
  };
}

void Leaving::attach() {
  listenforback_.set(runtime_, [this](const FrameEvent& e) {
    if (module_.listenforback) module_.listenforback(e);
  });
  listenforback_.attach();
}

void Leaving::leavefortitle(double delayMs) {
  letgo_();
  // The flag is not cleared here, so a poll left attached would ask for the title again on later
  // frames.
  listenforback_.detach();
  std::weak_ptr<int> alive = alive_;
  runtime_.after(
      delayMs,
      [this, alive] {
        if (!alive.expired()) runtime_.service<platform::SceneManager>().gotoScene("title");
      },
      scenegroup_.shared_from_this());
}

}  // namespace quindle::scenes::puzzle

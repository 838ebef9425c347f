// The two ways back to the title: the back button and the device's Back key.
#include "platform/services/scenes.h"
#include "platform/services/sound.h"
#include "scenes/parents/page.h"
#include "shell/globals.h"

namespace quindle::scenes::parents {

namespace {
constexpr double kLeaveAfterMs = 200;
}  // namespace

// The shell raises the flag for a while after each Back press away from the title.
void ParentsPage::listenforback() {
  if (shell::session(runtime_).switchscene) leave();
}

void ParentsPage::backtomain() { leave(); }

// Each way removes the other first, so the page leaves once whichever comes first.
void ParentsPage::leave() {
  listenforback_.detach();
  for (Control* control : {&back_, &webbutton_, &ratebutton_, &gplusbutton_}) {
    control->detach();
  }
  for (Control& picture : merrow_) picture.detach();
  moremerrow_.detach();
  textObject3_.detach();
  cleanSounds();
  runtime_.after(
      kLeaveAfterMs,
      [this] {
        runtime_.service<platform::SceneManager>().gotoScene("title",
                                                             platform::SceneEffect::crossfade);
      },
      creditsgroup_);
}

// The page loads one sound, and frees only that one.
void ParentsPage::cleanSounds() {
  auto& sound = runtime_.service<platform::Sound>();
  sound.stopAll();
  sound.free(buttonsound_);
}

}  // namespace quindle::scenes::parents

// The hold controls: the Parents gate, the house advert and the notices' close button act only
// after a finger has stayed on them for more than kHoldFrames frames, so a child's tap does
// nothing. While a hold runs, its hint fades in.
#include "platform/native.h"
#include "platform/scenes.h"
#include "scenes/title/titlescene.h"

namespace quindle::scenes::title {

using platform::TouchEvent;

bool TitleScene::holdtouched(Hold& hold, const TouchEvent& event) {
  // Notices being taken away answer nothing, so they can never be brought back by a press.
  if (hold.kind != HoldKind::parents && !noticeson_) {
    hold.press.drop();
    return false;
  }
  switch (hold.press.touched(event)) {
    case PressStep::pressed:
      fade(hold.hint, 1, kHintFadeMs);
      startHold(hold);
      break;
    // Sliding off ends the hold, and so does any release, wherever the finger is: a hold never
    // outlives its touch.
    case PressStep::slidOff:
    case PressStep::ended:
      stopHold(hold);
      break;
    // Sliding back on dims the control again but does not restart the hold.
    case PressStep::slidOn:
    case PressStep::none:
    case PressStep::acts:
      break;
  }
  return false;
}

void TitleScene::startHold(Hold& hold) {
  hold.holding = true;
  hold.frames = 0;
  if (hold.kind != HoldKind::parents) hold.counter.attach();
}

void TitleScene::stopHold(Hold& hold) {
  hold.holding = false;
  hold.frames = 0;
  if (hold.kind != HoldKind::parents) hold.counter.detach();
  fade(hold.hint, 0, kHintFadeMs);
  if (hold.kind != HoldKind::cancel || noticeson_) {
    hold.press.shade(1);
  }
}

// The press's own frame is the first counted one, as the counter runs after the frame's input.
void TitleScene::holdcounter(Hold& hold) {
  stripstep_ = 0;
  if (!hold.holding) return;
  if (++hold.frames > kHoldFrames) holdFires(hold);
}

void TitleScene::holdFires(Hold& hold) {
  hold.frames = 0;
  switch (hold.kind) {
    case HoldKind::parents:
      openParentsPage();
      break;
    case HoldKind::advert:
      hold.holding = false;
      hold.counter.detach();
      fade(adhint_, 0, kHintFadeMs);
      adpicture_->setAlpha(1);
      releaseFocus();
      if (const auto link = shell::storeLinks(flavour_).advert) {
        platform::native(runtime_).openUrl(*link);
      }
      break;
    case HoldKind::cancel:
      hold.holding = false;
      releaseFocus();
      for (const platform::DisplayRef& notice :
           {platform::DisplayRef(adpicture_), platform::DisplayRef(adtext_),
            platform::DisplayRef(noticebanner_), platform::DisplayRef(cancelbutton_),
            platform::DisplayRef(cancelhint_)}) {
        fade(notice, 0, kNoticeFadeMs);
      }
      settings_->store("adsactive3", false);
      settings_->save();
      noticeson_ = settings_->retrieveBool("adsactive3") == true;
      hold.counter.detach();
      break;
  }
}

void TitleScene::openParentsPage() {
  stoptitlesounds();
  removetitlelisteners();
  settings_->store("puzzleplace", puzzlepictures_[0]->x());
  settings_->save();
  releaseFocus();
  if (!runtime_.service<platform::SceneManager>().gotoScene("credits2",
                                                            platform::SceneEffect::crossfade)) {
    stopHold(parentsHold_);
    stayOnTitle();
  }
}

}  // namespace quindle::scenes::title

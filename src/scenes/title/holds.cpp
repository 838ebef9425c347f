// The hold controls: the Parents gate, the house advert and the notices' close button act only
// after a finger has stayed on them for more than kHoldFrames frames, so a child's tap does
// nothing. While a hold runs, its hint fades in.
#include <functional>
#include <utility>
#include <vector>

#include "platform/services/native.h"
#include "platform/services/scenes.h"
#include "scenes/title/titlescene.h"

namespace quindle::scenes::title {

using platform::DisplayRef;
using platform::TouchEvent;

void TitleScene::Hold::define(platform::Runtime& runtime, const DisplayRef& control,
                              std::vector<DisplayRef> look, DisplayRef hint,
                              const platform::SoundHandle* click, platform::TouchHandler touched,
                              std::function<void(const platform::FrameEvent&)> counter) {
  hint_ = std::move(hint);
  // A hold ends at any release, wherever the finger is, and when the system cancels it.
  control_.define(runtime, {.acts = Acts::onHold, .shade = Shade::whileInside}, control,
                  std::move(touched), std::move(look), click);
  counter_.set(runtime, std::move(counter));
}

void TitleScene::Hold::start() {
  holding_ = true;
  frames_ = 0;
  if (kind_ != HoldKind::parents) counter_.attach();
}

void TitleScene::Hold::stop() {
  holding_ = false;
  frames_ = 0;
  if (kind_ != HoldKind::parents) counter_.detach();
}

bool TitleScene::Hold::counted() { return holding_ && ++frames_ > kHoldFrames; }

void TitleScene::Hold::acted() {
  frames_ = 0;
  if (kind_ == HoldKind::parents) return;
  holding_ = false;
  counter_.detach();
}

bool TitleScene::holdtouched(Hold& hold, const TouchEvent& event) {
  // Notices being taken away answer nothing, so they can never be brought back by a press.
  if (hold.kind() != HoldKind::parents && !noticeson_) {
    hold.drop();
    return false;
  }
  switch (hold.touched(event)) {
    case PressStep::pressed:
      fade(hold.hint(), 1, kHintFadeMs);
      hold.start();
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

void TitleScene::stopHold(Hold& hold) {
  hold.stop();
  fade(hold.hint(), 0, kHintFadeMs);
  if (hold.kind() != HoldKind::cancel || noticeson_) hold.undim();
}

// The press's own frame is the first counted one, as the counter runs after the frame's input.
void TitleScene::holdcounter(Hold& hold) {
  if (hold.counted()) holdFires(hold);
}

void TitleScene::holdFires(Hold& hold) {
  hold.acted();
  switch (hold.kind()) {
    case HoldKind::parents:
      openParentsPage();
      break;
    case HoldKind::advert:
      fade(adhint_, 0, kHintFadeMs);
      adpicture_->setAlpha(1);
      releaseFocus();
      if (const auto link = shell::storeLinks(flavour_).advert) {
        platform::native(runtime_).openUrl(*link);
      }
      break;
    case HoldKind::cancel:
      releaseFocus();
      for (const DisplayRef& notice :
           {DisplayRef(adpicture_), DisplayRef(adtext_), DisplayRef(noticebanner_),
            DisplayRef(cancelbutton_), DisplayRef(cancelhint_)}) {
        fade(notice, 0, kNoticeFadeMs);
      }
      settings_->store("adsactive3", false);
      settings_->save();
      noticeson_ = settings_->retrieveBool("adsactive3") == true;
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

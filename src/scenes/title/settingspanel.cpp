// The settings panel: the settings button swaps the strip for three tiles (the number of pieces,
// the guide picture, the outlines); the Save arrow saves the box and brings the strip back.
#include <algorithm>
#include <string>

#include "scenes/title/titlescene.h"

namespace quindle::scenes::title {

using platform::DisplayRef;
using platform::TouchEvent;

bool TitleScene::paneltouched(PanelControl which, const TouchEvent& event) {
  Control& control = panel(which);
  // The tiles and the Save arrow act only on the open panel, the settings button only on a shut
  // or closing one: a panel on its way out takes no second Save and leaves no overlay behind.
  const bool live = which == PanelControl::settingsbutton ? !panelOpen_ : panelOpen_;
  if (!live) {
    control.press().drop();
    return false;
  }
  // A release anywhere acts, and so does a press the system cancels.
  if (control.press().touched(event) != PressStep::acts) return false;
  switch (which) {
    case PanelControl::settingsbutton:
      openPanel();
      break;
    case PanelControl::savearrow:
      closePanel();
      break;
    case PanelControl::piecestile:
      nextPieceCount();
      break;
    case PanelControl::backhelptile:
      toggleBackhelp();
      break;
    case PanelControl::outlinetile:
      toggleOutline();
      break;
  }
  // The fade just started still takes it where it goes.
  control.object()->setAlpha(1);
  return false;
}

void TitleScene::openPanel() {
  panelOpen_ = true;
  fadePanel(true);
  backgroundTouch_.detach();
  for (auto& picture : pictures_) picture.detach();
  panel(PanelControl::settingsbutton).detach();
}

void TitleScene::closePanel() {
  settings_->save();
  panelOpen_ = false;
  fadePanel(false);
  backgroundTouch_.attach();
  for (auto& picture : pictures_) picture.attach();
  panel(PanelControl::settingsbutton).attach();
}

// The strip and the settings button give way to the panel, or take its place again.
void TitleScene::fadePanel(bool open) {
  const double strip = open ? 0 : 1, panel = open ? 1 : 0;
  for (const auto& picture : puzzlepictures_) fade(picture, strip, kPanelFadeMs);
  fade(settingsbutton_, strip, kPanelFadeMs);
  fade(settingscaption_, strip, kPanelFadeMs);
  for (const DisplayRef& object :
       {DisplayRef(savetext_), DisplayRef(outlinestate_), DisplayRef(backhelpstate_),
        DisplayRef(piecestile_), DisplayRef(backhelptile_), DisplayRef(outlinetile_),
        DisplayRef(piecestext_), DisplayRef(piecescount_), DisplayRef(backhelptext_),
        DisplayRef(outlinetext_), DisplayRef(savearrow_), countOutline(numberofpieces_)}) {
    fade(object, panel, kPanelFadeMs);
  }
  // A switched-off picture is at 0 already and stays there.
  if (backhelp_) fade(backhelptilepicture_, open ? 0.3 : 0, kPanelFadeMs);
  if (outline_) fade(outlinetileoverlay_, panel, kPanelFadeMs);
}

void TitleScene::nextPieceCount() {
  const auto at = std::find(kPieceCounts.begin(), kPieceCounts.end(), numberofpieces_);
  if (at == kPieceCounts.end()) return;
  const auto next = std::next(at) == kPieceCounts.end() ? kPieceCounts.begin() : std::next(at);
  setAlphaNow(countOutline(*at), 0);
  setAlphaNow(countOutline(*next), 1);
  numberofpieces_ = *next;
  piecescount_->setText(std::to_string(numberofpieces_));
  settings_->store("numberofpieces", numberofpieces_);
}

void TitleScene::toggleBackhelp() {
  backhelp_ = !backhelp_;
  setAlphaNow(backhelptilepicture_, backhelp_ ? 0.3 : 0);
  backhelpstate_->setText(onOff(backhelp_));
  settings_->store("backhelp", backhelp_);
}

void TitleScene::toggleOutline() {
  outline_ = !outline_;
  outlinestate_->setText(onOff(outline_));
  setAlphaNow(outlinetileoverlay_, outline_ ? 1 : 0);
  settings_->store("outline", outline_);
}

DisplayRef TitleScene::countOutline(int pieces) const {
  const auto at = std::find(kPieceCounts.begin(), kPieceCounts.end(), pieces);
  if (at == kPieceCounts.end()) return nullptr;
  return countoutlines_[static_cast<std::size_t>(at - kPieceCounts.begin())];
}

}  // namespace quindle::scenes::title

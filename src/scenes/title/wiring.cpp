// The title's listeners: what each object answers, the order they are attached in, the
// per-frame re-stacking, and the two leaving steps that run before any change of scene.
#include <cstddef>
#include <vector>

#include "platform/services/sound.h"
#include "scenes/title/titlescene.h"

namespace quindle::scenes::title {

using platform::DisplayRef;
using platform::TouchEvent;

TitleScene::~TitleScene() = default;

void TitleScene::defineListeners() {
  for (int k = 1; k <= kPictureCount; ++k) {
    // A picture keeps its pressed look wherever the finger goes, and makes no click.
    pictures_[k - 1].define(
        runtime_, {.acts = Acts::onReleaseOfItsPress, .shade = Shade::whilePressed},
        puzzlepictures_[k - 1], [this, k](const TouchEvent& e) { return puzzletouched(k, e); });
  }
  backgroundTouch_.set(titlebackground_, [this](const TouchEvent& e) { return titlepagedrag(e); });

  const auto defineHold = [this](Hold& hold, DisplayRef control, std::vector<DisplayRef> look,
                                 DisplayRef hint) {
    hold.define(
        runtime_, control, std::move(look), std::move(hint), &buttonsound_,
        [this, &hold](const TouchEvent& e) { return holdtouched(hold, e); },
        [this, &hold](const platform::FrameEvent&) { holdcounter(hold); });
  };
  defineHold(parentsHold_, parentsbutton_, {parentsbutton_, parentslabel_}, parentshint_);
  defineHold(advertHold_, adpicture_, {adpicture_}, adhint_);
  defineHold(cancelHold_, cancelbutton_, {cancelbutton_}, cancelhint_);

  const std::array<DisplayRef, 5> panelObjects = {settingsbutton_, savearrow_, piecestile_,
                                                  backhelptile_, outlinetile_};
  for (std::size_t i = 0; i < panel_.size(); ++i) {
    const auto which = static_cast<PanelControl>(i);
    // The tiles never look pressed; the two buttons do from the press to the release.
    const bool button = which == PanelControl::settingsbutton || which == PanelControl::savearrow;
    panel_[i].define(
        runtime_,
        {.acts = Acts::onReleaseAnywhere, .shade = button ? Shade::whilePressed : Shade::never},
        panelObjects[i], [this, which](const TouchEvent& e) { return paneltouched(which, e); }, {},
        &buttonsound_);
  }
  restack_.set(runtime_, [this](const platform::FrameEvent&) { restacktitle(); });
}

// While the panel is open the strip, the background and the settings button stay detached.
void TitleScene::wire() {
  cancelHold_.control().attach();
  advertHold_.control().attach();
  if (!panelOpen_) {
    for (auto& picture : pictures_) picture.attach();
    panel(PanelControl::settingsbutton).attach();
  }
  for (std::size_t i = 1; i < panel_.size(); ++i) panel_[i].attach();
  parentsHold_.control().attach();
  restack_.attach();
  if (!panelOpen_) backgroundTouch_.attach();
}

// Bottom to top; the background stays the group's first child underneath.
void TitleScene::restacktitle() {
  for (const DisplayRef& object :
       {DisplayRef(noticebanner_), DisplayRef(adtext_), DisplayRef(adpicture_),
        DisplayRef(parentsbutton_), parentslabel_}) {
    titlegroup_->insert(object);
  }
  for (const auto& picture : puzzlepictures_) titlegroup_->insert(picture);
  for (const DisplayRef& object : {DisplayRef(settingsbutton_), DisplayRef(piecestile_),
                                   DisplayRef(backhelptile_), DisplayRef(outlinetile_)}) {
    titlegroup_->insert(object);
  }
  for (const auto& overlay : countoutlines_) titlegroup_->insert(overlay);
  for (const DisplayRef& object :
       {DisplayRef(backhelptilepicture_), DisplayRef(outlinetileoverlay_), DisplayRef(parentshint_),
        DisplayRef(settingscaption_), DisplayRef(savetext_), DisplayRef(adhint_),
        DisplayRef(cancelhint_), DisplayRef(backhelpstate_), DisplayRef(outlinestate_),
        DisplayRef(piecestext_), DisplayRef(piecescount_), DisplayRef(backhelptext_),
        DisplayRef(outlinetext_), DisplayRef(savearrow_), DisplayRef(cancelbutton_)}) {
    titlegroup_->insert(object);
  }
}

void TitleScene::stoptitlesounds() {
  auto& sound = runtime_.service<platform::Sound>();
  sound.stopAll();
  if (buttonsound_) sound.free(buttonsound_);
}

void TitleScene::removetitlelisteners() {
  advertHold_.control().detach();
  cancelHold_.control().detach();
  parentsHold_.counter().detach();
  parentsHold_.control().detach();
  restack_.detach();
  backgroundTouch_.detach();
  for (auto& picture : pictures_) picture.detach();
  for (auto& control : panel_) control.detach();
  advertHold_.counter().detach();
  cancelHold_.counter().detach();
}

// The leaving steps ran but the scene manager took no change (the scene asked for does not
// exist): the title takes its sound and listeners back and goes on as before.
void TitleScene::stayOnTitle() {
  if (!buttonsound_) buttonsound_ = runtime_.service<platform::Sound>().load("button.wav");
  parentsHold_.counter().attach();
  wire();
}

void TitleScene::playButtonSound() {
  if (buttonsound_) runtime_.service<platform::Sound>().play(buttonsound_);
}

void TitleScene::fade(const DisplayRef& object, double alpha, double ms) {
  if (!object) return;
  if (auto running = fades_.find(object.get()); running != fades_.end()) {
    runtime_.cancelTransition(running->second);
  }
  fades_[object.get()] = runtime_.transition(object, {.timeMs = ms, .alpha = alpha});
}

void TitleScene::setAlphaNow(const DisplayRef& object, double alpha) {
  if (!object) return;
  if (auto running = fades_.find(object.get()); running != fades_.end()) {
    runtime_.cancelTransition(running->second);
    fades_.erase(running);
  }
  object->setAlpha(alpha);
}

void TitleScene::releaseFocus() { runtime_.setFocus(nullptr); }

}  // namespace quindle::scenes::title

#include "scenes/puzzle/buttons.h"

#include <string_view>
#include <utility>

#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

PressOptions buttonpress(bool pressingTouchOnly) {
  return {.acts = Acts::onReleaseInside,
          .shade = Shade::whileInside,
          .cancelKeepsPressedLook = true,
          .focusPressingTouchOnly = pressingTouchOnly};
}

void Buttons::make(int pieces, const platform::SoundHandle& click) {
  randomizebutton_ = runtime_.newImage(kRandomizeFile, 36, 33);
  randomizebutton_->name = "randomizebutton";
  randomizebutton_->setPosition(43, 306);
  randomizebutton_->setScale(0.8);
  // Twelve or fewer pieces always fit the tray, so there is nothing to redeal.
  if (pieces < 13) randomizebutton_->setAlpha(0);

  backbutton_ = runtime_.newImage(kBackButtonFile, 63, 64);
  backbutton_->name = "backbutton";
  backbutton_->setPosition(443, 295);
  backbutton_->setScale(0.7);
  if (const auto& tint = config_.backbuttontint) backbutton_->setTint(tint->r, tint->g, tint->b);

  const auto silent = [this](std::string_view file, const char* name, double x) {
    auto button = runtime_.newImage(file, 63, 64);
    button->name = name;
    button->setPosition(x, 30);
    button->setScale(0.8);
    button->setAlpha(0);
    return button;
  };
  sirenbutton_ = silent(kSirenFile, "sirenbutton", 443);
  hornbutton_ = silent(kHornFile, "hornbutton", 133);

  randomize_.define(
      runtime_, buttonpress(false), randomizebutton_,
      [this](const platform::TouchEvent& e) { return randomizetouched(e); }, {}, &click);
  back_.define(
      runtime_, buttonpress(true), backbutton_,
      [this](const platform::TouchEvent& e) { return backtomain(e); }, {}, &click);
}

void Buttons::stacksilent() {
  if (sirenbutton_) scenegroup_.insert(sirenbutton_);
  if (hornbutton_) scenegroup_.insert(hornbutton_);
}

void Buttons::attachback(std::function<void()> leave) {
  leave_ = std::move(leave);
  back_.attach();
}

// Also at alpha 0: it then takes no touches, and the leaving takes it off all the same.
void Buttons::attachrandomize(std::function<void()> redeal) {
  redeal_ = std::move(redeal);
  randomize_.attach();
}

void Buttons::detach() {
  randomize_.detach();
  back_.detach();
}

void Buttons::raiseback() {
  if (backbutton_) scenegroup_.insert(backbutton_);
}

void Buttons::fadeRandomize() {
  if (randomizegone_) return;
  if (randomizebutton_) runtime_.transition(randomizebutton_, {.timeMs = 400, .alpha = 0.0});
  randomizegone_ = true;
}

bool Buttons::randomizetouched(const platform::TouchEvent& event) {
  // Once its fade has begun the button stays on its way out: a press then shades nothing.
  const bool gone = randomizegone_;
  const double alpha = randomizebutton_->alpha();
  const bool release = randomize_.press().touched(event) == PressStep::acts;
  if (gone) randomizebutton_->setAlpha(alpha);
  if (release) {
    redeal_();
    if (!gone) randomizebutton_->setAlpha(1);
  }
  return true;
}

bool Buttons::backtomain(const platform::TouchEvent& event) {
  // The button keeps its pressed shade while the scene leaves.
  if (back_.press().touched(event) == PressStep::acts) leave_();
  return true;
}

}  // namespace quindle::scenes::puzzle

#include "scenes/puzzle/buttons.h"

#include <optional>

#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

// Left on the stage: the scene manager takes randomize and back into the scene's group when the
// scene is built, and the final stacking inserts siren and horn.
void PuzzleVisit::makebuttons() {
  randomizebutton = runtime.newImage(kRandomizeFile, 36, 33, inscene(true));
  randomizebutton->name = "randomizebutton";
  randomizebutton->setPosition(43, 306);
  randomizebutton->setScale(0.8);
  // Twelve or fewer pieces always fit the tray, so there is nothing to redeal.
  if (N < 13) randomizebutton->setAlpha(0);

  backbutton = runtime.newImage(kBackButtonFile, 63, 64, inscene(true));
  backbutton->name = "backbutton";
  backbutton->setPosition(443, 295);
  backbutton->setScale(0.7);
  if (const auto& tint = config.backbuttontint) backbutton->setTint(tint->r, tint->g, tint->b);

  sirenbutton = runtime.newImage(kSirenFile, 63, 64, inscene(true));
  sirenbutton->name = "sirenbutton";
  sirenbutton->setPosition(443, 30);
  sirenbutton->setScale(0.8);
  sirenbutton->setAlpha(0);

  hornbutton = runtime.newImage(kHornFile, 63, 64, inscene(true));
  hornbutton->name = "hornbutton";
  hornbutton->setPosition(133, 30);
  hornbutton->setScale(0.8);
  hornbutton->setAlpha(0);
}

bool PuzzleVisit::randomizetouched(const platform::TouchEvent& event) {
  // Once its fade has begun the button stays on its way out: a press then shades nothing.
  const bool gone = randomizegone;
  const double alpha = randomizebutton->alpha();
  const bool release =
      buttontouched(runtime, *randomizebutton, randomizeactive, event, buttonclick, false);
  if (gone) randomizebutton->setAlpha(alpha);
  if (release) {
    reshuffletray();
    if (!gone) randomizebutton->setAlpha(1);
  }
  return true;
}

bool PuzzleVisit::backtomain(const platform::TouchEvent& event) {
  // The button keeps its pressed shade while the scene leaves.
  if (buttontouched(runtime, *backbutton, backactive, event, buttonclick, true)) {
    leavefortitle(200);
  }
  return true;
}

bool withinbounds(const platform::DisplayObject& object, double x, double y) {
  const double left = object.x() - object.width() / 2;
  const double top = object.y() - object.height() / 2;
  return left <= x && x <= left + object.width() && top <= y && y <= top + object.height();
}

bool buttontouched(platform::Runtime& runtime, platform::DisplayObject& button, bool& active,
                   const platform::TouchEvent& event, const platform::SoundHandle& click,
                   bool pressingTouchOnly) {
  using platform::TouchPhase;
  if (event.phase == TouchPhase::began) {
    button.setAlpha(0.5);
    active = true;
    runtime.setFocus(button.shared_from_this(),
                     pressingTouchOnly ? std::optional<long long>(event.id) : std::nullopt);
    if (click) runtime.service<platform::Sound>().play(click);
  } else if (event.phase == TouchPhase::moved && active) {
    button.setAlpha(withinbounds(button, event.x, event.y) ? 0.5 : 1);
  } else {
    // A cancelled press only lets go of the focus: the button stays pressed as it was.
    runtime.touches().clearFocus();
  }
  if (event.phase != TouchPhase::ended || !active) return false;
  active = false;
  return withinbounds(button, event.x, event.y);
}

}  // namespace quindle::scenes::puzzle

#include "scenes/puzzle/buttons.h"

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

  randomizepress_ = Press(runtime, buttonpress(false), randomizebutton, {}, &buttonclick);
  backpress_ = Press(runtime, buttonpress(true), backbutton, {}, &buttonclick);
}

PressOptions buttonpress(bool pressingTouchOnly) {
  return {.acts = Acts::onReleaseInside,
          .shade = Shade::whileInside,
          .cancelKeepsPressedLook = true,
          .focusPressingTouchOnly = pressingTouchOnly};
}

bool PuzzleVisit::randomizetouched(const platform::TouchEvent& event) {
  // Once its fade has begun the button stays on its way out: a press then shades nothing.
  const bool gone = randomizegone;
  const double alpha = randomizebutton->alpha();
  const bool release = randomizepress_.touched(event) == PressStep::acts;
  if (gone) randomizebutton->setAlpha(alpha);
  if (release) {
    reshuffletray();
    if (!gone) randomizebutton->setAlpha(1);
  }
  return true;
}

bool PuzzleVisit::backtomain(const platform::TouchEvent& event) {
  // The button keeps its pressed shade while the scene leaves.
  if (backpress_.touched(event) == PressStep::acts) leavefortitle(200);
  return true;
}

}  // namespace quindle::scenes::puzzle

// The press pattern every control of the page shares.
#include "platform/sound.h"
#include "scenes/parents/page.h"

namespace quindle::scenes::parents {

using platform::TouchPhase;

namespace {

constexpr double kPressedAlpha = 0.5;

// The unscaled box centred on the object's place, edges included; a scaled control tests its
// full size.
bool withinbounds(const platform::DisplayObject& object, double x, double y) {
  return x >= object.x() - object.width() / 2 && x <= object.x() + object.width() / 2 &&
         y >= object.y() - object.height() / 2 && y <= object.y() + object.height() / 2;
}

}  // namespace

void ParentsPage::attach(Control& control, double releasedAlpha, Release release) {
  control.handler =
      control.object->addTouchListener([this, &control, release = std::move(release),
                                        releasedAlpha](const platform::TouchEvent& event) {
        buttontouched(control, event, release, releasedAlpha);
        // One control per touch: nothing beneath a control of the page presses with it.
        return true;
      });
}

void ParentsPage::detach(Control& control) {
  control.object->removeTouchListener(control.handler);
  control.handler = 0;
}

void ParentsPage::buttontouched(Control& control, const platform::TouchEvent& event,
                                const Release& release, double releasedAlpha) {
  platform::DisplayObject& object = *control.object;
  const bool inside = withinbounds(object, event.x, event.y);
  if (event.phase == TouchPhase::began) {
    object.setAlpha(kPressedAlpha);
    control.active = true;
    runtime_.setFocus(control.object);
    runtime_.service<platform::Sound>().play(buttonsound_);
  } else if (event.phase == TouchPhase::moved && control.active) {
    object.setAlpha(inside ? kPressedAlpha : 1);
  } else {
    runtime_.setFocus(nullptr);
  }
  // Only a release on the control acts, so a finger that slides off opens nothing.
  if (event.phase == TouchPhase::ended && control.active) {
    control.active = false;
    if (inside) {
      object.setAlpha(releasedAlpha);
      release();
    }
  }
}

}  // namespace quindle::scenes::parents

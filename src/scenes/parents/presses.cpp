// The press pattern every control of the page shares.
#include "scenes/parents/page.h"

namespace quindle::scenes::parents {

void ParentsPage::define(Control& control, double releasedAlpha, Release release) {
  // Only a release on the control acts, so a finger that slides off opens nothing.
  control.define(
      runtime_,
      {.acts = Acts::onReleaseInside, .shade = Shade::whileInside, .cancelKeepsPressedLook = true},
      control.object(),
      [&control, release = std::move(release), releasedAlpha](const platform::TouchEvent& event) {
        if (control.press().touched(event) == PressStep::acts) {
          control.object()->setAlpha(releasedAlpha);
          release();
        }
        // One control per touch: nothing beneath a control of the page presses with it.
        return true;
      },
      {}, &buttonsound_);
}

}  // namespace quindle::scenes::parents

// The puzzle strip: twelve pictures that a drag scrolls sideways and a tap opens, and the
// background, whose drag scrolls the strip faster than the finger.
#include <string>

#include "platform/services/scenes.h"
#include "scenes/title/titlescene.h"

namespace quindle::scenes::title {

using platform::TouchEvent;
using platform::TouchPhase;

// A move that would take picture 1 past either end is dropped whole, not clamped.
void TitleScene::movestrip(double step) {
  const double first = puzzlepictures_[0]->x() + step;
  if (first >= kStripRightLimit || first <= kStripLeftLimit) return;
  for (const auto& picture : puzzlepictures_) picture->setX(picture->x() + step);
}

bool TitleScene::puzzletouched(int k, const TouchEvent& event) {
  Press& press = pictures_[k - 1].press();
  switch (press.touched(event)) {
    case PressStep::pressed:
      touchdownx_ = event.x;
      lastx_ = event.x;
      stripdragging_ = true;
      break;
    case PressStep::slidOn:
    case PressStep::slidOff:
      movestrip(event.x - lastx_);
      lastx_ = event.x;
      break;
    case PressStep::acts:
      stripdragging_ = false;
      // Only how far the release lies from the press in x decides.
      if (touchdownx_ > event.x - kTapSlop && touchdownx_ < event.x + kTapSlop) {
        openPuzzle(k);
      } else {
        press.shade(1);
      }
      break;
    // The system took the touch away: no tap, and no picture left looking pressed.
    case PressStep::ended:
      stripdragging_ = false;
      press.shade(1);
      break;
    case PressStep::none:
      break;
  }
  return false;
}

void TitleScene::openPuzzle(int k) {
  stoptitlesounds();
  removetitlelisteners();
  settings_->store("puzzleplace", puzzlepictures_[0]->x());
  settings_->save();
  // The puzzle's pictures decode during the wait.
  runtime_.service<platform::SceneManager>().preload("puzzle" + std::to_string(k));
  // The tapped picture keeps its pressed look while the title fades out.
  runtime_.after(
      kPuzzleDelayMs,
      [this, k] {
        auto& scenes = runtime_.service<platform::SceneManager>();
        if (!scenes.gotoScene("puzzle" + std::to_string(k), platform::SceneEffect::crossfade)) {
          puzzlepictures_[k - 1]->setAlpha(1);
          stayOnTitle();
        }
      },
      titlegroup_);
}

// Keeps its grab for the whole touch, so every move scrolls, however many come in a frame.
bool TitleScene::titlepagedrag(const TouchEvent& event) {
  switch (event.phase) {
    case TouchPhase::began:
      lastx_ = event.x;
      stripdragging_ = true;
      break;
    case TouchPhase::moved:
      if (!stripdragging_) {
        lastx_ = event.x;
        stripdragging_ = true;
      }
      movestrip((event.x - lastx_) * kBackgroundDragFactor);
      lastx_ = event.x;
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
      stripdragging_ = false;
      break;
  }
  return true;
}

}  // namespace quindle::scenes::title

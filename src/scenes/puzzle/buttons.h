// The scene's buttons: back to the title, the randomize button that redeals the tray while more
// than twelve pieces are left, and the siren and horn that only take their place in the stacking.
#pragma once

#include <functional>
#include <memory>

#include "platform/runtime.h"
#include "platform/services/sound.h"
#include "platform/tree/display.h"
#include "scenes/controls.h"
#include "scenes/puzzle/puzzleconfig.h"

namespace quindle::scenes::puzzle {

// Shaded and clicking when pressed, shaded while the finger is on them, the focus kept until the
// touch ends, acting on a release inside; a cancelled press leaves the button pressed as it was.
// The focus is for every touch, or with `pressingTouchOnly` for the pressing one.
PressOptions buttonpress(bool pressingTouchOnly);

class Buttons {
 public:
  Buttons(platform::Runtime& runtime, platform::Group& scenegroup, const PuzzleRow& config)
      : runtime_(runtime), scenegroup_(scenegroup), config_(config) {}

  // Left on the stage: the scene manager takes randomize and back into the scene's group when
  // the scene is built, and the final stacking inserts siren and horn. A press clicks while
  // `click` holds a sound.
  void make(int pieces, const platform::SoundHandle& click);
  // Siren and horn, where the final stacking puts them.
  void stacksilent();

  // A release on back asks `leave`, one on randomize asks `redeal`.
  void attachback(std::function<void()> leave);
  void attachrandomize(std::function<void()> redeal);
  // For the leaving: neither answers any more.
  void detach();

  void raiseback();
  // The randomize button fades out for good, once.
  void fadeRandomize();
  bool randomizegone() const { return randomizegone_; }

  const std::shared_ptr<platform::Image>& backbutton() const { return backbutton_; }
  const std::shared_ptr<platform::Image>& randomizebutton() const { return randomizebutton_; }
  const std::shared_ptr<platform::Image>& sirenbutton() const { return sirenbutton_; }
  const std::shared_ptr<platform::Image>& hornbutton() const { return hornbutton_; }

 private:
  bool randomizetouched(const platform::TouchEvent& event);
  bool backtomain(const platform::TouchEvent& event);

  platform::Runtime& runtime_;
  platform::Group& scenegroup_;
  const PuzzleRow& config_;
  std::shared_ptr<platform::Image> backbutton_, randomizebutton_;
  // Never shown and never touched; they only take their place in the stacking.
  std::shared_ptr<platform::Image> sirenbutton_, hornbutton_;
  bool randomizegone_ = false;
  Control back_, randomize_;
  std::function<void()> leave_, redeal_;
};

}  // namespace quindle::scenes::puzzle

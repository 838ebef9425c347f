// The celebration: the sparkle that marks each success, and after the egg game the stars that
// fall across the picture and burst into confetti where they are touched.
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime.h"
#include "platform/services/sound.h"
#include "platform/tree/display.h"
#include "scenes/hooks.h"

namespace quindle::scenes::puzzle {

class Celebration {
 public:
  Celebration(platform::Runtime& runtime, platform::Group& scenegroup)
      : runtime_(runtime), scenegroup_(scenegroup) {}

  // Idle until the first snap or landing moves and starts it.
  void makesparkle();
  // The pop of a burst is the scene's one pop sound, loaded with the others.
  void makeconfetti(const platform::SoundHandle& pop);
  // Both emitters, sparkle first, where the final stacking puts them.
  void stack();

  void sparkleat(double x, double y);
  // Raised first: after the reveal the picture lies above where the final stacking put it.
  void sparkleontop(double x, double y);

  // The end of the egg game: from the next frame on the stars fall.
  void startstars() { starsfalling_ = true; }
  bool starsfalling() const { return starsfalling_; }
  // A frame once the stars fall: now and then a new star, then every star a step down and up to
  // the top of the group.
  void fallstars();
  // For the leaving: every star's burst.
  void detachstars();

  const std::vector<std::shared_ptr<platform::Image>>& stars() const { return stars_; }
  // Star i's fall in units per frame.
  double starspeed(std::size_t i) const { return starspeed_[i]; }
  const std::shared_ptr<platform::Group>& sparkle() const { return E1_; }
  const std::shared_ptr<platform::Group>& confetti() const { return E3_; }

 private:
  // Makes a falling star now and then, at most 20.
  void bubblemaker();
  bool popstar(const std::shared_ptr<platform::Image>& star, const platform::TouchEvent& event);

  platform::Runtime& runtime_;
  platform::Group& scenegroup_;
  std::shared_ptr<platform::Group> E1_, E3_;
  bool starsfalling_ = false;
  std::vector<std::shared_ptr<platform::Image>> stars_;
  std::vector<double> starspeed_;
  // Each star's burst, so the leaving can take it off again.
  std::vector<TouchHook> popstars_;
};

}  // namespace quindle::scenes::puzzle

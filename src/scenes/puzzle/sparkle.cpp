// The sparkle that marks each success, the celebration that follows the egg game, and the farm
// picture's turning spinner.
#include "platform/particles.h"
#include "scenes/puzzle/particletypes.h"
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

// Small coloured stars that leave in every direction, fade in, grow and turn, then fade out.
platform::ParticleType fairyDust() {
  return {.image = "colored_stars.png",
          .imageWidth = 128,
          .imageHeight = 128,
          .startSpeed = 100,
          .speedVariation = 25,
          .directionVariation = 360,
          .startAlpha = 0,
          .alphaVariation = 0.25,
          .fadeInSpeed = 2,
          .fadeOutSpeed = -1,
          .fadeOutDelayMs = 500,
          .startScale = 0.01,
          .scaleVariation = 0.25,
          .scaleInSpeed = 0.25,
          .startRotationVariation = 360,
          .rotationSpeed = 90,
          .followsEmitterRotation = false,
          .weight = 0,
          .emissionShape = 0,
          .removedOffScreen = false,
          .lifetimeMs = 4000,
          .blendMode = "add"};
}

// Idle until the first snap or landing moves and starts it.
void PuzzleVisit::makesparkle() {
  auto& particles = runtime.service<platform::Particles>();
  particles.newEmitter("E1", 10, 20, 0, false, false);
  particles.defineType("FairyDust", fairyDust());
  particles.attach("E1", "FairyDust", 10, 500, 0);
  celebrationstyle = 1;
  E1 = particles.emitterObject("E1");
  if (E1) E1->setPosition(348, 254);
}

void PuzzleVisit::sparkleat(double x, double y) {
  if (E1) E1->setPosition(x, y);
  runtime.service<platform::Particles>().start("E1");
}

void PuzzleVisit::makespinner() {
  if (config.backimage != "farmback.jpg") return;
  spinner = runtime.newImage(kSpinnerFile, 45, 45, scenegroup.get());
  spinner->name = "spinner";
  spinner->setPosition(332, 77);
  spinner->setScale(0.62);
  spinner->setVisible(false);
}

}  // namespace quindle::scenes::puzzle

// The sparkle that marks each success, the celebration that follows the egg game, and the farm
// picture's turning spinner.
#include "platform/particles.h"
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

namespace {

platform::ParticleType fairyDust() {
  platform::ParticleType t;
  t.image = "colored_stars.png";
  t.imageWidth = 128;
  t.imageHeight = 128;
  t.startSpeed = 100;
  t.speedVariation = 25;
  t.directionVariation = 360;
  t.startAlpha = 0;
  t.alphaVariation = 0.25;
  t.fadeInSpeed = 2;
  t.fadeOutSpeed = -1;
  t.fadeOutDelayMs = 500;
  t.startScale = 0.01;
  t.scaleVariation = 0.25;
  t.scaleInSpeed = 0.25;
  t.startRotationVariation = 360;
  t.rotationSpeed = 90;
  t.followsEmitterRotation = false;
  t.weight = 0;
  t.emissionShape = 0;
  t.removedOffScreen = false;
  t.lifetimeMs = 4000;
  t.blendMode = "add";
  return t;
}

}  // namespace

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
  spinner = runtime.newImage("spinner.png", 45, 45, scenegroup.get());
  spinner->name = "spinner";
  spinner->setPosition(332, 77);
  spinner->setScale(0.62);
  spinner->setVisible(false);
}

}  // namespace quindle::scenes::puzzle

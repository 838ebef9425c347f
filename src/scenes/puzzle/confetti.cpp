// After the egg game stars fall across the picture and burst into confetti where they are
// touched.
#include <string>

#include "platform/particles.h"
#include "platform/random.h"
#include "scenes/puzzle/particletypes.h"
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

// The confetti of a burst; the software renderer has no subtracting blend, so it is drawn
// normally and keeps its colours.
platform::ParticleType bigSplat() {
  return {.image = "confetti.png",
          .imageWidth = 32,
          .imageHeight = 32,
          .startSpeed = 70,
          .speedVariation = 3,
          .speedChange = -1,
          .directionVariation = 360,
          .startAlpha = 0.85,
          .fadeInSpeed = 0,
          .fadeOutSpeed = -0.2,
          .fadeOutDelayMs = 1000,
          .startScale = 0.1,
          .scaleVariation = 0,
          .scaleInSpeed = 10,
          .largestScale = 2.5,
          .startRotationVariation = 360,
          .rotationSpeed = 10,
          .followsEmitterRotation = false,
          .weight = 0.03,
          .emissionShape = 0,
          .emissionRadius = 140,
          .removedOffScreen = false,
          .lifetimeMs = 8000,
          .blendMode = "substract"};
}

using platform::TouchEvent;
using platform::TouchPhase;

namespace {

constexpr int kMostStars = 20;

}  // namespace

// The pop of a burst is the scene's one pop sound, loaded with the others.
void PuzzleVisit::makeconfetti() {
  auto& particles = runtime.service<platform::Particles>();
  particles.newEmitter("E3", -100, -100, 0, false, false);
  particles.setSound("E3", popsound, {.channel = 0, .loops = 0});
  if (celebrationstyle == 1) {
    particles.defineType("BigSplat", bigSplat());
    particles.attach("E3", "BigSplat", 6, 500, 0);
  }
  particles.setScale("E3", 0.45);
  E3 = particles.emitterObject("E3");
  if (E3) E3->setPosition(348, 254);
}

void PuzzleVisit::bubblemaker() {
  if (fallingcount > kMostStars) return;
  platform::Random& random = platform::randomSource(runtime);
  if (random.wholeNumber(10) != 7) return;
  auto star = runtime.newImage("star.png", 32, 32, scenegroup.get());
  star->name = "star" + std::to_string(fallingcount);
  star->setPosition(random.wholeNumber(150, 400), -20);
  std::weak_ptr<platform::Image> weak = star;
  popstars.emplace_back().set(star, [this, weak](const TouchEvent& event) {
    auto s = weak.lock();
    return s ? popstar(s, event) : true;
  });
  popstars.back().attach();
  const double speed = random.wholeNumber(5, 10) * 0.1;
  const double direction = random.wholeNumber(2) == 2 ? 1 : -1;
  runtime.transition(star, {.timeMs = 20000, .rotation = speed * 1000 * direction});
  stars.push_back(star);
  starspeed.push_back(speed);
  ++fallingcount;
}

// The burst goes off under the finger, not at the star's centre.
bool PuzzleVisit::popstar(const std::shared_ptr<platform::Image>& star, const TouchEvent& event) {
  if (event.phase != TouchPhase::began) return true;
  if (E3) {
    E3->setRotation(platform::randomSource(runtime).real() * 360);
    E3->setPosition(event.x, event.y);
  }
  star->setVisible(false);
  if (E3) scenegroup->insert(E3);
  runtime.service<platform::Particles>().start("E3", true);
  return true;
}

}  // namespace quindle::scenes::puzzle

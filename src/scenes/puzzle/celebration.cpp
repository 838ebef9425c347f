/*
 * Runs the scene's two particle effects and its falling stars. The emitters are made first and
 * then put into the scene's group by stack(); sparkleat() moves and starts E1, while a touched
 * star moves and starts E3. Each fallstars() call may add a star, then moves and raises those
 * there are. stars_ and starspeed_ run in parallel, so an entry added to one needs its partner in
 * the other.
 */
#include "scenes/puzzle/celebration.h"

#include <string>

#include "platform/services/particles.h"
#include "platform/services/random.h"
#include "scenes/puzzle/particletypes.h"

namespace quindle::scenes::puzzle {

using platform::TouchEvent;
using platform::TouchPhase;

namespace {

// Caps the stars made, not the stars in view: a popped star is only hidden and still counts, so it
// is not replaced.
constexpr std::size_t kMostStars = 20;

}  // namespace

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

// The confetti of a burst; the software renderer has no subtracting blend, so it is drawn
// normally and keeps its colours.
platform::ParticleType bigSplat() {
  // Growth from 0.1 stops at largestScale, and the fade-out waits 1000 ms of the 8000 ms lifetime.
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

void Celebration::makesparkle() {
  auto& particles = runtime_.service<platform::Particles>();
  particles.newEmitter("E1", 10, 20, 0, false, false);
  particles.defineType("FairyDust", fairyDust());
  // attach() joins emitter and type by name, so both are registered before it.
  particles.attach("E1", "FairyDust", 10, 500, 0);
  E1_ = particles.emitterObject("E1");
  // Only a resting place, as sparkleat() sets the position again before it starts the emitter.
  if (E1_) E1_->setPosition(348, 254);
}

void Celebration::makeconfetti(const platform::SoundHandle& pop) {
  auto& particles = runtime_.service<platform::Particles>();
  particles.newEmitter("E3", -100, -100, 0, false, false);
  particles.setSound("E3", pop, {.channel = 0, .loops = 0});
  particles.defineType("BigSplat", bigSplat());
  particles.attach("E3", "BigSplat", 6, 500, 0);
  particles.setScale("E3", 0.45);
  E3_ = particles.emitterObject("E3");
  if (E3_) E3_->setPosition(348, 254);
}

void Celebration::stack() {
  // The confetti goes in last and so lies above the sparkle.
  if (E1_) scenegroup_.insert(E1_);
  if (E3_) scenegroup_.insert(E3_);
}

void Celebration::sparkleat(double x, double y) {
  if (E1_) E1_->setPosition(x, y);
  runtime_.service<platform::Particles>().start("E1");
}

void Celebration::sparkleontop(double x, double y) {
  if (E1_) scenegroup_.insert(E1_);
  sparkleat(x, y);
}

void Celebration::fallstars() {
  if (!starsfalling_) return;
  // Comes before the move, so a new star already takes its first step in this call.
  bubblemaker();
  // Speeds are per call, not per second: from y -20 down to 320, a star at 0.5 needs 680 calls and
  // one at 1.0 needs 340.
  for (std::size_t i = 0; i < stars_.size(); ++i) stars_[i]->setY(stars_[i]->y() + starspeed_[i]);
  // Inserting again brings the stars to the front on each call, above anything raised since the
  // last one; the newest ends on top.
  for (const auto& star : stars_) scenegroup_.insert(star);
}

void Celebration::detachstars() {
  for (TouchHook& popstar : popstars_) popstar.detach();
}

void Celebration::bubblemaker() {
  if (stars_.size() >= kMostStars) return;
  platform::Random& random = platform::randomSource(runtime_);
  // One call in ten on average makes a star, so the full twenty take about 200 calls.
  if (random.wholeNumber(10) != 7) return;
  auto star = runtime_.newImage("star.png", 32, 32, &scenegroup_);
  star->name = "star" + std::to_string(stars_.size() + 1);
  star->setPosition(random.wholeNumber(150, 400), -20);
  // The handler holds the star weakly, so it does not itself keep the star alive; once the star is
  // gone, a touch is just reported as handled.
  std::weak_ptr<platform::Image> weak = star;
  popstars_.emplace_back().set(star, [this, weak](const TouchEvent& event) {
    auto s = weak.lock();
    return s ? popstar(s, event) : true;
  });
  popstars_.back().attach();
  const double speed = random.wholeNumber(5, 10) * 0.1;
  const double direction = random.wholeNumber(2) == 2 ? 1 : -1;
  // The fall speed also sets the spin: 0.7 turns the star 700 degrees, one way or the other, over
  // 20 seconds.
  runtime_.transition(star, {.timeMs = 20000, .rotation = speed * 1000 * direction});
  stars_.push_back(star);
  starspeed_.push_back(speed);
}

// The burst goes off under the finger, not at the star's centre.
bool Celebration::popstar(const std::shared_ptr<platform::Image>& star, const TouchEvent& event) {
  // Later phases of the touch are taken too but do nothing, so one press gives one burst.
  if (event.phase != TouchPhase::began) return true;
  if (E3_) {
    E3_->setRotation(platform::randomSource(runtime_).real() * 360);
    E3_->setPosition(event.x, event.y);
  }
  star->setVisible(false);
  // Lifts the burst above the stars until the next fallstars() raises them again.
  if (E3_) scenegroup_.insert(E3_);
  runtime_.service<platform::Particles>().start("E3", true);
  return true;
}

}  // namespace quindle::scenes::puzzle

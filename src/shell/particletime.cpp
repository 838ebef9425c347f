/*
 * Builds two particle effects through a ParticleHost, each from a pair of particle descriptions
 * and one emitter named by the caller. A maker creates the emitter, defines its two types,
 * attaches them by name and, if asked, starts the result. The descriptions are plain values made
 * afresh on each call, so nothing is kept here between calls; the emitter and type names are the
 * only link between the steps.
 */
#include "shell/particletime.h"

namespace quindle::shell::particletime {
namespace {

// Both presets run on for as long as anyone would watch, repeating.
constexpr double kForAges = 99999;

}  // namespace

platform::ParticleType fireParticles() {
  // Fields not named here keep the defaults of ParticleType, and designated initialisers must stay
  // in the order the struct declares them. Fading out begins at 1000 ms, halfway through the 2000
  // ms lifetime, and shrinking at 1500 ms.
  return {.image = "flame2.png",
          .imageWidth = 128,
          .imageHeight = 128,
          .startSpeed = 0,
          .speedVariation = 25,
          .speedChange = 1,
          .startAlpha = 0,
          .fadeInSpeed = 1,
          .fadeOutSpeed = -1.5,
          .fadeOutDelayMs = 1000,
          .startScale = 0.05,
          .scaleVariation = 0.5,
          .scaleInSpeed = 0.5,
          .scaleOutSpeed = -0.75,
          .scaleOutDelayMs = 1500,
          .startRotationVariation = 360,
          .rotationSpeed = 30,
          .followsEmitterRotation = false,
          .weight = -0.05,
          .emissionShape = 0,
          .emissionRadius = 300,
          .removedOffScreen = true,
          .lifetimeMs = 2000,
          .blendMode = platform::BlendMode::add,
          .colourChangeRed = -20,
          .colourChangeGreen = -75,
          .colourChangeBlue = -75};
}

platform::ParticleType smokeParticles2() {
  // Fading out begins at 2000 ms of a 7000 ms life, and shrinking at 3000 ms.
  return {.image = "smoke.png",
          .imageWidth = 128,
          .imageHeight = 128,
          .startSpeed = 50,
          .speedVariation = 25,
          .speedChange = -0.5,
          .startAlpha = 0,
          .fadeInSpeed = 0.45,
          .fadeOutSpeed = -0.5,
          .fadeOutDelayMs = 2000,
          .startScale = 0.1,
          .scaleVariation = 0.75,
          .scaleInSpeed = 0.4,
          .scaleOutSpeed = -0.01,
          .scaleOutDelayMs = 3000,
          .startRotationVariation = 360,
          .rotationSpeed = 20,
          .followsEmitterRotation = false,
          .weight = -0.03,
          .emissionShape = 0,
          .emissionRadius = 300,
          .removedOffScreen = true,
          .lifetimeMs = 7000,
          .referencePointY = 16};
}

platform::ParticleType snowParticles() {
  return {.image = "snow.png",
          .imageWidth = 64,
          .imageHeight = 64,
          .startSpeed = 75,
          .speedVariation = 100,
          .directionVariation = 45,
          .startAlpha = 0,
          .fadeInSpeed = 2,
          .fadeOutSpeed = -1,
          .fadeOutDelayMs = 3000,
          .startScale = 0.25,
          .scaleVariation = 1,
          .scaleInSpeed = 0.25,
          .rotationSpeed = 30,
          .followsEmitterRotation = false,
          .weight = 0.02,
          .emissionShape = 1,
          .emissionRadius = 240,
          .removedOffScreen = false,
          .lifetimeMs = 4000,
          .blendMode = platform::BlendMode::add};
}

platform::ParticleType snowSmoke() {
  // Shares its image with smokeParticles2 but draws it at 256 by 256 instead of 128 by 128, and
  // from scale 1 instead of 0.1.
  return {.image = "smoke.png",
          .imageWidth = 256,
          .imageHeight = 256,
          .startSpeed = 0,
          .startAlpha = 0,
          .fadeInSpeed = 0.2,
          .fadeOutSpeed = -0.5,
          .fadeOutDelayMs = 2000,
          .startScale = 1,
          .scaleVariation = 1.5,
          .startRotationVariation = 360,
          .rotationSpeed = 10,
          .weight = 0.02,
          .emissionShape = 1,
          .emissionRadius = 100,
          .removedOffScreen = false,
          .lifetimeMs = 4000};
}

void makefire(ParticleHost& host, const std::string& emittername, Start start) {
  // A missing start counts as false here, so the emitter is created hidden.
  host.newEmitter(emittername, 375, 270, 0, start.value_or(false), true);
  host.defineType("FireParticles", fireParticles());
  host.defineType("SmokeParticles2", smokeParticles2());
  // The names must match the two defineType calls above exactly, as attach finds a type by its
  // string.
  host.attach(emittername, "FireParticles", 3, kForAges, 0);
  host.attach(emittername, "SmokeParticles2", 2, kForAges, 0);
  host.setScale(emittername, 0.5);
  // An empty optional compares unequal to true, so nothing given means no start.
  if (start == true) host.start(emittername);
}

void makesnow(ParticleHost& host, const std::string& emittername, Start start) {
  // Above the top edge at the centre, turned to face down; the radius spans half the width.
  host.newEmitter(emittername, 240, -100, 180, false, true);
  // These names differ from the fire's, so both effects can be defined in one particle system.
  host.defineType("Snow", snowParticles());
  host.defineType("Smoke", snowSmoke());
  host.attach(emittername, "Snow", 25, kForAges, 0);
  host.attach(emittername, "Smoke", 2, kForAges, 0);
  if (start == true) host.start(emittername);
}

}  // namespace quindle::shell::particletime

#pragma once

// Two ready-made effects that no scene uses yet: fire with smoke, and snow with smoke falling
// from above the screen. Each makes one named emitter with two particle types; the host runs
// the particle system's per-frame update.

#include <optional>
#include <string>

#include "platform/services/particles.h"
#include "shell/particlehost.h"

namespace quindle::shell::particletime {

// The start argument as a caller may give it: true, false or nothing at all. The fire's
// emitter is drawn as an object of its own exactly when it is true; an emitter starts only
// on true, otherwise it waits for its host.
using Start = std::optional<bool>;

void makefire(ParticleHost& host, const std::string& emittername, Start start);
void makesnow(ParticleHost& host, const std::string& emittername, Start start);

// The four particle types, under the names they are defined by.
platform::ParticleType fireParticles();    // "FireParticles"
platform::ParticleType smokeParticles2();  // "SmokeParticles2"
platform::ParticleType snowParticles();    // "Snow"
platform::ParticleType snowSmoke();        // "Smoke"

}  // namespace quindle::shell::particletime

// The puzzle scene's two kinds of particle, for the scene and for the benchmark of its busiest
// moment.
#pragma once

#include "platform/services/particles.h"

namespace quindle::scenes::puzzle {

// "FairyDust", the sparkle of E1 where a piece snaps or an egg lands.
platform::ParticleType fairyDust();
// "BigSplat", the confetti of E3 where a star bursts.
platform::ParticleType bigSplat();

}  // namespace quindle::scenes::puzzle

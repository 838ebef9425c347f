// The game's sounds, synthesised: short, clean and friendly, each ending in silence.
#pragma once

#include <vector>

#include "registry.h"

namespace assetgen {

// Every sound this module writes, in registration order.
std::vector<SoundAsset> soundAssets();

}  // namespace assetgen

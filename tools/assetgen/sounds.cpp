#include "registry.h"

namespace assetgen {
void registerSounds() {}
}  // namespace assetgen

#include "registry.h"

namespace assetgen {
void registerRewards() {}
}  // namespace assetgen

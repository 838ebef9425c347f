#include "registry.h"

namespace assetgen {
void registerPuzzles() {}
}  // namespace assetgen

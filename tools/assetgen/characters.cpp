#include "registry.h"

namespace assetgen {
void registerCharacters() {}
}  // namespace assetgen

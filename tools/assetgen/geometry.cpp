#include "registry.h"

namespace assetgen {
void registerGeometryAssets() {}
}  // namespace assetgen

#include "registry.h"

namespace assetgen {
void registerTextImages() {}
}  // namespace assetgen

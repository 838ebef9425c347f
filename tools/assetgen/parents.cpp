#include "registry.h"

namespace assetgen {
void registerParents() {}
}  // namespace assetgen

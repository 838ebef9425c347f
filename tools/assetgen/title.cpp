#include "registry.h"

namespace assetgen {
void registerTitle() {}
}  // namespace assetgen

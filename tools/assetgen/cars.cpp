#include "registry.h"

namespace assetgen {
void registerCars() {}
}  // namespace assetgen

// A registered image by its file name, the registry filled on first use.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "registry.h"

namespace assetgen::testing {

inline const ImageAsset& registeredImage(std::string_view name) {
  if (images().empty()) registerAll();
  for (const auto& img : images()) {
    if (img.name == name) return img;
  }
  throw std::runtime_error("no image " + std::string(name));
}

}  // namespace assetgen::testing

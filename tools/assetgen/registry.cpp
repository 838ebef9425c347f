/*
 * Keeps the image and sound entries in two lists that are created on first use: registerAll() has
 * the modules append to them in a fixed order, and images() and sounds() hand them out read-only.
 */
#include "registry.h"

#include <utility>

namespace assetgen {
namespace {
std::vector<ImageAsset>& imageList() {
  static std::vector<ImageAsset> list;
  return list;
}
std::vector<SoundAsset>& soundList() {
  static std::vector<SoundAsset> list;
  return list;
}
}  // namespace

// Names are not checked, so adding an entry twice lists it twice.
void addImage(ImageAsset asset) { imageList().push_back(std::move(asset)); }
void addSound(SoundAsset asset) { soundList().push_back(std::move(asset)); }
const std::vector<ImageAsset>& images() { return imageList(); }
const std::vector<SoundAsset>& sounds() { return soundList(); }

void registerAll() {
  registerGeometryAssets();
  registerSounds();
  registerButtons();
  registerEffects();
  registerEggs();
  registerCharacters();
  registerCars();
  registerPuzzles();
  registerRewards();
  registerTitle();
  registerParents();
  registerTextImages();
  registerIcon();
}

}  // namespace assetgen

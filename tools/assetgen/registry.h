// The list of everything assetgen writes. Each drawing module registers its files here; main()
// renders them in parallel into the output tree and writes the manifest.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

enum class ImageFormat { Png, Jpeg };

struct ImageAsset {
  // Path under the asset root as the game names it, without resolution suffix:
  // "backbutton.png", "brimselsprites/bunny1.png", "puzzle3.jpg".
  std::string name;
  // Size of the base file in pixels; the "@2x" and "@4x" twins are exactly 2 and 4 times it.
  int width = 0;
  int height = 0;
  // Write the "@2x" and "@4x" twins beside the base file.
  bool twins = true;
  // Draws the picture in base units: the context is already scaled by the twin's factor, so
  // the code draws once for every resolution.
  std::function<void(cairo_t*)> draw;
};

struct SoundAsset {
  std::string name;  // "chime.wav"
  int sampleRate = 44100;
  // Mono samples in [-1, 1]; the writer normalises loudness and fades the ends.
  std::function<std::vector<float>(int sampleRate)> synth;
};

void addImage(ImageAsset asset);
void addSound(SoundAsset asset);

const std::vector<ImageAsset>& images();
const std::vector<SoundAsset>& sounds();

// Registration happens from plain functions called by main, one per drawing module, so the
// order is fixed and nothing depends on static initialisation.
void registerAll();

// Piece masks, outlines and the board images, drawn from the cut tables (geometry.cpp).
void registerGeometryAssets();
// Every sound (sounds.cpp).
void registerSounds();

// The picture families, one module each.
void registerButtons();     // buttons.cpp
void registerEffects();     // effects.cpp: particles, spinner, arrows
void registerEggs();        // eggs.cpp: the seventeen eggs and three baskets
void registerCharacters();  // characters.cpp: the character sheets
void registerCars();        // cars.cpp
void registerPuzzles();     // puzzles.cpp: the twelve puzzle pictures and their thumbnails
void registerRewards();     // reward.cpp: reward backdrops and fronts
void registerTitle();       // title.cpp: splash, title scene and notices
void registerParents();     // parents.cpp
void registerTextImages();  // textimages.cpp: images that carry words
void registerIcon();        // icon.cpp: the desktop window's icon

}  // namespace assetgen

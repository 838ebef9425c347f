#pragma once

// The engine's own: it names SDL types, so only the engine's sources include it.

#include <cstdint>
#include <vector>

#include "platform/draw/drawitem.h"
#include "platform/draw/pixels.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace quindle::platform {

// Draws items with SDL's own calls, each as it stands.
class ItemPainter {
 public:
  ItemPainter(SDL_Renderer* renderer, bool software);
  ~ItemPainter();
  ItemPainter(const ItemPainter&) = delete;
  ItemPainter& operator=(const ItemPainter&) = delete;

  void paint(const DrawItem& item);
  // True when paint() hands SDL a plain copy at the texture's own size, which SDL cuts to a clip
  // rectangle exactly: each pixel inside comes out as it would unclipped. Scaled copies are cut
  // at rounded texels, and turned ones are not plain copies.
  static bool copiesUnscaled(const DrawItem& item);
  // With the software renderer, an upright copy that SDL scales, drawn within `area` of the
  // target alone, pixel for pixel as paint() draws it there: the part of SDL's stretch that
  // lands in the area, made here, then copied at its own size with the item's blending. False,
  // drawing nothing, for any other item, which paint() draws whole.
  bool paintWithin(const DrawItem& item, const PixelBox& area);
  // The item's quad, turned and scaled as it stands; the texture's own blending unless
  // `replace`, which writes texels as they are.
  void paintGeometry(const DrawItem& item, bool replace);
  // The triangles paintGeometry hands SDL for the item, in vertices() and indices().
  void buildGeometry(const DrawItem& item, bool replace);
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  SDL_Renderer* renderer_;
  bool software_;
  // Where the parts of scaled copies are stretched, grown to the largest part asked for.
  SDL_Texture* part_ = nullptr;
  int partWidth_ = 0, partHeight_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace quindle::platform

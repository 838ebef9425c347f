#pragma once

// The engine's own: it names SDL types, so only the engine's sources include it.

#include <cstdint>
#include <vector>

#include "platform/draw/drawitem.h"
#include "platform/draw/pixels.h"
#include "platform/draw/screenpainter.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace quindle::platform {

// A box of pixels as SDL's rectangle.
SDL_Rect sdlRect(const PixelBox& r);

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
  // For such a copy, the texels it copies and the pixels of the target they land on, the same
  // size; false for any other item.
  static bool unscaledRectangles(const DrawItem& item, PixelBox& texels, PixelBox& onto);
  // For an unflipped copy SDL scales, the texels it stretches and the pixels they are stretched
  // over; false for any other item.
  static bool scaledRectangles(const DrawItem& item, PixelBox& texels, PixelBox& onto);
  // An upright unflipped copy drawn within `area` of the target alone, pixel for pixel as
  // paint() draws it there: a copy at its own size cut to the area, and one SDL scales (with
  // the software renderer) from the part of SDL's stretch that lands there, made here, then
  // copied at its own size with the item's blending. Where `opaque`, a block of the texture's
  // texels that are all opaque, lands, an unfaded untinted item is copied rather than blended.
  // False, drawing nothing, for any other item, which paint() draws whole.
  bool paintWithin(const DrawItem& item, const PixelBox& area, const PixelBox& opaque = {});
  // Whether paintWithin() draws the item, given a software renderer.
  static bool cuts(const DrawItem& item);
  // The item's quad, turned and scaled as it stands; the texture's own blending unless
  // `replace`, which writes texels as they are.
  void paintGeometry(const DrawItem& item, bool replace);
  // The triangles paintGeometry hands SDL for the item, in vertices() and indices().
  void buildGeometry(const DrawItem& item, bool replace);
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  // The block `from` of the texture copied at its own size to `onto`: `core` within it without
  // blending, the rest with `blend` (an SDL_BlendMode).
  void copyInParts(SDL_Texture* texture, const PixelBox& from, const PixelBox& onto,
                   const PixelBox& core, int blend);

  SDL_Renderer* renderer_;
  bool software_;
  // Where the parts of scaled copies are stretched, grown to the largest part asked for.
  SDL_Texture* part_ = nullptr;
  int partWidth_ = 0, partHeight_ = 0;
  std::vector<ScreenPainter::Sample> samples_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace quindle::platform

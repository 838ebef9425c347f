/*
 * Draws single items through SDL's renderer: upright ones as plain copies, quarter turns as turned
 * copies, others as triangles. It can also draw just the part of an upright item within an area,
 * pixel for pixel as the whole would come out, which rests on working out the same whole-pixel
 * rectangles as SDL's software renderer. For scaled items that part is stretched here into a
 * texture kept between calls and then copied at its own size. After a draw the item's texture is
 * left without tint or fade and without the plain-copy mode used for solid pixels.
 */
#include "platform/draw/itempainter.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/screenpainter.h"
#include "platform/sdl.h"

namespace quindle::platform {

namespace {

// The size is rounded from the difference, not from the rounded ends: 10.4 to 20.6 gives 10 texels
// from 10, where rounding both ends would give 11.
SDL_Rect sourceRect(const DrawItem& item) {
  return {static_cast<int>(std::lround(item.s0x)), static_cast<int>(std::lround(item.s0y)),
          static_cast<int>(std::lround(item.s1x - item.s0x)),
          static_cast<int>(std::lround(item.s1y - item.s0y))};
}

// Smaller corner and absolute size hold for a mirrored item too, but the mirroring is lost:
// callers have to take it from the signs of m.a and m.d.
SDL_FRect uprightDestination(const DrawItem& item) {
  const Point p0 = item.m.apply({item.x0, item.y0}), p1 = item.m.apply({item.x1, item.y1});
  return {static_cast<float>(std::min(p0.x, p1.x)), static_cast<float>(std::min(p0.y, p1.y)),
          static_cast<float>(std::abs(p1.x - p0.x)), static_cast<float>(std::abs(p1.y - p0.y))};
}

// An upright copy's rectangles as SDL's software renderer takes them: the source cut to the
// texture, and the destination's corner and size each cut towards zero. False unless SDL scales
// the copy unflipped into a destination of whole pixels.
bool sdlScaledRectangles(const DrawItem& item, SDL_Rect& src, SDL_Rect& dst) {
  if (!item.upright() || item.m.a <= 0 || item.m.d <= 0) return false;
  src = sourceRect(item);
  const SDL_Rect texels{0, 0, item.texture->width(), item.texture->height()};
  const SDL_FRect d = uprightDestination(item);
  // Cutting towards zero differs from rounding down left of the screen: a corner at -0.5 becomes
  // 0, not -1.
  dst = {static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w),
         static_cast<int>(d.h)};
  // Equal sizes are no stretch and give false. `src` and `dst` may have been written by then, so
  // they count only when this returns true.
  return SDL_IntersectRect(&src, &texels, &src) && dst.w > 0 && dst.h > 0 &&
         (src.w != dst.w || src.h != dst.h);
}

// Pixels of the texture the parts of scaled copies are stretched into that it keeps between
// parts; a larger one is made for its part alone.
constexpr long kLargestPartKept = 1L << 18;

}  // namespace

// A box's far edges lie just outside it: 3 to 7 is 4 pixels wide.
SDL_Rect sdlRect(const PixelBox& r) { return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}; }

ItemPainter::ItemPainter(SDL_Renderer* renderer, bool software)
    : renderer_(renderer), software_(software) {}

ItemPainter::~ItemPainter() {
  // The texture goes with the renderer, which outlives this.
  if (part_) SDL_DestroyTexture(part_);
}

void ItemPainter::paint(const DrawItem& item) {
  const Affine& m = item.m;
  SDL_Texture* texture = sdl(item.texture->handle());
  const SDL_BlendMode blend = item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;

  if (item.upright()) {
    // Upright: a plain copy, which the software renderer does fastest and most robustly.
    const SDL_Rect src = sourceRect(item);
    const SDL_FRect dst = uprightDestination(item);
    // The destination has lost its mirroring, so the signs bring it back as flips.
    const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, item.r, item.g, item.b);
    SDL_SetTextureAlphaMod(texture, item.a);
    // Blending an opaque picture changes nothing but costs most of a full-screen copy.
    SDL_SetTextureBlendMode(texture, item.solid() ? SDL_BLENDMODE_NONE : blend);
    if (flip == 0) {
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
      SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    }
    // Other items may draw from the same texture, so it must not keep this one's tint, nor the
    // mode without blending that a solid item sets.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, blend);
    return;
  }

  // A quarter turn: SDL's software renderer takes a quad of two triangles that is a rectangle
  // on screen for a plain copy and loses the turn, so it is drawn as a turned copy instead.
  if (m.a == 0 && m.d == 0 && m.b * m.c < 0) {
    // The opposite signs of b and c mean a turn without mirroring; a mirrored quarter turn goes on
    // to the triangles. Width and height are those before the turn: a 100 by 20 item is passed as
    // 100 by 20 and covers 20 by 100. Given no point, SDL turns about the destination's centre, so
    // the rectangle is laid around the item's mapped centre.
    const Point centre = m.apply({(item.x0 + item.x1) / 2, (item.y0 + item.y1) / 2});
    const float w = static_cast<float>((item.x1 - item.x0) * std::abs(m.b));
    const float h = static_cast<float>((item.y1 - item.y0) * std::abs(m.c));
    const SDL_Rect src = sourceRect(item);
    const SDL_FRect dst{static_cast<float>(centre.x) - w / 2, static_cast<float>(centre.y) - h / 2,
                        w, h};
    SDL_SetTextureColorMod(texture, item.r, item.g, item.b);
    SDL_SetTextureAlphaMod(texture, item.a);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, m.b > 0 ? 90 : 270, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return;
  }
  paintGeometry(item, false);
}

bool ItemPainter::copiesUnscaled(const DrawItem& item) {
  if (!item.upright() || item.m.a <= 0 || item.m.d <= 0) return false;
  // The software renderer keeps whole pixels of the destination, cut towards zero.
  const SDL_Rect src = sourceRect(item);
  const SDL_FRect dst = uprightDestination(item);
  // A destination 32.9 wide counts as unscaled for 32 texels, while 31.9 becomes 31 and does not.
  return static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h;
}

// An unscaled copy can be cut by a clip alone. A scaled one needs its stretch done by
// ScreenPainter, so it counts only where that mirrors the SDL in use. The rectangles themselves
// are not needed here.
bool ItemPainter::cuts(const DrawItem& item) {
  SDL_Rect src, dst;
  return item.upright() && item.m.a > 0 && item.m.d > 0 &&
         (copiesUnscaled(item) ||
          (ScreenPainter::mirrorsLinkedSdl() && sdlScaledRectangles(item, src, dst)));
}

// False means nothing was drawn and the caller has to draw the item some other way; true also
// covers an item with no pixel in the area. `opaque` is in texels of the item's texture, and an
// empty box means no such block is used.
bool ItemPainter::paintWithin(const DrawItem& item, const PixelBox& area, const PixelBox& opaque) {
  if (!item.upright() || item.m.a <= 0 || item.m.d <= 0) return false;
  int targetWidth = 0, targetHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &targetWidth, &targetHeight) != 0) return false;
  const PixelBox within{std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, targetWidth),
                        std::min(area.y1, targetHeight)};
  SDL_Texture* texture = sdl(item.texture->handle());
  // Texels all opaque, drawn unfaded and untinted, blend into the very texels: there they are
  // copied, several times quicker.
  const bool plain = !item.additive && !item.solid() && item.a == 255 && item.r == 255 &&
                     item.g == 255 && item.b == 255 && opaque.x1 > opaque.x0 &&
                     opaque.y1 > opaque.y0;
  PixelBox texels, onto;
  if (unscaledRectangles(item, texels, onto)) {
    const PixelBox part = onto.intersection(within);
    // Boxes that do not meet give an intersection with no extent, which must not reach SDL as a
    // rectangle.
    if (part.x1 <= part.x0 || part.y1 <= part.y0) return true;
    // Clipping leaves the copy's own rectangles as they are, so the pixels match a whole draw. The
    // clip is taken off afterwards, not set back to an earlier one.
    if (!plain) {
      const SDL_Rect clip = sdlRect(part);
      SDL_RenderSetClipRect(renderer_, &clip);
      paint(item);
      SDL_RenderSetClipRect(renderer_, nullptr);
      return true;
    }
    // The step from texel to pixel: with texel 16 shown at pixel 200 it is 184, and an opaque
    // block from 20 to 40 covers pixels 204 to 224.
    const int dx = onto.x0 - texels.x0, dy = onto.y0 - texels.y0;
    const PixelBox core =
        PixelBox{opaque.x0 + dx, opaque.y0 + dy, opaque.x1 + dx, opaque.y1 + dy}.intersection(part);
    copyInParts(texture, {part.x0 - dx, part.y0 - dy, part.x1 - dx, part.y1 - dy}, part, core,
                SDL_BLENDMODE_BLEND);
    return true;
  }
  SDL_Rect src, dst;
  if (!software_ || !ScreenPainter::mirrorsLinkedSdl() || !sdlScaledRectangles(item, src, dst)) {
    return false;
  }
  const PixelBox part = PixelBox{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h}.intersection(within);
  if (part.x1 <= part.x0 || part.y1 <= part.y0) return true;
  const int w = part.x1 - part.x0, h = part.y1 - part.y0;
  // A plain item goes on even when whole, so that its opaque block can be copied without blending.
  if (w == dst.w && h == dst.h && !plain) {
    // All of it lies there: SDL's own copy is the same.
    paint(item);
    return true;
  }
  // Each side only grows, so wide and tall parts in turn do not remake the texture every time: 300
  // by 50 after 100 by 200 gives 300 by 200.
  if (!part_ || partWidth_ < w || partHeight_ < h) {
    if (part_) SDL_DestroyTexture(part_);
    partWidth_ = std::max(partWidth_, w);
    partHeight_ = std::max(partHeight_, h);
    part_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              partWidth_, partHeight_);
    if (!part_) {
      // Without this the next try would ask for at least the size that just failed.
      partWidth_ = partHeight_ = 0;
      return false;
    }
  }
  void* from = nullptr;
  void* to = nullptr;
  int fromPitch = 0, toPitch = 0;
  const SDL_Rect stretched{0, 0, w, h};
  // SDL locks streaming textures only; for any other kind the lock fails and the item is left to
  // the caller.
  if (SDL_LockTexture(texture, &src, &from, &fromPitch) != 0) return false;
  if (SDL_LockTexture(part_, &stretched, &to, &toPitch) != 0) {
    // The item's texture must not stay locked when the second lock fails, as it is still to be
    // drawn from.
    SDL_UnlockTexture(texture);
    return false;
  }
  // The part is counted from the destination's corner, and the stretch is given the full
  // destination size. Each pixel then samples the texels it would in a whole copy, so parts drawn
  // apart meet without a seam. The pitches are in bytes, hence the division by 4 for 32-bit
  // pixels.
  const PixelBox inDestination{part.x0 - dst.x, part.y0 - dst.y, part.x1 - dst.x, part.y1 - dst.y};
  ScreenPainter::stretch({static_cast<std::uint32_t*>(from), fromPitch / 4, src.w, src.h}, dst.w,
                         dst.h, inDestination,
                         {static_cast<std::uint32_t*>(to), toPitch / 4, w, h});
  SDL_UnlockTexture(part_);
  SDL_UnlockTexture(texture);
  // SDL blends its stretch into the target as a copy at its own size, as this one is.
  SDL_SetTextureColorMod(part_, item.r, item.g, item.b);
  // Tint, fade and blending are set anew for each use of this texture, so they need no putting
  // back.
  SDL_SetTextureAlphaMod(part_, item.a);
  const SDL_BlendMode blend = item.solid()    ? SDL_BLENDMODE_NONE
                              : item.additive ? SDL_BLENDMODE_ADD
                                              : SDL_BLENDMODE_BLEND;
  PixelBox core;
  if (plain) {
    // The pixels whose every texel sampled lies in the opaque block.
    auto opaqueRun = [&](int texels, int pixels, int from, int to, int first, int last,
                         int& runFrom, int& runTo) {
      // One sample for each pixel of the part along one axis; the run found is counted from the
      // part's own edge.
      ScreenPainter::stretchSamples(texels, pixels, from, to, samples_);
      runFrom = runTo = 0;
      for (std::size_t i = 0; i < samples_.size(); ++i) {
        const ScreenPainter::Sample t = samples_[i];
        // A sample with a weight also reads the next texel. With an opaque block from 4 to 10,
        // texel 9 is inside when it has no weight, but with one it reads texel 10 and is outside.
        const bool inside = t.texel >= first && t.texel + (t.weight ? 1 : 0) < last;
        // Equal ends mean no run has begun. The first pixel inside sets both ends, each one that
        // follows moves the far end, and the first outside stops the search.
        if (inside && runTo == runFrom) runFrom = runTo = static_cast<int>(i);
        if (inside && runTo == static_cast<int>(i)) runTo = static_cast<int>(i) + 1;
        if (!inside && runTo > runFrom) break;
      }
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // The opaque block is moved to count from the source's edge, as the samples do.
    opaqueRun(src.w, dst.w, inDestination.x0, inDestination.x1, opaque.x0 - src.x,
              opaque.x1 - src.x, x0, x1);
    opaqueRun(src.h, dst.h, inDestination.y0, inDestination.y1, opaque.y0 - src.y,
              opaque.y1 - src.y, y0, y1);
    // Both axes need a run; otherwise the core stays empty and the whole part is blended.
    if (x1 > x0 && y1 > y0) core = {part.x0 + x0, part.y0 + y0, part.x0 + x1, part.y0 + y1};
  }
  copyInParts(part_, {0, 0, w, h}, part, core, blend);
  // The limit is 262144 pixels, so a texture of 512 by 512 is still kept. It is the texture's size
  // that counts, not this part's. SDL may hold draws back in a batch, so the flush carries out the
  // copy before its texture is destroyed.
  if (static_cast<long>(partWidth_) * partHeight_ > kLargestPartKept) {
    // A large part is seldom asked for again soon: its pixels go once drawn.
    SDL_RenderFlush(renderer_);
    SDL_DestroyTexture(part_);
    part_ = nullptr;
    partWidth_ = partHeight_ = 0;
  }
  return true;
}

// `from` and `onto` must be of one size, as nothing is scaled here, and `core` must lie within
// `onto`, in the target's pixels. The core is copied without blending and the rest with `blend`.
void ItemPainter::copyInParts(SDL_Texture* texture, const PixelBox& from, const PixelBox& onto,
                              const PixelBox& core, int blend) {
  auto copy = [&](const PixelBox& r) {
    // Where the core reaches an edge of `onto`, the strip on that side is empty.
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
    const SDL_Rect a = sdlRect({r.x0 - onto.x0 + from.x0, r.y0 - onto.y0 + from.y0,
                                r.x1 - onto.x0 + from.x0, r.y1 - onto.y0 + from.y0});
    const SDL_Rect b = sdlRect(r);
    SDL_RenderCopy(renderer_, texture, &a, &b);
  };
  // The texture may be an item's own, so its mode is put back at the end.
  SDL_BlendMode was = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &was);
  if (core.x1 > core.x0 && core.y1 > core.y0) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    copy(core);
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend));
    // The upper and lower strips take the full width, the side ones only the core's rows, so no
    // pixel is blended twice. For 100 by 100 with a core from 20 to 80 each way: 2000 + 2000 +
    // 1200 + 1200, and 3600 for the core, make 10000.
    copy({onto.x0, onto.y0, onto.x1, core.y0});
    copy({onto.x0, core.y1, onto.x1, onto.y1});
    copy({onto.x0, core.y0, core.x0, core.y1});
    copy({core.x1, core.y0, onto.x1, core.y1});
  } else {
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend));
    copy(onto);
  }
  SDL_SetTextureBlendMode(texture, was);
}

bool ItemPainter::unscaledRectangles(const DrawItem& item, PixelBox& texels, PixelBox& onto) {
  if (!copiesUnscaled(item)) return false;
  const SDL_Rect src = sourceRect(item);
  const SDL_FRect d = uprightDestination(item);
  texels = {src.x, src.y, src.x + src.w, src.y + src.h};
  // The size comes from the source, which copiesUnscaled() has found equal to the destination's
  // cut size.
  onto = {static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.x) + src.w,
          static_cast<int>(d.y) + src.h};
  return true;
}

// The texels are already cut to the texture here, unlike those of unscaledRectangles(). Both boxes
// are left untouched on false.
bool ItemPainter::scaledRectangles(const DrawItem& item, PixelBox& texels, PixelBox& onto) {
  SDL_Rect src, dst;
  if (!sdlScaledRectangles(item, src, dst)) return false;
  texels = {src.x, src.y, src.x + src.w, src.y + src.h};
  onto = {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
  return true;
}

void ItemPainter::paintGeometry(const DrawItem& item, bool replace) {
  buildGeometry(item, replace);
  SDL_Texture* texture = sdl(item.texture->handle());
  const SDL_BlendMode blend = item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  // With `replace` the texels overwrite the target, alpha included, and the item's own blending is
  // set again after the draw.
  SDL_SetTextureBlendMode(texture, replace ? SDL_BLENDMODE_NONE : blend);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  SDL_SetTextureBlendMode(texture, blend);
}

void ItemPainter::buildGeometry(const DrawItem& item, bool replace) {
  // Any affine map as two triangles per cell. SDL's software rasteriser overflows on
  // large triangles, so there the quad is cut into cells no larger than maxCell pixels.
  const Affine& m = item.m;
  int columns = 1, rows = 1;
  if (software_) {
    constexpr double maxCell = 128;
    const Point a = m.apply({item.x0, item.y0}), b = m.apply({item.x1, item.y0}),
                c = m.apply({item.x0, item.y1});
    // Lengths are measured on screen, after the map: a 300-pixel side gives 3 columns of 100. At
    // least one is kept, since an item squeezed to nothing would otherwise lead to a division by
    // zero below.
    columns = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / maxCell)));
    rows = std::max(1, static_cast<int>(std::ceil(std::hypot(c.x - a.x, c.y - a.y) / maxCell)));
  }
  const double tw = item.texture->width(), th = item.texture->height();
  // White leaves the texels as they are, so the item's tint and fade stay out of a replacing draw.
  const SDL_Color colour =
      replace ? SDL_Color{255, 255, 255, 255} : SDL_Color{item.r, item.g, item.b, item.a};
  // Clearing keeps the memory, so later items of no greater size allocate nothing.
  vertices_.clear();
  indices_.clear();
  // Neighbouring cells share their corners: 3 columns and 1 row take 8 vertices and 18 indices.
  for (int j = 0; j <= rows; ++j) {
    const double t = static_cast<double>(j) / rows;
    for (int i = 0; i <= columns; ++i) {
      const double s = static_cast<double>(i) / columns;
      const Point p =
          m.apply({item.x0 + (item.x1 - item.x0) * s, item.y0 + (item.y1 - item.y0) * t});
      // SDL takes places in a texture as fractions of its size: texel 64 of 256 is 0.25.
      vertices_.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)},
                           colour,
                           {static_cast<float>((item.s0x + (item.s1x - item.s0x) * s) / tw),
                            static_cast<float>((item.s0y + (item.s1y - item.s0y) * t) / th)}});
    }
  }
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      // The cell's first corner, with columns + 1 vertices to a row. In 3 columns, the cell at
      // column 1 of row 1 starts at 5 and gives the triangles 5, 6, 9 and 6, 10, 9, which share
      // the edge from 6 to 9.
      const int k = j * (columns + 1) + i;
      for (const int corner :
           {k, k + 1, k + columns + 1, k + 1, k + columns + 2, k + columns + 1}) {
        indices_.push_back(corner);
      }
    }
  }
}

}  // namespace quindle::platform

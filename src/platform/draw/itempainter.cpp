#include "platform/draw/itempainter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl.h"

namespace quindle::platform {

namespace {

SDL_Rect sourceRect(const DrawItem& item) {
  return {static_cast<int>(std::lround(item.s0x)), static_cast<int>(std::lround(item.s0y)),
          static_cast<int>(std::lround(item.s1x - item.s0x)),
          static_cast<int>(std::lround(item.s1y - item.s0y))};
}

SDL_FRect uprightDestination(const DrawItem& item) {
  const Point p0 = item.m.apply({item.x0, item.y0}), p1 = item.m.apply({item.x1, item.y1});
  return {static_cast<float>(std::min(p0.x, p1.x)), static_cast<float>(std::min(p0.y, p1.y)),
          static_cast<float>(std::abs(p1.x - p0.x)), static_cast<float>(std::abs(p1.y - p0.y))};
}

}  // namespace

ItemPainter::ItemPainter(SDL_Renderer* renderer, bool software)
    : renderer_(renderer), software_(software) {}

ItemPainter::~ItemPainter() = default;

void ItemPainter::paint(const DrawItem& item) {
  const Affine& m = item.m;
  SDL_Texture* texture = sdl(item.texture->handle());
  const SDL_BlendMode blend = item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;

  if (item.upright()) {
    // Upright: a plain copy, which the software renderer does fastest and most robustly.
    const SDL_Rect src = sourceRect(item);
    const SDL_FRect dst = uprightDestination(item);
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
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, blend);
    return;
  }

  // A quarter turn: SDL's software renderer takes a quad of two triangles that is a rectangle
  // on screen for a plain copy and loses the turn, so it is drawn as a turned copy instead.
  if (m.a == 0 && m.d == 0 && m.b * m.c < 0) {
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
  return static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h;
}

void ItemPainter::paintGeometry(const DrawItem& item, bool replace) {
  buildGeometry(item, replace);
  SDL_Texture* texture = sdl(item.texture->handle());
  const SDL_BlendMode blend = item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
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
    columns = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / maxCell)));
    rows = std::max(1, static_cast<int>(std::ceil(std::hypot(c.x - a.x, c.y - a.y) / maxCell)));
  }
  const double tw = item.texture->width(), th = item.texture->height();
  const SDL_Color colour =
      replace ? SDL_Color{255, 255, 255, 255} : SDL_Color{item.r, item.g, item.b, item.a};
  vertices_.clear();
  indices_.clear();
  for (int j = 0; j <= rows; ++j) {
    const double t = static_cast<double>(j) / rows;
    for (int i = 0; i <= columns; ++i) {
      const double s = static_cast<double>(i) / columns;
      const Point p =
          m.apply({item.x0 + (item.x1 - item.x0) * s, item.y0 + (item.y1 - item.y0) * t});
      vertices_.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)},
                           colour,
                           {static_cast<float>((item.s0x + (item.s1x - item.s0x) * s) / tw),
                            static_cast<float>((item.s0y + (item.s1y - item.s0y) * t) / th)}});
    }
  }
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const int k = j * (columns + 1) + i;
      for (const int corner :
           {k, k + 1, k + columns + 1, k + 1, k + columns + 2, k + columns + 1}) {
        indices_.push_back(corner);
      }
    }
  }
}

}  // namespace quindle::platform

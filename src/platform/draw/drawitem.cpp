/*
 * Turns an image into a DrawItem: its texels, the box they fill, the colour, the screen bounds and
 * a signature. drawItemFor clips to the texture first, then maps what is left to the screen and
 * folds the results together, so the signature follows what is drawn. FrameDrawer compares these
 * signatures to tell which items changed.
 */
#include "platform/draw/drawitem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/draw/pixels.h"

namespace quindle::platform {

std::uint64_t mixSignature(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdULL;
}

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return mixSignature(h, v); }
// Mixes the exact bits, so 0.0 and -0.0 give different signatures though they compare equal.
std::uint64_t mix(std::uint64_t h, double v) { return mix(h, std::bit_cast<std::uint64_t>(v)); }

}  // namespace

std::optional<DrawItem> drawItemFor(const Image& image, double alpha, const Affine& view) {
  const ImageFrame& frame = image.frame();
  if (!frame.texture || frame.source.w <= 0 || frame.source.h <= 0) return std::nullopt;
  DrawItem item;
  const double tw = frame.texture->width(), th = frame.texture->height();
  // Only the part of the source rectangle that lies on the texture is drawn.
  item.s0x = std::max(frame.source.x, 0.0);
  item.s1x = std::min(frame.source.x + frame.source.w, tw);
  item.s0y = std::max(frame.source.y, 0.0);
  item.s1y = std::min(frame.source.y + frame.source.h, th);
  if (item.s1x <= item.s0x || item.s1y <= item.s0y) return std::nullopt;
  const double boxX = -image.anchorX() * image.width() + frame.placement.x;
  const double boxY = -image.anchorY() * image.height() + frame.placement.y;
  // The box shrinks in step with the clipped texels. With source.x = -20, source.w = 240 and
  // placement.w = 120, s0x is 0 and x0 lies 20 / 240 * 120 = 10 units inside boxX.
  item.x0 = boxX + (item.s0x - frame.source.x) / frame.source.w * frame.placement.w;
  item.x1 = boxX + (item.s1x - frame.source.x) / frame.source.w * frame.placement.w;
  item.y0 = boxY + (item.s0y - frame.source.y) / frame.source.h * frame.placement.h;
  item.y1 = boxY + (item.s1y - frame.source.y) / frame.source.h * frame.placement.h;
  item.m = view * image.worldTransform();
  const Tint& tint = image.tint();
  item.r = channelByte(tint.r);
  item.g = channelByte(tint.g);
  item.b = channelByte(tint.b);
  item.a = channelByte(alpha);
  item.additive = frame.texture->additive();
  item.texture = frame.texture;

  // All four corners are mapped, since under a turn any of them can be the outermost.
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  for (const Point corner : {Point{item.x0, item.y0}, Point{item.x1, item.y0},
                             Point{item.x0, item.y1}, Point{item.x1, item.y1}}) {
    const Point p = item.m.apply(corner);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  item.bounds = {minX, minY, maxX - minX, maxY - minY};

  std::uint64_t h = mix(0, frame.texture->serial());
  for (const double v : {item.s0x, item.s0y, item.s1x, item.s1y, item.x0, item.y0, item.x1, item.y1,
                         item.m.a, item.m.b, item.m.c, item.m.d, item.m.tx, item.m.ty}) {
    h = mix(h, v);
  }
  // Each value has its own bits, with additive at bit 32, so no two combinations pack alike. The
  // casts come first because the shifts need 64 bits.
  h = mix(h, static_cast<std::uint64_t>(item.r) | static_cast<std::uint64_t>(item.g) << 8 |
                 static_cast<std::uint64_t>(item.b) << 16 |
                 static_cast<std::uint64_t>(item.a) << 24 |
                 static_cast<std::uint64_t>(item.additive) << 32);
  item.signature = h;
  return item;
}

}  // namespace quindle::platform

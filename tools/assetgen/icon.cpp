// The game's icon for the desktop window: the splash's smiling sun over a meadow with an egg,
// on a rounded tile.
#include "kit.h"
#include "registry.h"

namespace assetgen {

namespace {

constexpr double kSize = 256;
constexpr double kCorner = 52;
constexpr double kMargin = 8;

void icon(cairo_t* cr) {
  const double inner = kSize - 2 * kMargin;
  cairo_save(cr);
  roundRectPath(cr, kMargin, kMargin, inner, inner, kCorner);
  cairo_clip(cr);
  sky(cr, kSize, kSize, hex(0x6cc4ff), hex(0xd4f0ff));
  sun(cr, 96, 92, 46, true);
  cloud(cr, 190, 70, 70);
  hill(cr, 0, kSize, 190, 10, 1.2, 0.6, kSize, hex(0x9ad86a));
  hill(cr, 0, kSize, 214, 8, 1.6, 2.0, kSize, hex(0x72c04e));
  flower(cr, 56, 220, 10, hex(0xff7aa8), hex(0xffd84a), 5);
  flower(cr, 120, 232, 8, hex(0xffffff), hex(0xffd84a), 5);
  egg(cr, 184, 196, 64, eggLook(2), 0.18);
  cairo_restore(cr);
  roundRectPath(cr, kMargin, kMargin, inner, inner, kCorner);
  strokeInk(cr, 7);
}

}  // namespace

void registerIcon() {
  addImage({"icon.png", static_cast<int>(kSize), static_cast<int>(kSize), false, icon});
}

}  // namespace assetgen

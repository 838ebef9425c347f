/*
 * Paints six sceneries in the 385 x 320 user space of the Cairo context, each from back to front:
 * sky, small clouds and birds, large clouds, then land in overlapping bands with flowers and grass
 * last. Later shapes cover earlier ones, so the order of calls sets the depth. The hills run from
 * x = -10 to 395 and down to y = 330, past the picture's edges. Sceneries share a few colours and
 * one helper for the sky, and each passes its own seeds for the scattered parts.
 */
#include "landscapes.h"

#include "kit.h"

namespace assetgen {
namespace {
const Rgb kSkyTop = hex(0x6ec6ff), kSkyLow = hex(0xd6f1ff);
const Rgb kGrass = hex(0x7ed957), kFarGrass = hex(0xa5e27a), kDeepGrass = hex(0x5cbf45);
// Small clouds and birds spread over the sky, so no piece of it is one flat colour.
void skyLife(cairo_t* cr, uint32_t seed, double top, double bottom) {
  // Sceneries pass seeds 1 to 6 here, so the scatter differs from one to the next.
  Rand rnd(seed);
  for (int i = 0; i < 4; ++i) {
    // Each cloud keeps to its own slot: the third (i = 2) is centred at 220 and strays at most 20
    // either way, to between 200 and 240.
    double x = 30 + i * 95 + rnd.range(-20, 20);
    cloud(cr, x, rnd.range(top, bottom), rnd.range(26, 40));
  }
  for (int i = 0; i < 3; ++i) {
    double x = 60 + i * 120 + rnd.range(-25, 25), y = rnd.range(top, bottom);
    // Clears whatever path is left in the context, which would otherwise be stroked with the bird.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 7, y);
    // Two mirrored arcs meet at (x, y) as a pair of wings 14 units across.
    cairo_curve_to(cr, x - 4, y - 5, x - 1, y - 4, x, y);
    cairo_curve_to(cr, x + 1, y - 4, x + 4, y - 5, x + 7, y);
    strokeInk(cr, 1.6);
  }
}
}  // namespace

void farmLand(cairo_t* cr, bool sails) {
  sky(cr, kPictureW, kPictureH, kSkyTop, kSkyLow);
  skyLife(cr, 1, 70, 120);
  sun(cr, kFarmSun.x, kFarmSun.y, kFarmSun.r, true);
  cloud(cr, 140, 40, 70);
  cloud(cr, 320, 28, 56);
  hill(cr, -10, 395, 150, 14, 1.2, 0.4, 330, kFarGrass);
  windmillTower(cr, kWindmillHubX, kWindmillHubY, 58);
  // Without sails the tower stands bare, ready for sails turned separately. Both calls take the
  // same hub constants, which keeps the two aligned.
  if (sails) windmillSails(cr, kWindmillHubX, kWindmillHubY, 13.95, hex(0xfff6e0));
  barn(cr, 22, 186, 104, 92, hex(0xe0483e));
  tree(cr, 322, 182, 70, hex(0x5ab84a), false, 4);
  hill(cr, -10, 395, 200, 8, 0.8, 1.8, 330, kGrass);
  fence(cr, 130, 385, 214, 26, hex(0xfff3dc));
  hill(cr, -10, 395, 238, 5, 1.4, 0.2, 330, kDeepGrass);
  flowerField(cr, 10, 246, 375, 312, 34, 21);
  grassTufts(cr, -5, 390, 322, 10, kDeepGrass, 5);
}

void forestLand(cairo_t* cr) {
  sky(cr, kPictureW, kPictureH, hex(0x8fd8ff), hex(0xe9f8ff));
  skyLife(cr, 2, 20, 60);
  cloud(cr, 300, 34, 64);
  hill(cr, -10, 395, 138, 10, 1.5, 0.0, 330, hex(0x9bd86f));
  const Rgb greens[] = {hex(0x3f9e4a), hex(0x56b84a), hex(0x2f8a46), hex(0x6cc24e)};
  for (int i = 0; i < 9; ++i) {
    // Odd steps shift by 12, so the gaps alternate between 62 and 38: x runs -10, 52, 90, 152 and
    // on to 390. The first and last trunks fall outside the picture, so the wood has no visible
    // end.
    double x = -10 + i * 50 + (i % 2) * 12;
    // Steps 1, 4 and 7 are pines.
    if (i % 3 == 1) {
      pine(cr, x, 176 - (i % 2) * 6, 110, greens[i % 4]);
    } else {
      tree(cr, x, 180 - (i % 2) * 6, 118, greens[i % 4], false, 10 + static_cast<uint32_t>(i));
    }
  }
  hill(cr, -10, 395, 200, 6, 1.0, 0.7, 330, kGrass);
  // Widens from 24 at the top to 150 at the bottom, which makes it seem to come nearer.
  path(cr, 200, 200, 180, 330, 24, 150, hex(0xe8c98f));
  bush(cr, 40, 232, 70, hex(0x4fae48), true, 3);
  bush(cr, 352, 236, 76, hex(0x58b94a), false, 4);
  mushroom(cr, 92, 262, 16, hex(0xff4f4f));
  mushroom(cr, 300, 270, 13, hex(0xff8a3d));
  flowerField(cr, 0, 250, 385, 314, 24, 33);
  grassTufts(cr, -5, 390, 322, 10, kDeepGrass, 6);
}

void fenceLand(cairo_t* cr) {
  sky(cr, kPictureW, kPictureH, kSkyTop, hex(0xe2f6ff));
  skyLife(cr, 3, 80, 120);
  sun(cr, kFenceSun.x, kFenceSun.y, kFenceSun.r, false);
  cloud(cr, 80, 36, 74);
  cloud(cr, 220, 60, 50);
  hill(cr, -10, 395, 140, 18, 1.0, 2.2, 330, kFarGrass);
  tree(cr, 60, 150, 64, hex(0x66c24f), true, 7);
  tree(cr, 300, 146, 58, hex(0x5ab84a), false, 8);
  hill(cr, -10, 395, 168, 4, 1.0, 0.0, 330, kGrass);
  fence(cr, -8, 393, 196, 52, kWhite);
  for (int i = 0; i < 8; ++i) {
    // Height and colour both follow i % 3, so tulips of one colour are equally tall: 34, 39 or 44.
    // They come after the fence and so stand in front of it.
    tulip(cr, 14 + i * 50, 200, 34 + (i % 3) * 5,
          i % 3 == 0   ? hex(0xff5a7a)
          : i % 3 == 1 ? hex(0xffd23a)
                       : hex(0xb48cff));
  }
  hill(cr, -10, 395, 206, 3, 1.0, 0.0, 330, kDeepGrass);
  flowerField(cr, 0, 214, 385, 312, 30, 44);
  grassTufts(cr, -5, 390, 322, 10, hex(0x4fae48), 7);
}

void meadowLand(cairo_t* cr) {
  sky(cr, kPictureW, kPictureH, hex(0x74c8ff), hex(0xeaf9ff));
  skyLife(cr, 4, 80, 130);
  sun(cr, kMeadowSun.x, kMeadowSun.y, kMeadowSun.r, true);
  cloud(cr, 70, 44, 80);
  cloud(cr, 200, 26, 52);
  hill(cr, -10, 395, 152, 22, 1.1, 0.9, 330, hex(0xb6e58a));
  hill(cr, -10, 395, 190, 18, 0.9, 2.6, 330, kFarGrass);
  tree(cr, 40, 176, 60, hex(0x4fae48), false, 9);
  hill(cr, -10, 395, 226, 10, 0.7, 0.3, 330, kGrass);
  // Smaller flowers higher up and larger ones below give the meadow depth.
  flowerField(cr, 0, 196, 385, 232, 22, 55, 3.5);
  flowerField(cr, 0, 236, 385, 314, 36, 56, 6);
  grassTufts(cr, -5, 390, 322, 10, kDeepGrass, 8);
}

void springLand(cairo_t* cr) {
  sky(cr, kPictureW, kPictureH, hex(0x9ad9ff), hex(0xfff0f6));
  skyLife(cr, 5, 60, 120);
  cloud(cr, 190, 36, 66);
  hill(cr, -10, 395, 160, 12, 1.3, 1.4, 330, hex(0xbfeaa0));
  tree(cr, 48, 178, 120, hex(0xffb6cf), true, 12);
  tree(cr, 340, 176, 110, hex(0xffc8de), true, 13);
  tree(cr, 200, 158, 60, hex(0x7cd06a), true, 14);
  hill(cr, -10, 395, 206, 7, 1.0, 0.5, 330, kGrass);
  for (int i = 0; i < 7; ++i) {
    // Heights repeat every three flowers and petals every two, so only the seventh matches the
    // first.
    stemmedFlower(cr, 20 + i * 58, 300, 30 + (i % 3) * 6, 8, i % 2 ? hex(0xffffff) : hex(0xffe066),
                  hex(0xffa726));
  }
  flowerField(cr, 0, 214, 385, 300, 34, 66, 5);
  grassTufts(cr, -5, 390, 322, 10, kDeepGrass, 9);
}

void sunriseLand(cairo_t* cr) {
  // The gradient ends at y = 199; the hills painted later fill the picture below it.
  paintVertical(cr, -1, -1, kPictureW + 2, 200, hex(0xff9ec7), hex(0xffe7a8));
  skyLife(cr, 6, 20, 90);
  // Goes before the sun so that the halo lies behind the disc. The first hill, wavy about y = 150,
  // then covers the lower part of the sun, which reaches down to 178.
  glow(cr, 192, 150, 170, hex(0xfff2b0), 0.8);
  sun(cr, kSunriseSun.x, kSunriseSun.y, kSunriseSun.r, false);
  cloud(cr, 70, 50, 70);
  cloud(cr, 318, 40, 62);
  hill(cr, -10, 395, 150, 20, 1.0, 0.0, 330, hex(0xc3a6ef));
  hill(cr, -10, 395, 176, 16, 1.2, 2.0, 330, hex(0x9fdc7c));
  pine(cr, 34, 196, 70, hex(0x4a9e5a));
  pine(cr, 62, 200, 52, hex(0x5bb466));
  tree(cr, 346, 206, 74, hex(0x66c24f), false, 15);
  hill(cr, -10, 395, 218, 8, 0.8, 0.4, 330, kGrass);
  flowerField(cr, 0, 228, 385, 314, 32, 77, 5.5);
  grassTufts(cr, -5, 390, 322, 10, kDeepGrass, 10);
}

}  // namespace assetgen

#include "puzzles.h"

#include <algorithm>
#include <string>

#include "kit.h"
#include "landscapes.h"
#include "registry.h"

namespace assetgen {
namespace {

const BunnyLook kWhiteBunny{};
const BunnyLook kBrownBunny{hex(0xc99a6b), hex(0xf3dfc6), hex(0xf6a5b8), hex(0xff8fb1)};
const BunnyLook kGreyBunny{hex(0xb8bcc8), hex(0xeef0f4), hex(0xf6b3c6), hex(0xffd23a)};
const ChickLook kChick{};
const ChickLook kOrangeChick{hex(0xffbf3a), hex(0xff7a1f), hex(0xe86a10)};

void eggsAround(cairo_t* cr, std::initializer_list<std::pair<double, double>> at, double h,
                int first) {
  int i = first;
  for (auto [x, y] : at) {
    egg(cr, x, y, h, eggLook(i), (i % 3 - 1) * 0.2);
    ++i;
  }
}

// A farm morning: a chick and a lamb in front of the red barn and the windmill.
void farmChick(cairo_t* cr) {
  farmLand(cr, true);
  sheep(cr, 300, 252, 34, true);
  chick(cr, 160, 232, 0.42, kChick);
  chickSide(cr, 232, 276, 0.2, kOrangeChick, false);
  eggsAround(cr, {{70, 290}, {106, 300}, {352, 300}}, 26, 0);
  butterfly(cr, 200, 150, 9, hex(0xff8fb1), 0.3);
  bird(cr, 118, 98, 7, hex(0x5ab4ff));
}

// A bunny with its egg on the forest path, mushrooms and hidden eggs around.
void forestBunny(cairo_t* cr) {
  forestLand(cr);
  bunny(cr, 196, 214, 0.56, kBrownBunny, 3);
  eggsAround(cr, {{40, 204}, {120, 286}, {276, 292}, {348, 212}}, 28, 1);
  mushroom(cr, 250, 250, 18, hex(0xff4f4f));
  butterfly(cr, 300, 120, 10, hex(0xffd23a), -0.3);
  bird(cr, 86, 96, 8, hex(0xff6f61));
  ladybug(cr, 150, 304, 5);
}

// A chick hatching by the garden fence, tulips and butterflies.
void fenceHatching(cairo_t* cr) {
  fenceLand(cr);
  ellipsePath(cr, 192, 284, 80, 18);
  fillInk(cr, hex(0xd6a25a));
  hatchingChick(cr, 192, 222, 0.52, kChick);
  for (double x : {126.0, 150.0, 236.0, 262.0}) {
    grassTufts(cr, x - 12, x + 12, 292, 9, hex(0xe8c070), 61);
  }
  butterfly(cr, 70, 130, 11, hex(0x5ab4ff), 0.2);
  butterfly(cr, 320, 150, 10, hex(0xff8fb1), -0.2);
  eggsAround(cr, {{52, 270}, {336, 272}}, 30, 3);
  bee(cr, 280, 100, 7);
}

// Two bunnies under a rainbow on the hills.
void meadowRainbow(cairo_t* cr) {
  meadowLand(cr);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kPictureW, 196);
  cairo_clip(cr);
  rainbow(cr, 196, 214, 170, 11);
  cairo_restore(cr);
  bunny(cr, 128, 226, 0.46, kWhiteBunny, 4);
  bunny(cr, 262, 236, 0.42, kGreyBunny, 2);
  eggsAround(cr, {{40, 290}, {196, 292}, {350, 286}}, 26, 2);
  butterfly(cr, 336, 170, 9, hex(0xb48cff), 0.4);
}

// Three chicks walking in a row under the blossom trees.
void springChicks(cairo_t* cr) {
  springLand(cr);
  chickSide(cr, 104, 230, 0.36, kChick, true);
  chickSide(cr, 192, 246, 0.3, kOrangeChick, true);
  chickSide(cr, 268, 258, 0.25, kChick, true);
  duck(cr, 330, 258, 24, false, true);
  eggsAround(cr, {{40, 292}, {156, 300}, {352, 304}}, 24, 4);
  butterfly(cr, 200, 110, 9, hex(0x7fc8ff), 0.1);
}

// A bunny flies a hot-air balloon over the hills at sunrise.
void sunriseBalloon(cairo_t* cr) {
  sunriseLand(cr);
  // The bunny rides in the basket: drawn between the ropes and the basket's front, waving over
  // the rim.
  balloon(cr, 250, 80, 44, hex(0xff5a7a), hex(0xffd23a), false);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kPictureW, 165);  // its feet stand inside the basket
  cairo_clip(cr);
  bunny(cr, 250, 149, 0.17, kWhiteBunny, 4);
  cairo_restore(cr);
  balloonBasket(cr, 250, 80, 44);
  balloon(cr, 92, 118, 20, hex(0x5ab4ff), hex(0xffffff));
  bird(cr, 330, 130, 7, hex(0x6fd46a));
  sheep(cr, 300, 250, 26, false);
  eggsAround(cr, {{80, 280}, {170, 296}, {240, 268}}, 26, 5);
  bush(cr, 360, 300, 44, hex(0x58b94a), true, 5);
}

// Ducks on the farm pond.
void farmPond(cairo_t* cr) {
  farmLand(cr, true);
  pond(cr, 206, 272, 120, 34);
  duck(cr, 170, 262, 28, false, true);
  duck(cr, 218, 272, 14, true, true);
  duck(cr, 246, 278, 14, true, true);
  duck(cr, 272, 282, 13, true, true);
  for (double x : {84.0, 96.0, 316.0, 330.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 290);
    cairo_line_to(cr, x + 4, 240);
    strokeInk(cr, 3, hex(0x3e9b3a));
    ellipsePath(cr, x + 4, 246, 3.5, 9);
    fillInk(cr, hex(0x8a5a34), 1.2);
  }
  chick(cr, 44, 268, 0.22, kChick);
  ladybug(cr, 360, 300, 5);
}

// A big chick with its giant egg among the toadstools.
void forestChick(cairo_t* cr) {
  forestLand(cr);
  egg(cr, 276, 236, 96, eggLook(3), 0.15);
  chick(cr, 150, 204, 0.66, kChick);
  mushroom(cr, 50, 282, 22, hex(0xff4f4f));
  mushroom(cr, 340, 300, 16, hex(0xb48cff));
  butterfly(cr, 340, 130, 11, hex(0xff8fb1), -0.4);
  eggsAround(cr, {{84, 300}, {212, 302}}, 22, 6);
}

// The egg hunt: a basket by the fence and eggs everywhere in the grass.
void fenceEggHunt(cairo_t* cr) {
  fenceLand(cr);
  basket(cr, 146, 186, 92, 126, hex(0xc8894a), hex(0xff6f9c));
  eggsAround(cr,
             {{40, 240},
              {96, 280},
              {240, 236},
              {286, 292},
              {338, 246},
              {30, 300},
              {200, 300},
              {360, 296},
              {262, 262}},
             30, 0);
  bunny(cr, 330, 196, 0.3, kGreyBunny, 4);
  butterfly(cr, 220, 130, 10, hex(0xffd23a), 0.2);
}

// A bunny pulls the biggest carrot of the garden; bees hum over the rows.
void meadowCarrots(cairo_t* cr) {
  meadowLand(cr);
  for (int row = 0; row < 2; ++row) {
    double y = 256 + row * 36;
    cairo_new_path(cr);
    ellipsePath(cr, 196, y + 4, 190, 9);
    fillInk(cr, hex(0xa8744a), kLine);
    for (int i = 0; i < 7; ++i) carrot(cr, 24 + i * 56 + row * 26, y, 16);
  }
  bunny(cr, 270, 186, 0.44, kWhiteBunny, 3);
  // The carrot just pulled, held up in the waving paw.
  carrot(cr, 233, 190, 22);
  bee(cr, 110, 140, 8);
  bee(cr, 150, 170, 6);
  butterfly(cr, 60, 200, 9, hex(0xff8fb1), 0.3);
}

// Lambs under the blossom tree.
void springLambs(cairo_t* cr) {
  springLand(cr);
  sheep(cr, 130, 240, 40, false);
  sheep(cr, 250, 262, 30, true);
  sheep(cr, 330, 228, 22, true);
  chick(cr, 190, 286, 0.16, kChick);
  butterfly(cr, 210, 160, 10, hex(0xb48cff), -0.2);
  butterfly(cr, 90, 180, 8, hex(0xffd23a), 0.5);
  eggsAround(cr, {{40, 292}, {320, 300}}, 26, 7);
}

// A picnic at sunrise: a bunny and a chick on the blanket with eggs to share.
void sunrisePicnic(cairo_t* cr) {
  sunriseLand(cr);
  // The blanket lies on the grass in perspective; the gingham follows it: every band runs
  // between two opposite edges, and the rows widen towards the near edge.
  struct Pt {
    double x, y;
  };
  const Pt tl{60, 250}, tr{330, 240}, br{370, 300}, bl{24, 312};
  auto at = [&](double u, double v) {
    v = (v + 0.6 * v * v) / 1.6;
    Pt top{tl.x + (tr.x - tl.x) * u, tl.y + (tr.y - tl.y) * u};
    Pt bottom{bl.x + (br.x - bl.x) * u, bl.y + (br.y - bl.y) * u};
    return Pt{top.x + (bottom.x - top.x) * v, top.y + (bottom.y - top.y) * v};
  };
  auto quad = [&](double u0, double v0, double u1, double v1) {
    for (Pt p : {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
  };
  cairo_new_path(cr);
  quad(0, 0, 1, 1);
  fillInk(cr, hex(0xff6f61));
  cairo_save(cr);
  quad(0, 0, 1, 1);
  cairo_clip(cr);
  const int columns = 11, rows = 6;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (int i = 0; i < (pass ? rows : columns); ++i) {
      double a = (i + 0.25) / (pass ? rows : columns), b = (i + 0.75) / (pass ? rows : columns);
      cairo_new_sub_path(cr);
      if (pass) {
        quad(0, a, 1, b);
      } else {
        quad(a, 0, b, 1);
      }
    }
    setColour(cr, kWhite, 0.5);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  quad(0, 0, 1, 1);
  strokeInk(cr);
  bunny(cr, 118, 214, 0.4, kBrownBunny, 4);
  chick(cr, 270, 238, 0.3, kOrangeChick);
  basket(cr, 186, 236, 50, 60, hex(0xe6c27a), hex(0x4fa8ff));
  eggsAround(cr, {{316, 288}, {160, 296}, {214, 292}}, 22, 1);
}

using Picture = void (*)(cairo_t*);
const Picture kPictures[12] = {farmChick,    forestBunny,    fenceHatching, meadowRainbow,
                               springChicks, sunriseBalloon, farmPond,      forestChick,
                               fenceEggHunt, meadowCarrots,  springLambs,   sunrisePicnic};

// A strip picture: the puzzle picture in a rounded window of a cream mount. The picture is a
// JPEG with no see-through corners, so the mount fills it to its square edge.
void thumbnail(cairo_t* cr, int number, double w, double h, double border) {
  setColour(cr, hex(0xfff8e8));
  cairo_paint(cr);
  cairo_rectangle(cr, 1.1, 1.1, w - 2.2, h - 2.2);
  strokeInk(cr, 2.2);
  double iw = w - 2 * border, ih = h - 2 * border;
  double s = std::max(iw / kPictureW, ih / kPictureH);
  cairo_save(cr);
  roundRectPath(cr, border, border, iw, ih, 8);
  cairo_clip(cr);
  cairo_translate(cr, border + (iw - kPictureW * s) / 2, border + (ih - kPictureH * s) / 2);
  cairo_scale(cr, s, s);
  drawPuzzle(cr, number);
  cairo_restore(cr);
  roundRectPath(cr, border, border, iw, ih, 8);
  strokeInk(cr, 1.6);
}

}  // namespace

void drawPuzzle(cairo_t* cr, int number) {
  cairo_save(cr);
  kPictures[std::clamp(number, 1, 12) - 1](cr);
  cairo_restore(cr);
}

void registerPuzzles() {
  for (int k = 1; k <= 12; ++k) {
    addImage({"puzzle" + std::to_string(k) + ".jpg", 385, 320, true,
              [k](cairo_t* cr) { drawPuzzle(cr, k); }});
    addImage({"puz" + std::to_string(k) + ".jpg", 182, 138, true,
              [k](cairo_t* cr) { thumbnail(cr, k, 182, 138, 7); }});
  }
  // The pieces tile of the settings panel: puzzle 2 filling the tile, outlines go over it.
  addImage({"puz2set.jpg", 162, 132, true, [](cairo_t* cr) {
              cairo_scale(cr, 162 / kPictureW, 132 / kPictureH);
              drawPuzzle(cr, 2);
            }});
}

}  // namespace assetgen

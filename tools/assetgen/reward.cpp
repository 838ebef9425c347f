// Backdrops and fronts of the reward picture. Each front holds its backdrop's own near things
// (fence posts and a hay bale on the farm, ferns and toadstools in the forest, ...). The front
// lies over the characters of the back layer and over the eggs until they are picked up, so it
// keeps to the edges and the bottom: the eggs stay in sight, the back-layer characters peek over
// it, and nothing of it covers the sun.
#include <cmath>
#include <string>

#include "kit.h"
#include "landscapes.h"
#include "registry.h"

namespace assetgen {
namespace {
constexpr double kPi = 3.14159265358979323846;

const Rgb kWood = hex(0xb07a48), kStraw = hex(0xf2c65a), kFernGreen = hex(0x4caf50);

void leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
  cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0);
  fillInk(cr, colour, kLine * 0.8);
  cairo_move_to(cr, len * 0.1, 0);
  cairo_line_to(cr, len * 0.8, 0);
  strokeInk(cr, 1, darker(colour, 0.3));
  cairo_restore(cr);
}

// A leafy branch reaching in from the top-left corner, with blossoms where `blossom` is given;
// mirror it for the right corner.
void cornerBranch(cairo_t* cr, Rgb leaves, const Rgb* blossom, uint32_t seed) {
  cairo_new_path(cr);
  cairo_move_to(cr, -6, 6);
  cairo_curve_to(cr, 24, 10, 44, 18, 66, 30);
  strokeOutlined(cr, 7, hex(0x8a5a34));
  Rand rnd(seed);
  for (int i = 0; i < 9; ++i) {
    double t = i / 8.0;
    double a = (i % 2 ? 0.9 : -0.5) + rnd.range(-0.3, 0.3);
    leaf(cr, -6 + 72 * t, 6 + 24 * t * t, 20 - 6 * t, a, leaves);
  }
  if (!blossom) return;
  for (int i = 0; i < 6; ++i) {
    double t = 0.1 + i * 0.16;
    flower(cr, -6 + 72 * t + rnd.range(-3, 3), 10 + 24 * t * t + rnd.range(-4, 6), 6.5, *blossom,
           hex(0xffd23a), 5);
  }
}

void mirrored(cairo_t* cr, void (*draw)(cairo_t*)) {
  cairo_save(cr);
  cairo_translate(cr, kPictureW, 0);
  cairo_scale(cr, -1, 1);
  draw(cr);
  cairo_restore(cr);
}

void trunk(cairo_t* cr, double x, double w) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, -4);
  cairo_curve_to(cr, x - w * 0.4, 120, x - w * 0.6, 240, x - w, 324);
  cairo_line_to(cr, x + w, 324);
  cairo_curve_to(cr, x + w * 0.6, 240, x + w * 0.4, 120, x + w / 2, -4);
  cairo_close_path(cr);
  fillShadedInk(cr, hex(0x9a6338), 0, 320, kLine * 1.2);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, x - w * 0.2, 60 + i * 62);
    cairo_curve_to(cr, x, 66 + i * 62, x + w * 0.1, 58 + i * 62, x + w * 0.2, 64 + i * 62);
  }
  strokeInk(cr, 1.4, hex(0x6d4325));
}

// Tall blades fanning up from (x, yBase). The clump is cut flat at its base with no ink there,
// so it grows out of the meadow wherever it stands.
void grassClump(cairo_t* cr, double x, double yBase, double w, double h, Rgb colour, uint32_t seed,
                int blades = 9) {
  Rand rnd(seed);
  cairo_save(cr);
  cairo_rectangle(cr, x - w - h, yBase - h * 2, (w + h) * 2, h * 2);
  cairo_clip(cr);
  for (int i = 0; i < blades; ++i) {
    double t = blades > 1 ? i / double(blades - 1) : 0.5;
    double bx = x - w / 2 + w * t + rnd.range(-1.5, 1.5);
    double lean = (t - 0.5) * 1.1 + rnd.range(-0.15, 0.15);
    double len = h * rnd.range(0.7, 1.0) * (1 - std::fabs(t - 0.5) * 0.5);
    double tipX = bx + std::sin(lean) * len, tipY = yBase - std::cos(lean) * len;
    double bw = w * 0.07 + 1.4;
    cairo_new_path(cr);
    cairo_move_to(cr, bx - bw, yBase + 4);
    cairo_curve_to(cr, bx - bw * 0.6, yBase - len * 0.5, tipX - (tipX - bx) * 0.35,
                   tipY + len * 0.2, tipX, tipY);
    cairo_curve_to(cr, tipX - (tipX - bx) * 0.2, tipY + len * 0.25, bx + bw * 0.6,
                   yBase - len * 0.45, bx + bw, yBase + 4);
    cairo_close_path(cr);
    fillInk(cr, mix(colour, darker(colour, 0.22), rnd.next()), kLine * 0.7);
  }
  cairo_restore(cr);
}

// A fern frond from (x, y) along `angle` (0 is up, positive leans right), leaflets both sides.
void frond(cairo_t* cr, double x, double y, double len, double angle, Rgb colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  const double bend = angle > 0 ? 1 : -1;  // fronds droop outwards
  auto at = [&](double t, double& px, double& py) {
    px = bend * len * 0.28 * t * t;
    py = -len * t;
  };
  const int pairs = 9;
  for (int i = pairs; i >= 1; --i) {
    double t = 0.12 + 0.85 * i / pairs, px, py, qx, qy;
    at(t, px, py);
    at(t + 0.02, qx, qy);
    double dir = std::atan2(qy - py, qx - px);
    double size = len * 0.2 * (1.15 - t);
    for (int side = -1; side <= 1; side += 2) {
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_rotate(cr, dir + side * 1.15);
      ellipsePath(cr, size * 0.55, 0, size * 0.6, size * 0.24);
      cairo_restore(cr);
      fillInk(cr, mix(colour, lighter(colour, 0.25), t), kLine * 0.55);
    }
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  for (int k = 1; k <= 12; ++k) {
    double px, py;
    at(k / 12.0, px, py);
    cairo_line_to(cr, px, py);
  }
  strokeInk(cr, 1.6, darker(colour, 0.35));
  cairo_restore(cr);
}

void fernClump(cairo_t* cr, double x, double yBase, double size, Rgb colour) {
  static const double angles[] = {-1.15, 1.15, -0.75, 0.75, -0.35, 0.35, 0.0};
  static const double lengths[] = {0.72, 0.72, 0.9, 0.9, 1.0, 0.98, 0.92};
  for (int i = 0; i < 7; ++i) frond(cr, x, yBase, size * lengths[i], angles[i], colour);
}

// A round bale of hay seen from its end, with its straw rolled in a spiral.
void hayBale(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 1, kStraw.r * 0.88, kStraw.g * 0.8, kStraw.b * 0.6);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  strokeInk(cr, kLine * 1.1);
  cairo_new_path(cr);
  for (int i = 0; i <= 120; ++i) {
    double a = i * 0.16, d = r * 0.86 * (1 - i / 130.0);
    cairo_line_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.96);
  }
  strokeInk(cr, 1.3, hex(0xc08a2a));
  Rand rnd(7);
  for (int i = 0; i < 14; ++i) {
    double a = rnd.range(-kPi * 0.95, -kPi * 0.05), d = r * rnd.range(0.97, 1.06);
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * 5 + rnd.range(-2, 2), y + std::sin(a) * 5);
  }
  strokeInk(cr, 1.2, hex(0xd9a441));
}

// A chunky round-topped fence post, as the near end of a farm fence.
void fencePost(cairo_t* cr, double x, double top, double bottom, double w) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, bottom);
  cairo_line_to(cr, x - w / 2, top + w / 2);
  cairo_arc(cr, x, top + w / 2, w / 2, kPi, 2 * kPi);
  cairo_line_to(cr, x + w / 2, bottom);
  cairo_close_path(cr);
  fillShadedInk(cr, kWood, top, bottom, kLine * 1.1);
  for (int i = 0; i < 3; ++i) {
    double y = top + 24 + i * 34;
    cairo_move_to(cr, x - w * 0.25, y);
    cairo_curve_to(cr, x - w * 0.05, y + 5, x + w * 0.05, y - 3, x + w * 0.25, y + 3);
  }
  strokeInk(cr, 1.2, darker(kWood, 0.35));
}

void rail(cairo_t* cr, double x0, double x1, double y, double h) {
  roundRectPath(cr, x0, y, x1 - x0, h, h * 0.3);
  fillShadedInk(cr, darker(kWood, 0.05), y, y + h, kLine);
}

// A flower's stem from (x, yBase) up to its head, swaying by `sway` on the way.
void stem(cairo_t* cr, double x, double yBase, double h, double sway, double width, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, yBase);
  cairo_curve_to(cr, x + sway, yBase - h * 0.5, x - sway, yBase - h * 0.8, x, yBase - h);
  strokeOutlined(cr, width, colour, kLine * 0.6);
}

void sunflower(cairo_t* cr, double x, double yBase, double h, double r) {
  stem(cr, x, yBase, h, -4, 4, hex(0x4e9a3a));
  leaf(cr, x, yBase - h * 0.45, r * 1.3, -0.5, hex(0x5cbf45));
  leaf(cr, x, yBase - h * 0.25, r * 1.2, kPi + 0.5, hex(0x5cbf45));
  const double cy = yBase - h;
  for (int i = 0; i < 14; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x, cy);
    cairo_rotate(cr, i * 2 * kPi / 14);
    ellipsePath(cr, 0, -r * 0.95, r * 0.22, r * 0.5);
    cairo_restore(cr);
    fillInk(cr, hex(0xffc21c), kLine * 0.7);
  }
  cairo_arc(cr, x, cy, r * 0.55, 0, 2 * kPi);
  fillInk(cr, hex(0x8a5a2a), kLine * 0.8);
  setColour(cr, hex(0x5a3a1a));
  for (int i = 0; i < 9; ++i) {
    double a = i * 2.4, d = r * 0.4 * std::sqrt((i + 0.5) / 9);
    cairo_arc(cr, x + std::cos(a) * d, cy + std::sin(a) * d, r * 0.06, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void toadstools(cairo_t* cr, double x, double yBase, double s) {
  mushroom(cr, x, yBase, s, hex(0xff4f4f));
  mushroom(cr, x + s * 1.05, yBase + 2, s * 0.62, hex(0xff8a3d));
}

void cattail(cairo_t* cr, double x, double yBase, double h, double lean) {
  double tx = x + lean, ty = yBase - h;
  cairo_new_path(cr);
  cairo_move_to(cr, x, yBase);
  cairo_curve_to(cr, x, yBase - h * 0.5, tx, ty + h * 0.3, tx, ty);
  strokeOutlined(cr, 2.2, hex(0x6a9a3a), kLine * 0.6);
  cairo_save(cr);
  cairo_translate(cr, x + lean * 0.93, ty + h * 0.17);
  cairo_rotate(cr, std::atan2(lean, h) * 0.6);
  roundRectPath(cr, -4, -h * 0.1, 8, h * 0.2, 4);
  cairo_restore(cr);
  fillInk(cr, hex(0x8a5a34), kLine * 0.8);
}

void dandelionClock(cairo_t* cr, double x, double yBase, double h, double r) {
  stem(cr, x, yBase, h, 3, 2, hex(0x7cbf5a));
  const double cy = yBase - h;
  glow(cr, x, cy, r * 1.1, kWhite, 0.55);
  for (int i = 0; i < 20; ++i) {
    double a = i * 2 * kPi / 20, ex = x + std::cos(a) * r, ey = cy + std::sin(a) * r;
    cairo_move_to(cr, x, cy);
    cairo_line_to(cr, ex, ey);
    cairo_new_sub_path(cr);
    cairo_arc(cr, ex, ey, 1.6, 0, 2 * kPi);
  }
  strokeInk(cr, 1.2, hex(0x9a9080));
  cairo_arc(cr, x, cy, 2.6, 0, 2 * kPi);
  fillInk(cr, hex(0xb0a080), 0.8);
}

void daffodil(cairo_t* cr, double x, double yBase, double h, double r) {
  stem(cr, x, yBase, h, -2, 2.4, hex(0x4e9a3a));
  leaf(cr, x, yBase, h * 0.6, -kPi / 2 - 0.25, hex(0x5cbf45));
  const double cy = yBase - h;
  flower(cr, x, cy, r, hex(0xfff07a), hex(0xffb300), 6);
  cairo_arc(cr, x, cy, r * 0.45, 0, 2 * kPi);
  fillInk(cr, hex(0xff9a1f), kLine * 0.7);
  cairo_arc(cr, x, cy, r * 0.22, 0, 2 * kPi);
  fillInk(cr, hex(0xd9700a), kLine * 0.5);
}

void poppy(cairo_t* cr, double x, double yBase, double h, double r) {
  stem(cr, x, yBase, h, 3, 2, hex(0x4e9a3a));
  flower(cr, x, yBase - h, r, hex(0xff4a3a), hex(0x3a2a20), 4);
}

// Hollyhock: a tall stalk set with round blooms, smaller towards the top.
void hollyhock(cairo_t* cr, double x, double yBase, double h, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, yBase);
  cairo_line_to(cr, x, yBase - h);
  strokeOutlined(cr, 2.6, hex(0x4e9a3a), kLine * 0.6);
  for (int i = 0; i < 6; ++i) {
    double t = i / 5.0, y = yBase - h * (0.3 + 0.68 * t), r = 7.5 - 3.5 * t;
    double dx = (i % 2 ? 2.5 : -2.5);
    if (i % 2 == 0) leaf(cr, x, y + 6, 10 - 4 * t, i % 4 ? -0.4 : kPi + 0.4, hex(0x5cbf45));
    flower(cr, x + dx, y, r, colour, hex(0xfff3a0), 5);
  }
}

void wateringCan(cairo_t* cr, double x, double yBase, double s) {
  const Rgb tin = hex(0x6fb7e8);
  // Spout, body, handle.
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.45, yBase - s * 0.35);
  cairo_line_to(cr, x - s * 0.95, yBase - s * 0.85);
  strokeOutlined(cr, s * 0.09, tin);
  cairo_save(cr);
  cairo_translate(cr, x - s * 0.98, yBase - s * 0.88);
  cairo_rotate(cr, -0.8);
  roundRectPath(cr, -s * 0.12, -s * 0.06, s * 0.24, s * 0.12, s * 0.04);
  cairo_restore(cr);
  fillInk(cr, darker(tin, 0.1));
  cairo_new_path(cr);
  cairo_arc(cr, x + s * 0.05, yBase - s * 0.62, s * 0.3, kPi, 2 * kPi);
  strokeOutlined(cr, s * 0.07, darker(tin, 0.1));
  roundRectPath(cr, x - s * 0.45, yBase - s * 0.62, s * 0.9, s * 0.62, s * 0.1);
  fillShadedInk(cr, tin, yBase - s * 0.62, yBase);
  cairo_rectangle(cr, x - s * 0.45, yBase - s * 0.36, s * 0.9, s * 0.1);
  fillInk(cr, hex(0xff8fb1), kLine * 0.7);
}

void bottomGrass(cairo_t* cr, Rgb grass, uint32_t seed, Rgb blossom) {
  grassTufts(cr, -6, kPictureW + 6, 322, 15, grass, seed);
  Rand rnd(seed + 1);
  for (int i = 0; i < 9; ++i) {
    double x = 10 + i * 45 + rnd.range(-8, 8);
    flower(cr, x, 313 + rnd.range(-2, 3), 5, i % 2 ? blossom : hex(0xffffff), hex(0xffb300), 5);
  }
}

// The farm: the near end of a fence on the left, a hay bale and a sunflower on the right, and a
// tuft of grass in front of the feet of whoever stands by the far fence.
void farmFront(cairo_t* cr) {
  rail(cr, -8, 12, 214, 10);
  rail(cr, -8, 12, 252, 10);
  fencePost(cr, 15, 190, 326, 16);
  sunflower(cr, 372, 300, 190, 14);
  hayBale(cr, 362, 292, 30);
  grassClump(cr, 352, 225, 26, 24, hex(0x5cbf45), 71, 8);
  grassClump(cr, 104, 271, 12, 14, hex(0x5cbf45), 72, 5);
  bottomGrass(cr, hex(0x5cbf45), 41, hex(0xff8fb1));
}

void forestBough(cairo_t* cr) { cornerBranch(cr, hex(0x3f9e4a), nullptr, 31); }

// The forest: trunks at the edges with leafy boughs, ferns in front of the path, toadstools.
void forestFront(cairo_t* cr) {
  trunk(cr, 2, 11);
  trunk(cr, kPictureW - 2, 11);
  forestBough(cr);
  mirrored(cr, forestBough);
  fernClump(cr, 20, 330, 62, hex(0x3f9e4a));
  fernClump(cr, 196, 300, 56, kFernGreen);
  fernClump(cr, 368, 330, 58, hex(0x3f9e4a));
  toadstools(cr, 46, 314, 19);
  toadstools(cr, 320, 314, 21);
  bottomGrass(cr, hex(0x4fae48), 42, hex(0xffffff));
}

// The garden by the fence: a watering can and tulip beds in front, hollyhocks at the right edge.
void fenceFront(cairo_t* cr) {
  hollyhock(cr, 374, 322, 190, hex(0xff7aa2));
  const Rgb tulips[] = {hex(0xff5a7a), hex(0xffd23a), hex(0xb48cff), hex(0xff8a3d)};
  for (int i = 0; i < 6; ++i) tulip(cr, 104 + i * 17, 324, 60 - (i % 2) * 10, tulips[i % 4]);
  for (int i = 0; i < 5; ++i) tulip(cr, 258 + i * 17, 324, 56 - (i % 2) * 10, tulips[(i + 2) % 4]);
  wateringCan(cr, 54, 318, 58);
  bottomGrass(cr, hex(0x5cbf45), 43, hex(0xff5a7a));
}

// The meadow: clumps of wild flowers in the near corners, a dandelion clock at the left edge and
// tall grass in front of the far hill.
void meadowFront(cairo_t* cr) {
  dandelionClock(cr, 18, 322, 118, 13);
  grassClump(cr, 100, 318, 70, 70, hex(0x66c24f), 81, 11);
  poppy(cr, 76, 318, 66, 10);
  stemmedFlower(cr, 104, 318, 56, 9, kWhite, hex(0xffc21c));
  poppy(cr, 128, 318, 48, 8);
  grassClump(cr, 318, 318, 80, 72, hex(0x66c24f), 82, 11);
  stemmedFlower(cr, 296, 318, 60, 9, kWhite, hex(0xffc21c));
  poppy(cr, 322, 318, 70, 10);
  stemmedFlower(cr, 350, 318, 52, 8, hex(0x7fb2ff), hex(0xffe066));
  grassClump(cr, 262, 168, 40, 20, hex(0x7ccf5a), 83, 9);
  bottomGrass(cr, hex(0x66c24f), 44, hex(0xffd23a));
}

void springBough(cairo_t* cr) {
  const Rgb blossom = hex(0xffb6cf);
  cornerBranch(cr, hex(0x7cd06a), &blossom, 32);
}

// Spring: blossom boughs in the top corners with falling petals, daffodils and tulips below.
void springFront(cairo_t* cr) {
  springBough(cr);
  mirrored(cr, springBough);
  Rand rnd(9);
  for (int i = 0; i < 7; ++i) {
    double x = i < 4 ? rnd.range(20, 110) : rnd.range(275, 365), y = rnd.range(46, 110);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rnd.range(0, kPi));
    ellipsePath(cr, 0, 0, 3.6, 2.2);
    cairo_restore(cr);
    fillInk(cr, hex(0xffc8de), kLine * 0.5);
  }
  for (int i = 0; i < 4; ++i) daffodil(cr, 318 + i * 18, 322, 58 - (i % 2) * 12, 10);
  const Rgb tulips[] = {hex(0xff5a7a), hex(0xffb6cf), hex(0xb48cff)};
  for (int i = 0; i < 3; ++i) tulip(cr, 12 + i * 20, 324, 50 - (i % 2) * 8, tulips[i]);
  bottomGrass(cr, hex(0x5cbf45), 45, hex(0xffb6cf));
}

// Sunrise: reeds at the left edge, a fence post with a bird greeting the sun on the right, and
// dewy grass.
void sunriseFront(cairo_t* cr) {
  for (int i = 0; i < 5; ++i) cattail(cr, 8 + i * 8, 324, 120 + (i % 3) * 22, (i - 2) * 5.0);
  grassClump(cr, 24, 322, 40, 60, hex(0x5cbf45), 91, 9);
  fencePost(cr, 362, 214, 326, 18);
  bird(cr, 358, 200, 14, hex(0x5ab4ff));
  grassClump(cr, 362, 322, 50, 54, hex(0x5cbf45), 92, 9);
  for (int i = 0; i < 4; ++i) {
    stemmedFlower(cr, 70 + i * 66, 324, 30 + (i % 2) * 8, 7, hex(0xffd23a), hex(0xffa726));
  }
  bottomGrass(cr, hex(0x5cbf45), 46, hex(0xffa86b));
}

void registerScene(const std::string& back, const std::string& frontName, void (*land)(cairo_t*),
                   void (*front)(cairo_t*)) {
  addImage({back, 385, 320, true, land});
  addImage({frontName, 385, 320, true, front});
}

}  // namespace

void registerRewards() {
  registerScene(
      "farmback.jpg", "farmfront.png", [](cairo_t* cr) { farmLand(cr, false); }, farmFront);
  registerScene("forestback.jpg", "forrestfront.png", forestLand, forestFront);
  registerScene("fenceback.jpg", "fencefront.png", fenceLand, fenceFront);
  registerScene("meadowback.jpg", "meadowfront.png", meadowLand, meadowFront);
  registerScene("springback.jpg", "springfront.png", springLand, springFront);
  registerScene("sunriseback.jpg", "sunrisefront.png", sunriseLand, sunriseFront);
}

}  // namespace assetgen

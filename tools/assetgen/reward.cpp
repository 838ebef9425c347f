// Backdrops and fronts of the reward picture. The front lies over the characters of the back
// layer and over the eggs until they are picked up, so it only frames the picture: grass along
// the bottom and branches in the top corners, never over the middle where eggs lie.
#include <string>

#include "kit.h"
#include "landscapes.h"
#include "registry.h"

namespace assetgen {
namespace {
struct FrontStyle {
  Rgb grass;
  Rgb leaves;
  Rgb blossom;
  bool trunks;
};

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

// A branch reaching in from the top-left corner; the right one is its mirror image.
void cornerBranch(cairo_t* cr, const FrontStyle& s, uint32_t seed) {
  cairo_new_path(cr);
  cairo_move_to(cr, -6, 6);
  cairo_curve_to(cr, 24, 10, 44, 18, 66, 30);
  strokeOutlined(cr, 7, hex(0x8a5a34));
  Rand rnd(seed);
  for (int i = 0; i < 9; ++i) {
    double t = i / 8.0;
    double a = (i % 2 ? 0.9 : -0.5) + rnd.range(-0.3, 0.3);
    leaf(cr, -6 + 72 * t, 6 + 24 * t * t, 20 - 6 * t, a, s.leaves);
  }
  for (int i = 0; i < 4; ++i) {
    double t = 0.2 + i * 0.22;
    flower(cr, -6 + 72 * t, 12 + 24 * t * t, 6, s.blossom, hex(0xffd23a), 5);
  }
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

void front(cairo_t* cr, const FrontStyle& s) {
  if (s.trunks) {
    trunk(cr, 2, 11);
    trunk(cr, kPictureW - 2, 11);
  }
  cornerBranch(cr, s, 31);
  cairo_save(cr);
  cairo_translate(cr, kPictureW, 0);
  cairo_scale(cr, -1, 1);
  cornerBranch(cr, s, 32);
  cairo_restore(cr);
  grassTufts(cr, -6, kPictureW + 6, 322, 16, s.grass, 41);
  Rand rnd(43);
  for (int i = 0; i < 9; ++i) {
    double x = 10 + i * 45 + rnd.range(-8, 8);
    flower(cr, x, 312 + rnd.range(-2, 3), 5.5, i % 2 ? s.blossom : hex(0xffffff), hex(0xffb300), 5);
  }
}

void registerScene(const std::string& back, const std::string& frontName, void (*land)(cairo_t*),
                   FrontStyle style) {
  addImage({back, 385, 320, true, land});
  addImage({frontName, 385, 320, true, [style](cairo_t* cr) { front(cr, style); }});
}

}  // namespace

void registerRewards() {
  registerScene("farmback.jpg", "farmfront.png", [](cairo_t* cr) { farmLand(cr, false); },
                {hex(0x5cbf45), hex(0x66c24f), hex(0xff8fb1), false});
  registerScene("forestback.jpg", "forrestfront.png", forestLand,
                {hex(0x4fae48), hex(0x3f9e4a), hex(0xffffff), true});
  registerScene("fenceback.jpg", "fencefront.png", fenceLand,
                {hex(0x5cbf45), hex(0x5ab84a), hex(0xff5a7a), false});
  registerScene("meadowback.jpg", "meadowfront.png", meadowLand,
                {hex(0x66c24f), hex(0x7ccf5a), hex(0xffd23a), false});
  registerScene("springback.jpg", "springfront.png", springLand,
                {hex(0x5cbf45), hex(0x7cd06a), hex(0xffb6cf), false});
  registerScene("sunriseback.jpg", "sunrisefront.png", sunriseLand,
                {hex(0x5cbf45), hex(0x66c24f), hex(0xffa86b), false});
}

}  // namespace assetgen

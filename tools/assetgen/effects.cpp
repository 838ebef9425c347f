// Particle images, the spinner and the hint arrow.
#include <cmath>

#include "kit.h"
#include "registry.h"

namespace assetgen {
namespace {
constexpr double kPi = 3.14159265358979323846;

// A soft radial blob, for the additive and smoky particles.
void softBlob(cairo_t* cr, double size, Rgb inner, Rgb outer, double alpha) {
  double c = size / 2;
  // The circle touches the box's edges. Beyond it, in the corners, the gradient continues its last
  // stop, which has alpha 0, so the paint below leaves no visible square.
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, mix(inner, outer, 0.5).r, mix(inner, outer, 0.5).g,
                                    mix(inner, outer, 0.5).b, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // Drops only this function's reference; the context holds its own while the pattern is its
  // source.
  cairo_pattern_destroy(p);
}

void colouredStars(cairo_t* cr) {
  // Drawn additively over the picture, so bright colours on transparent.
  glow(cr, 64, 64, 62, hex(0xfff6b0), 0.45);
  const struct {
    double x, y, r;
    Rgb c;
  } stars[] = {{64, 60, 30, hex(0xffe14a)},
               {30, 34, 15, hex(0xff6fb5)},
               {98, 30, 14, hex(0x6fd3ff)},
               {100, 92, 16, hex(0x8ef06a)},
               {30, 96, 14, hex(0xc08cff)}};
  for (const auto& s : stars) {
    starPath(cr, s.x, s.y, s.r, s.r * 0.45);
    setColour(cr, s.c);
    // Keeps the path, so that the white outline below follows the same star.
    cairo_fill_preserve(cr);
    setColour(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

void spinner(cairo_t* cr) { windmillSails(cr, 22.5, 22.5, 21.5, hex(0xfff6e0)); }

void confetti(cairo_t* cr) {
  static const Rgb colours[] = {hex(0xff4f6d), hex(0xffd23a), hex(0x4fc3f7),
                                hex(0x7ee07a), hex(0xb48cff), hex(0xff9f1c)};
  // Built anew with the same seed on each call, so the larger twins do not continue from the state
  // the smaller one left behind.
  Rand rnd(7);
  for (int i = 0; i < 9; ++i) {
    // Nine pieces sit about 40 degrees apart, jittered by up to 0.2 radians. At the greatest
    // distance of 12 from the centre at 16, a strip's far corner reaches just under 32, the
    // image's edge.
    double a = i * 2 * kPi / 9 + rnd.range(-0.2, 0.2), d = rnd.range(5, 12);
    cairo_save(cr);
    cairo_translate(cr, 16 + std::cos(a) * d, 16 + std::sin(a) * d);
    cairo_rotate(cr, rnd.range(0, kPi));
    if (i % 3 == 0) {
      cairo_arc(cr, 0, 0, 2.6, 0, 2 * kPi);
    } else {
      roundRectPath(cr, -3.5, -1.6, 7, 3.2, 1.2);
    }
    // Nine pieces share six colours, so pieces 6 to 8 repeat the first three.
    setColour(cr, colours[i % 6]);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void star(cairo_t* cr) {
  starPath(cr, 16, 17, 14.5, 7);
  fillShadedInk(cr, hex(0xffd23a), 2, 30, 1.8);
  setColour(cr, kInk);
  // Both eyes go into one path. Cairo joins the arcs with a straight line, but it encloses no
  // area, so a fill shows two separate dots; a stroke would show the line.
  cairo_arc(cr, 12.5, 16, 1.3, 0, 2 * kPi);
  cairo_arc(cr, 19.5, 16, 1.3, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_new_path(cr);
  // Angles grow clockwise on screen because y points down, so this is the lower part of the
  // circle: a smile.
  cairo_arc(cr, 16, 18, 3, 0.2 * kPi, 0.8 * kPi);
  strokeInk(cr, 1.1);
  ellipsePath(cr, 11, 10, 2, 3);
  setColour(cr, kWhite, 0.7);
  cairo_fill(cr);
}

void flame(cairo_t* cr) { softBlob(cr, 128, hex(0xffffe0), hex(0xff8a00), 1.0); }

void smoke(cairo_t* cr) { puffRing(cr, 64, 64, 20, 6, 30, 40, 0.5, 3); }

void snow(cairo_t* cr) {
  softBlob(cr, 64, kWhite, hex(0xdff1ff), 0.9);
  // Must follow the blob, which is placed from the box's corner; the arms are laid out around the
  // centre.
  cairo_translate(cr, 32, 32);
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * kPi / 3);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -20);
    cairo_move_to(cr, 0, -12);
    cairo_line_to(cr, -5, -17);
    cairo_move_to(cr, 0, -12);
    cairo_line_to(cr, 5, -17);
    // Restoring undoes the rotation but not the path, so all six arms collect in one path and the
    // single stroke below draws them without doubling up at the centre.
    cairo_restore(cr);
  }
  setColour(cr, kWhite);
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Points left; the scene turns it to point down at the egg.
void pointyArrow(cairo_t* cr) {
  cairo_new_path(cr);
  // The outline is symmetric about y 31.5, half the image's height: matching points above and
  // below add up to 63, such as 7 and 56 or 21 and 42. Move them in pairs.
  cairo_move_to(cr, 4, 31.5);
  cairo_line_to(cr, 30, 7);
  cairo_line_to(cr, 30, 21);
  cairo_curve_to(cr, 44, 21, 58, 18, 59, 12);
  cairo_line_to(cr, 59, 51);
  cairo_curve_to(cr, 58, 45, 44, 42, 30, 42);
  cairo_line_to(cr, 30, 56);
  cairo_close_path(cr);
  fillShadedInk(cr, hex(0xff5a8a), 7, 56, 2.6);
  cairo_new_path(cr);
  cairo_move_to(cr, 12, 30);
  cairo_line_to(cr, 27, 16);
  setColour(cr, kWhite, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void registerEffects() {
  // Sizes are in base units and must suit the coordinates fixed in each drawing function; the
  // spinner's centre of 22.5, for instance, is half of 45. The larger twins need no other numbers,
  // as renderImage scales the context.
  addImage({"colored_stars.png", 128, 128, true, colouredStars});
  addImage({"spinner.png", 45, 45, true, spinner});
  addImage({"confetti.png", 32, 32, true, confetti});
  addImage({"star.png", 32, 32, true, star});
  addImage({"flame2.png", 128, 128, true, flame});
  addImage({"smoke.png", 128, 128, true, smoke});
  addImage({"snow.png", 64, 64, true, snow});
  addImage({"pointyarrow.png", 63, 63, true, pointyArrow});
}

}  // namespace assetgen

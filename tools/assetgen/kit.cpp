/*
 * Draws the building blocks of the pictures on a Cairo context: colours, paths, inked fills,
 * scenery, small animals, eggs, baskets and the posable bunny and chicks. A shape is usually a
 * path call followed by a finishing call such as fillInk, fillShadedInk or strokeInk, which paints
 * the path and leaves it empty for the next shape. Later shapes cover earlier ones, so the order
 * of calls hides joints and loose ends. Variation comes from seeded Rand sequences. The
 * characters' parts use fixed coordinates in a source box, so parts drawn on their own still line
 * up, and enterBox places that box for a whole figure. Colour, line width, caps and joins set here
 * stay set on the context unless a caller restores them.
 */
#include "kit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Linear per channel and not clamped: t = 0 gives a, t = 1 gives b, and a t outside 0 to 1 runs
// past them.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// t is the share of the way to white, not an amount added: a channel of 0.4 with t = 0.25 becomes
// 0.4 + 0.6 * 0.25 = 0.55.
Rgb lighter(Rgb c, double t) { return mix(c, kWhite, t); }
Rgb darker(Rgb c, double t) { return mix(c, Rgb{0, 0, 0}, t); }
// Replaces the context's source, so a gradient set earlier is no longer used by the next fill or
// stroke.
void setColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// One xorshift step. Of a 32-bit state the low 8 bits are dropped and the other 24 divided by
// 2^24, which gives a number from 0 up to but not including 1. A state of 0 maps to itself, so the
// sequence needs a nonzero one.
double Rand::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return (s_ >> 8) / 16777216.0;
}

// Scales a unit circle to the two radii. It adds to the current path instead of replacing it, so
// several ellipses can be gathered and painted as one shape. Both radii must be nonzero, since a
// scale of 0 puts the Cairo context into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Without a new sub-path the arc would be joined to the previous current point by a straight
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Path points are already fixed when the scale is undone, so the ellipse keeps its shape while a
  // later stroke has the same thickness all round.
  cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius larger than half the shorter side would make the corner arcs cross. A 20 x 10 box
  // asked for r = 9 gets 5 and so has fully round ends.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void capsulePath(cairo_t* cr, double x1, double y1, double x2, double y2, double r) {
  // The direction from the first point to the second. The arc at the second point covers the half
  // turn facing forward, the arc at the first the half facing back, and the lines Cairo adds
  // between the arcs become the straight sides. With equal points atan2 gives 0 and the result is
  // a full circle.
  double a = std::atan2(y2 - y1, x2 - x1);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x2, y2, r, a - kPi / 2, a + kPi / 2);
  cairo_arc(cr, x1, y1, r, a + kPi / 2, a + 1.5 * kPi);
  cairo_close_path(cr);
}

void eggPath(cairo_t* cr, double cx, double cy, double w, double h) {
  // Narrower at the top: two half-ellipses of different heights.
  const double k = 0.5523;
  // The widest line y0 lies below the centre to even out the two halves, so the egg still spans cy
  // - h / 2 to cy + h / 2. For h = 100 it is 6 below cy, with 56 above it and 44 under it.
  double rx = w / 2, top = h * 0.56, bottom = h * 0.44;
  double y0 = cy + h * 0.06;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - rx, y0);
  cairo_curve_to(cr, cx - rx, y0 - top * k, cx - rx * k, y0 - top, cx, y0 - top);
  cairo_curve_to(cr, cx + rx * k, y0 - top, cx + rx, y0 - top * k, cx + rx, y0);
  cairo_curve_to(cr, cx + rx, y0 + bottom * k, cx + rx * k, y0 + bottom, cx, y0 + bottom);
  cairo_curve_to(cr, cx - rx * k, y0 + bottom, cx - rx, y0 + bottom * k, cx - rx, y0);
  cairo_close_path(cr);
}

// Uses the path up. The round caps and joins and the width stay set on the context afterwards.
void strokeInk(cairo_t* cr, double line, Rgb ink) {
  setColour(cr, ink);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Strokes one path twice: first in ink, wider by `line` on both sides, then in colour over it. A
// width of 7 with a line of 2 gives an 11 wide ink stroke under a 7 wide coloured one. The first
// stroke has to preserve the path for the second.
void strokeOutlined(cairo_t* cr, double width, Rgb colour, double line) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width + line * 2);
  setColour(cr, kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  setColour(cr, colour);
  cairo_stroke(cr);
}

// Returns the pattern it was given so that creation and stops fit in one expression. Ownership
// does not change: whoever receives the result must destroy it or pass it to fillUnionInk.
cairo_pattern_t* withStops(cairo_pattern_t* p, Rgb from, Rgb to) {
  cairo_pattern_add_color_stop_rgb(p, 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(p, 1, to.r, to.g, to.b);
  return p;
}

// Outlines several overlapping shapes as one. The ink goes first at double width, then the fill
// covers its inner half together with the lines where the shapes cross, leaving kLine visible
// outside. The sub-paths must run the same way round, so that the winding rule fills their
// overlaps. Takes over `fill` and destroys it, so a caller must not use or destroy it afterwards.
void fillUnionInk(cairo_t* cr, cairo_pattern_t* fill) {
  setColour(cr, kInk);
  cairo_set_line_width(cr, kLine * 2);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  // Drops any path still pending, unlike the ellipse and rectangle builders. The first
  // cairo_line_to then acts as a move.
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer radius and
    // odd ones on the inner, which makes five points.
    double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
  }
  cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h, Rgb colour, Rgb shadow) {
  // The shadow goes first and starts 2 units lower. For h = 40 it covers y + 2 to y + 40 and the
  // face y to y + 38.5, so the shadow's lower edge lies below the face's own edge.
  roundRectPath(cr, x, y + 2, w, h - 2, (h - 2) / 2);
  setColour(cr, shadow);
  cairo_fill(cr);
  roundRectPath(cr, x, y, w, h - 1.5, (h - 1.5) / 2);
  fillShadedInk(cr, colour, y, y + h, 2.6);
}

// Sets the puffs evenly on a circle, the first one to the right of the centre; only their radii
// are random, so the same seed gives the same ring. A count of 0 draws nothing.
void puffRing(cairo_t* cr, double cx, double cy, double spread, int count, double rMin, double rMax,
              double alpha, uint32_t seed) {
  Rand rnd(seed);
  for (int i = 0; i < count; ++i) {
    double a = i * 2 * kPi / count, x = cx + std::cos(a) * spread, y = cy + std::sin(a) * spread;
    double r = rnd.range(rMin, rMax);
    // The gradient's inner centre is moved up and to the left, as if lit from there. Its last stop
    // has alpha 0 at the puff's radius, so overlapping puffs blend without an edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.86, 0.87, 0.9, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.8, 0.85, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// Fills first and strokes second, so the whole width of the line shows, half of it over the fill.
// For overlapping shapes that must look like one, fillUnionInk uses the opposite order.
void fillInk(cairo_t* cr, Rgb fill, double line, Rgb ink) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  if (line > 0) {
    strokeInk(cr, line, ink);
  } else {
    // The fill preserved the path for a stroke that is not wanted here. Left in place it would
    // become part of the next shape.
    cairo_new_path(cr);
  }
}

// y0 and y1 are where the shading starts and ends in current coordinates and should match the
// shape's top and bottom. Beyond them Cairo carries on with the end colours. As in fillInk, a line
// of 0 or less means no outline, and the path ends up empty.
void fillShadedInk(cairo_t* cr, Rgb fill, double y0, double y1, double line) {
  cairo_pattern_t* p =
      withStops(cairo_pattern_create_linear(0, y0, 0, y1), lighter(fill, 0.25), darker(fill, 0.08));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source, so the pattern can be released before the
  // stroke.
  cairo_pattern_destroy(p);
  if (line > 0) {
    strokeInk(cr, line);
  } else {
    cairo_new_path(cr);
  }
}

void paintVertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  // The stops follow absolute y positions, so the gradient runs exactly from the rectangle's top
  // to its bottom.
  cairo_pattern_t* p = withStops(cairo_pattern_create_linear(0, y, 0, y + h), top, bottom);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Fades from alpha at the centre to 0 at r, so the disc has no visible rim. The path must be empty
// on entry: cairo_arc would otherwise join the disc to the old current point.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  // Reaches one unit past the picture on all sides, so that its edge pixels are fully covered at
  // any scale. The gradient is longer by the same two units.
  paintVertical(cr, -1, -1, w + 2, h + 2, top, bottom);
}

void sun(cairo_t* cr, double cx, double cy, double r, bool face) {
  // Drawn before the translation because glow takes the centre in the caller's coordinates; what
  // follows is relative to the sun's centre. For r = 46 the rays run from 51.5 to 71.3 and the
  // glow ends at 101.2, so it lies behind them all.
  glow(cr, cx, cy, r * 2.2, hex(0xfff4a0), 0.6);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    cairo_save(cr);
    cairo_rotate(cr, a);
    cairo_move_to(cr, r * 1.12, -r * 0.16);
    cairo_line_to(cr, r * 1.55, 0);
    cairo_line_to(cr, r * 1.12, r * 0.16);
    cairo_close_path(cr);
    // Ends the ray's rotation but keeps its path, so the next ray turns from the unrotated axes
    // again.
    cairo_restore(cr);
    fillInk(cr, hex(0xffb627), kLine * 0.8);
  }
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_pattern_t* p = cairo_pattern_create_radial(-r * 0.3, -r * 0.3, r * 0.1, 0, 0, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.97, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.80, 0.15);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  strokeInk(cr);
  if (face) {
    setColour(cr, kInk);
    ellipsePath(cr, -r * 0.33, -r * 0.12, r * 0.09, r * 0.13);
    ellipsePath(cr, r * 0.33, -r * 0.12, r * 0.09, r * 0.13);
    cairo_fill(cr);
    // Angles grow clockwise because y points down, so the arc from 0.2 to 0.8 pi passes through
    // the bottom and makes a smile.
    cairo_arc(cr, 0, r * 0.1, r * 0.38, 0.2 * kPi, 0.8 * kPi);
    strokeInk(cr, kLine);
    setColour(cr, hex(0xff8a65), 0.6);
    ellipsePath(cr, -r * 0.55, r * 0.22, r * 0.14, r * 0.09);
    ellipsePath(cr, r * 0.55, r * 0.22, r * 0.14, r * 0.09);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w) {
  // The lobes span about 4.3 r, so the cloud comes out close to w wide before its outline. For w =
  // 42, r is 10 and the lobes reach 21.5 to either side of cx.
  double r = w / 4.2;
  cairo_new_path(cr);
  ellipsePath(cr, cx - r * 1.2, cy + r * 0.15, r * 0.95, r * 0.75);
  ellipsePath(cr, cx, cy - r * 0.35, r * 1.1, r * 1.0);
  ellipsePath(cr, cx + r * 1.25, cy + r * 0.1, r * 0.9, r * 0.8);
  ellipsePath(cr, cx, cy + r * 0.35, r * 1.8, r * 0.55);
  // Outline of the union: stroke first, then fill over the inner strokes.
  setColour(cr, hex(0x9fb8d8));
  cairo_set_line_width(cr, kLine * 1.6);
  cairo_stroke_preserve(cr);
  setColour(cr, kWhite);
  cairo_fill(cr);
  // A pale ellipse inside the lower part stands for the shaded underside; it is painted last
  // because the white fill would cover it.
  setColour(cr, hex(0xe4eef8));
  ellipsePath(cr, cx + r * 0.2, cy + r * 0.5, r * 1.5, r * 0.3);
  cairo_fill(cr);
}

// Draws a sine edge between x0 and x1 with `waves` full periods, closed down to `bottom`. The
// whole outline is inked, its sides and base too, so callers hide those: drawBoardFrame passes x
// from -4 to 4 past its width and a bottom 4 below the picture, and the icon clips them away.
void hill(cairo_t* cr, double x0, double x1, double baseY, double amplitude, double waves,
          double phase, double bottom, Rgb colour) {
  cairo_new_path(cr);
  const int steps = 80;
  for (int i = 0; i <= steps; ++i) {
    double x = x0 + (x1 - x0) * i / steps;
    // The sine is subtracted because y points down, so a positive value raises the ground. The
    // crest is at baseY - amplitude, which is also where the shading starts.
    double y = baseY - amplitude * std::sin(phase + waves * 2 * kPi * i / steps);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_line_to(cr, x1, bottom);
  cairo_line_to(cr, x0, bottom);
  cairo_close_path(cr);
  fillShadedInk(cr, colour, baseY - amplitude, bottom, kLine);
}

// Sets tufts from left to right until one would start at x1 or beyond; the last may reach past x1,
// which callers can clip, as basket does. The height must be above 0, since the tuft's width is
// what moves x on and ends the loop.
void grassTufts(cairo_t* cr, double x0, double x1, double y, double height, Rgb colour,
                uint32_t seed) {
  Rand rnd(seed);
  for (double x = x0; x < x1;) {
    double w = height * rnd.range(0.8, 1.3);
    double h = height * rnd.range(0.7, 1.2);
    // Width, height, colour and step come from one sequence, so adding or removing a draw changes
    // all the tufts after it.
    Rgb c = mix(colour, darker(colour, 0.25), rnd.next() * 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + w * 0.1, y - h * 0.5, x - w * 0.1, y - h * 0.8, x - w * 0.05, y - h);
    cairo_curve_to(cr, x + w * 0.25, y - h * 0.6, x + w * 0.3, y - h * 0.4, x + w * 0.35,
                   y - h * 0.45);
    cairo_curve_to(cr, x + w * 0.45, y - h * 0.9, x + w * 0.5, y - h * 1.1, x + w * 0.55,
                   y - h * 1.15);
    cairo_curve_to(cr, x + w * 0.6, y - h * 0.6, x + w * 0.7, y - h * 0.5, x + w * 0.75,
                   y - h * 0.5);
    cairo_curve_to(cr, x + w * 0.9, y - h * 0.7, x + w * 1.0, y - h * 0.8, x + w * 1.1,
                   y - h * 0.85);
    cairo_curve_to(cr, x + w * 1.0, y - h * 0.4, x + w * 0.95, y - h * 0.2, x + w, y);
    cairo_close_path(cr);
    fillInk(cr, c, kLine * 0.8);
    // Moves on by less than the tuft's width, so neighbours overlap and no bare ground shows
    // between them.
    x += w * rnd.range(0.6, 0.95);
  }
}

void flower(cairo_t* cr, double cx, double cy, double r, Rgb petals, Rgb centre, int petalCount,
            bool outlined) {
  // Small flowers get a thinner line so the ink does not swamp them: at r = 5 it is at most 1.1. A
  // line of 0 makes fillInk skip the outline.
  const double line = outlined ? std::min(kLine, r * 0.22) : 0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  for (int i = 0; i < petalCount; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * 2 * kPi / petalCount);
    // Drawn pointing up and then turned into place. It runs from 0.06 r to 1.1 r from the centre,
    // so its root disappears under the centre disc of 0.38 r, and the flower is slightly larger
    // than r.
    ellipsePath(cr, 0, -r * 0.58, r * 0.36, r * 0.52);
    cairo_restore(cr);
    // Inked one petal at a time, so each one overlaps the one before it and its edge stays
    // visible.
    fillInk(cr, petals, line);
  }
  cairo_arc(cr, 0, 0, r * 0.38, 0, 2 * kPi);
  fillInk(cr, centre, line);
  setColour(cr, kWhite, 0.6);
  cairo_arc(cr, -r * 0.12, -r * 0.12, r * 0.12, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

// yBase is the foot of the stem and h the distance up to the flower's centre; the petals rise
// about 1.1 r higher. drawBoardFrame relies on this: a spot at y = 238 with size 6 passes a foot
// of 256 and h = 18, which puts the bloom back at 238.
void stemmedFlower(cairo_t* cr, double x, double yBase, double h, double r, Rgb petals,
                   Rgb centre) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, yBase);
  cairo_curve_to(cr, x - r * 0.4, yBase - h * 0.4, x + r * 0.4, yBase - h * 0.7, x, yBase - h);
  setColour(cr, hex(0x3e9b3a));
  cairo_set_line_width(cr, std::max(1.5, r * 0.28));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, x, yBase - h * 0.4);
  cairo_rotate(cr, -0.7);
  // The leaf's centre is moved by its own half length, so after the turn one end still sits on the
  // stem.
  ellipsePath(cr, r * 0.6, 0, r * 0.6, r * 0.25);
  cairo_restore(cr);
  fillInk(cr, hex(0x5cc04a), kLine * 0.6);
  flower(cr, x, yBase - h, r, petals, centre, 6);
}

// h is the full height from the ground to the petal tips. Stem and leaf come first because the cup
// covers the stem's end: for h = 100 the stem stops at 70 and the cup begins at 62.
void tulip(cairo_t* cr, double x, double yBase, double h, Rgb colour) {
  double w = h * 0.32;
  cairo_new_path(cr);
  cairo_move_to(cr, x, yBase);
  cairo_line_to(cr, x, yBase - h * 0.7);
  setColour(cr, hex(0x3e9b3a));
  // The stem scales with the flower but never gets thinner than 1.5 units.
  cairo_set_line_width(cr, std::max(1.5, w * 0.18));
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x, yBase);
  cairo_curve_to(cr, x - w * 0.9, yBase - h * 0.2, x - w * 0.8, yBase - h * 0.45, x - w * 0.2,
                 yBase - h * 0.55);
  cairo_curve_to(cr, x - w * 0.4, yBase - h * 0.35, x - w * 0.2, yBase - h * 0.15, x, yBase);
  fillInk(cr, hex(0x5cc04a), kLine * 0.6);
  double top = yBase - h;
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, top + h * 0.12);
  cairo_line_to(cr, x - w * 0.25, top + h * 0.02);
  cairo_line_to(cr, x, top + h * 0.12);
  // The middle and right tips differ in height, 0.12 h and 0 below the top, and the left one is at
  // 0.02 h, which keeps the cup from looking stamped.
  cairo_line_to(cr, x + w * 0.25, top);
  cairo_line_to(cr, x + w / 2, top + h * 0.12);
  cairo_curve_to(cr, x + w / 2, top + h * 0.32, x + w * 0.3, top + h * 0.38, x, top + h * 0.38);
  cairo_curve_to(cr, x - w * 0.3, top + h * 0.38, x - w / 2, top + h * 0.32, x - w / 2,
                 top + h * 0.12);
  cairo_close_path(cr);
  fillShadedInk(cr, colour, top, top + h * 0.38, kLine * 0.8);
}

// Scatters flowers evenly over the rectangle, y0 being its far edge. Before the random factor of
// 0.8 to 1.2 the size grows from 0.6 of `size` at y0 to 1.2 at y1; halfway down it is 0.9. The
// divisor is at least 1, so a field with y0 equal to y1 does not divide by zero.
void flowerField(cairo_t* cr, double x0, double y0, double x1, double y1, int count, uint32_t seed,
                 double size) {
  static const Rgb petals[] = {hex(0xffffff), hex(0xff8fb1), hex(0xffd93b),
                               hex(0xb48cff), hex(0x7fc8ff), hex(0xff7a5c)};
  Rand rnd(seed);
  for (int i = 0; i < count; ++i) {
    double x = rnd.range(x0, x1), y = rnd.range(y0, y1);
    // Farther flowers (higher up) are smaller.
    double s = size * (0.6 + 0.6 * (y - y0) / std::max(1.0, y1 - y0)) * rnd.range(0.8, 1.2);
    flower(cr, x, y, s, petals[rnd.pick(6)], hex(0xffb300), 5 + rnd.pick(2));
  }
}

// h is roughly the full height. For h = 100 the trunk reaches 55, the crown's centre is at 66 with
// r = 30, and its highest lobes can reach 96. The trunk is drawn first, so the crown hides its
// open top.
void tree(cairo_t* cr, double x, double yBase, double h, Rgb leaves, bool blossoms, uint32_t seed) {
  double tw = h * 0.12;
  cairo_new_path(cr);
  cairo_move_to(cr, x - tw * 0.8, yBase);
  cairo_curve_to(cr, x - tw * 0.4, yBase - h * 0.2, x - tw * 0.5, yBase - h * 0.4, x - tw * 0.45,
                 yBase - h * 0.55);
  cairo_line_to(cr, x + tw * 0.45, yBase - h * 0.55);
  cairo_curve_to(cr, x + tw * 0.5, yBase - h * 0.4, x + tw * 0.4, yBase - h * 0.2, x + tw * 0.8,
                 yBase);
  cairo_close_path(cr);
  fillInk(cr, hex(0x9a6338));
  double cy = yBase - h * 0.66, r = h * 0.3;
  Rand rnd(seed);
  cairo_new_path(cr);
  for (int i = 0; i < 7; ++i) {
    // Seven lobes at equal angles, each turned by up to 0.2 radians either way, so differently
    // seeded trees have different outlines.
    double a = i * 2 * kPi / 7 + rnd.range(-0.2, 0.2);
    ellipsePath(cr, x + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.5, r * 0.55, r * 0.5);
  }
  // Fills the middle of the ring of lobes, so the crown has no hole before the union is inked.
  ellipsePath(cr, x, cy, r * 0.8, r * 0.7);
  fillUnionInk(
      cr, withStops(cairo_pattern_create_radial(x - r * 0.3, cy - r * 0.4, r * 0.1, x, cy, r * 1.2),
                    lighter(leaves, 0.3), darker(leaves, 0.12)));
  for (int i = 0; i < 9; ++i) {
    // The distance stays under 0.8 r, which keeps the marks on the crown. Leaf marks are upper
    // half circles, stroked without a fill.
    double a = rnd.range(0, 2 * kPi), d = rnd.range(0.1, 0.8) * r;
    double bx = x + std::cos(a) * d, by = cy + std::sin(a) * d * 0.8;
    if (blossoms) {
      flower(cr, bx, by, r * 0.12, hex(0xffc6da), hex(0xffe27a), 5);
    } else {
      setColour(cr, lighter(leaves, 0.35));
      cairo_arc(cr, bx, by, r * 0.07, kPi, 2 * kPi);
      cairo_set_line_width(cr, kLine * 0.8);
      cairo_stroke(cr);
    }
  }
}

void pine(cairo_t* cr, double x, double yBase, double h, Rgb colour) {
  cairo_rectangle(cr, x - h * 0.05, yBase - h * 0.2, h * 0.1, h * 0.2);
  fillInk(cr, hex(0x8a5a34));
  // From top to bottom, so that each tier covers the lower edge of the one above. For h = 100 the
  // tiers span heights 100 to 55, 78 to 35 and 56 to 15 above the ground, with half widths of 22,
  // 32 and 42.
  for (int i = 0; i < 3; ++i) {
    double top = yBase - h + i * h * 0.22;
    double bottom = yBase - h * 0.15 - (2 - i) * h * 0.2;
    double w = h * (0.22 + 0.1 * i);
    cairo_new_path(cr);
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + w * 0.4, top + (bottom - top) * 0.4, x + w * 0.8, bottom - 3, x + w,
                   bottom);
    cairo_curve_to(cr, x + w * 0.3, bottom + 3, x - w * 0.3, bottom + 3, x - w, bottom);
    cairo_curve_to(cr, x - w * 0.8, bottom - 3, x - w * 0.4, top + (bottom - top) * 0.4, x, top);
    cairo_close_path(cr);
    // Lower tiers are lighter: the third goes 0.6 of the way to the lightened colour, the first
    // stays as given.
    fillShadedInk(cr, mix(colour, lighter(colour, 0.3), i * 0.3), top, bottom);
  }
}

void bush(cairo_t* cr, double cx, double yBase, double w, Rgb colour, bool berries, uint32_t seed) {
  Rand rnd(seed);
  double r = w / 4;
  cairo_new_path(cr);
  ellipsePath(cr, cx - r * 1.1, yBase - r * 0.8, r, r * 0.85);
  ellipsePath(cr, cx, yBase - r * 1.3, r * 1.2, r * 1.1);
  ellipsePath(cr, cx + r * 1.15, yBase - r * 0.8, r, r * 0.9);
  // The rectangle closes the gaps between the lobes at ground level and gives the bush a flat
  // foot. It runs the same way round as the ellipses, which fillUnionInk needs.
  cairo_rectangle(cr, cx - r * 1.9, yBase - r * 0.8, r * 3.8, r * 0.8);
  fillUnionInk(cr, withStops(cairo_pattern_create_linear(0, yBase - r * 2.4, 0, yBase),
                             lighter(colour, 0.25), darker(colour, 0.15)));
  for (int i = 0; i < 6; ++i) {
    double bx = cx + rnd.range(-1.6, 1.6) * r, by = yBase - rnd.range(0.4, 1.9) * r;
    // Berries and blossoms share the position draws, so switching one for the other leaves the
    // places unchanged.
    if (berries) {
      cairo_arc(cr, bx, by, r * 0.13, 0, 2 * kPi);
      fillInk(cr, hex(0xff4f6d), kLine * 0.6);
    } else {
      flower(cr, bx, by, r * 0.18, i % 2 ? hex(0xffffff) : hex(0xffe066), hex(0xffa726), 5);
    }
  }
}

// x is the left wall and yBase the ground; the roof's peak is h above it and its eaves stick out
// 0.08 w on both sides. Details are painted in layers: wall, plank lines, roof over their upper
// ends, then the door and the loft window.
void barn(cairo_t* cr, double x, double yBase, double w, double h, Rgb wall) {
  double roofY = yBase - h * 0.62, peakY = yBase - h;
  cairo_new_path(cr);
  cairo_move_to(cr, x, yBase);
  cairo_line_to(cr, x, roofY);
  cairo_line_to(cr, x + w / 2, peakY + h * 0.05);
  cairo_line_to(cr, x + w, roofY);
  cairo_line_to(cr, x + w, yBase);
  cairo_close_path(cr);
  fillShadedInk(cr, wall, peakY, yBase);
  for (int i = 1; i < 8; ++i) {
    // Seven lines split the wall into eight planks. Each one's top follows the slope: with w = 80
    // and h = 100 the line at a quarter of the width ends 19 above the eaves' height, halfway up
    // the rise of 38. The max keeps rounding from lifting it over the peak.
    double px = x + w * i / 8;
    double top =
        std::max(roofY - (w / 2 - std::fabs(px - x - w / 2)) * (roofY - peakY) / (w / 2), peakY);
    cairo_move_to(cr, px, yBase);
    cairo_line_to(cr, px, top + 4);
    setColour(cr, darker(wall, 0.2), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Roof.
  cairo_new_path(cr);
  cairo_move_to(cr, x - w * 0.08, roofY + h * 0.04);
  cairo_line_to(cr, x + w / 2, peakY);
  cairo_line_to(cr, x + w * 1.08, roofY + h * 0.04);
  cairo_line_to(cr, x + w * 1.02, roofY + h * 0.1);
  cairo_line_to(cr, x + w / 2, peakY + h * 0.08);
  cairo_line_to(cr, x - w * 0.02, roofY + h * 0.1);
  cairo_close_path(cr);
  fillInk(cr, hex(0x6d4c41));
  // Door with white cross boards.
  double dw = w * 0.42, dh = h * 0.42, dx = x + (w - dw) / 2, dy = yBase - dh;
  cairo_rectangle(cr, dx, dy, dw, dh);
  fillInk(cr, darker(wall, 0.15));
  // fillInk used the first rectangle up. It is added again so the frame and both diagonals form a
  // single white stroke.
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_move_to(cr, dx, dy);
  cairo_line_to(cr, dx + dw, dy + dh);
  cairo_move_to(cr, dx + dw, dy);
  cairo_line_to(cr, dx, dy + dh);
  strokeInk(cr, kLine * 1.6, kWhite);
  // Hay loft window.
  double lw = w * 0.2;
  cairo_rectangle(cr, x + (w - lw) / 2, roofY - h * 0.08, lw, lw * 0.8);
  fillInk(cr, hex(0xffe08a));
  cairo_rectangle(cr, x + (w - lw) / 2, roofY - h * 0.08, lw, lw * 0.8);
  strokeInk(cr, kLine * 1.2, kWhite);
}

// Placed by its hub instead of its foot: the tower starts 0.08 of the height above the hub and
// ends `height` below it. windmillSails drawn at the same point therefore sits in front of the top
// of the tower.
void windmillTower(cairo_t* cr, double hubX, double hubY, double height) {
  double topW = height * 0.2, baseW = height * 0.36, top = hubY - height * 0.08;
  double base = hubY + height;
  cairo_new_path(cr);
  cairo_move_to(cr, hubX - topW / 2, top);
  cairo_line_to(cr, hubX + topW / 2, top);
  cairo_line_to(cr, hubX + baseW / 2, base);
  cairo_line_to(cr, hubX - baseW / 2, base);
  cairo_close_path(cr);
  fillShadedInk(cr, hex(0xf3e2c3), top, base);
  // Cap.
  cairo_new_path(cr);
  cairo_move_to(cr, hubX - topW * 0.75, top + 1);
  // Both control points are 0.16 of the height up, and such a curve rises to three quarters of
  // that, so the dome is about 0.12 of the height tall.
  cairo_curve_to(cr, hubX - topW * 0.6, top - height * 0.16, hubX + topW * 0.6, top - height * 0.16,
                 hubX + topW * 0.75, top + 1);
  cairo_close_path(cr);
  fillInk(cr, hex(0xd84a3a));
  // Door and window.
  double dw = baseW * 0.34;
  roundRectPath(cr, hubX - dw / 2, base - height * 0.2, dw, height * 0.2, dw / 2);
  fillInk(cr, hex(0x8d5a3b));
  cairo_arc(cr, hubX, hubY + height * 0.38, height * 0.05, 0, 2 * kPi);
  fillInk(cr, hex(0x8fd3ff));
}

// The line width follows r, not kLine, so the sails keep their proportions at any size. The four
// arms are the same drawing in quarter turns, starting on the diagonals.
void windmillSails(cairo_t* cr, double cx, double cy, double r, Rgb cloth) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  const double line = r * 0.06;
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * kPi / 2 + kPi / 4);
    cairo_rectangle(cr, -r * 0.05, -r * 0.98, r * 0.1, r * 0.9);
    fillInk(cr, hex(0x8d5a3b), line);
    roundRectPath(cr, r * 0.05, -r * 0.96, r * 0.3, r * 0.72, r * 0.06);
    fillInk(cr, cloth, line);
    for (int k = 1; k < 4; ++k) {
      // The cloth is 0.72 r long, so three rungs 0.18 r apart divide it into four equal panels.
      cairo_move_to(cr, r * 0.05, -r * 0.96 + k * r * 0.18);
      cairo_line_to(cr, r * 0.35, -r * 0.96 + k * r * 0.18);
    }
    strokeInk(cr, line * 0.6, darker(cloth, 0.3));
    cairo_restore(cr);
  }
  // Drawn last: the arms begin 0.08 r from the centre, and the hub of 0.14 r covers their ends.
  cairo_arc(cr, 0, 0, r * 0.14, 0, 2 * kPi);
  fillInk(cr, hex(0xd84a3a), line);
  cairo_restore(cr);
}

// The two rails go first and the pickets stand in front of them. Pickets are h / 2 apart, and the
// last may stick out past x1: for h = 20 between 0 and 25 they start at 0, 10 and 20, and the last
// ends at 25.6. h must be above 0 for the loop to end.
void fence(cairo_t* cr, double x0, double x1, double yBase, double h, Rgb wood) {
  double pw = h * 0.28, gap = h * 0.22;
  cairo_rectangle(cr, x0, yBase - h * 0.75, x1 - x0, h * 0.14);
  fillInk(cr, darker(wood, 0.08));
  cairo_rectangle(cr, x0, yBase - h * 0.35, x1 - x0, h * 0.14);
  fillInk(cr, darker(wood, 0.08));
  for (double x = x0; x < x1; x += pw + gap) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, yBase);
    cairo_line_to(cr, x, yBase - h * 0.85);
    cairo_line_to(cr, x + pw / 2, yBase - h);
    cairo_line_to(cr, x + pw, yBase - h * 0.85);
    cairo_line_to(cr, x + pw, yBase);
    cairo_close_path(cr);
    fillShadedInk(cr, wood, yBase - h, yBase);
  }
}

void rainbow(cairo_t* cr, double cx, double cy, double r, double band) {
  static const Rgb bands[] = {hex(0xff5a5a), hex(0xffa23a), hex(0xffe14a),
                              hex(0x6fd46a), hex(0x5ab4ff), hex(0xa57cff)};
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // r is the middle line of the outer band. As the stroke is as wide as the step, the bands
    // touch without a gap, from r + band / 2 down to r - 5.5 band; r has to be larger than that
    // for all six to be arches.
    cairo_arc(cr, cx, cy, r - i * band, kPi, 2 * kPi);
    setColour(cr, bands[i], 0.85);
    cairo_set_line_width(cr, band);
    // Butt caps end the arches flat at cy; round ones, which strokeInk leaves set, would bulge
    // below it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
  }
}

void pond(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipsePath(cr, cx, cy, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.78, 0.98);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.55, 0.9);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  strokeInk(cr, kLine * 1.2);
  setColour(cr, kWhite, 0.7);
  for (int i = 0; i < 4; ++i) {
    // The ripples get shorter and shift to the right on the way down, which keeps them inside the
    // ellipse. All four are collected and stroked together below.
    double y = cy - ry * 0.4 + i * ry * 0.28, w = rx * (0.5 - 0.08 * i);
    cairo_move_to(cr, cx - w + i * rx * 0.15, y);
    cairo_line_to(cr, cx - w * 0.2 + i * rx * 0.15, y);
  }
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// Widens from wTop to wBottom. The control points lie at half the height, and the lower ones
// directly above the bottom corners, so both edges arrive there vertically even when the path
// swings sideways from top to bottom.
void path(cairo_t* cr, double xTop, double yTop, double xBottom, double yBottom, double wTop,
          double wBottom, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, xTop - wTop / 2, yTop);
  cairo_curve_to(cr, xTop - wTop, (yTop + yBottom) / 2, xBottom - wBottom / 2, (yTop + yBottom) / 2,
                 xBottom - wBottom / 2, yBottom);
  cairo_line_to(cr, xBottom + wBottom / 2, yBottom);
  cairo_curve_to(cr, xBottom + wBottom / 2, (yTop + yBottom) / 2, xTop + wTop, (yTop + yBottom) / 2,
                 xTop + wTop / 2, yTop);
  cairo_close_path(cr);
  fillShadedInk(cr, colour, yTop, yBottom, kLine);
}

void butterfly(cairo_t* cr, double cx, double cy, double s, Rgb wings, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // Mirrors the wings by the sign of x. The body comes afterwards and covers the line where the
  // two sides meet.
  for (int side = -1; side <= 1; side += 2) {
    ellipsePath(cr, side * s * 0.55, -s * 0.35, s * 0.55, s * 0.45);
    fillInk(cr, wings, kLine * 0.7);
    ellipsePath(cr, side * s * 0.45, s * 0.35, s * 0.38, s * 0.32);
    fillInk(cr, lighter(wings, 0.3), kLine * 0.7);
    cairo_arc(cr, side * s * 0.6, -s * 0.4, s * 0.16, 0, 2 * kPi);
    setColour(cr, kWhite, 0.85);
    cairo_fill(cr);
  }
  ellipsePath(cr, 0, 0, s * 0.12, s * 0.6);
  fillInk(cr, hex(0x5b3a29), kLine * 0.6);
  cairo_move_to(cr, -s * 0.05, -s * 0.55);
  cairo_line_to(cr, -s * 0.3, -s * 0.95);
  cairo_move_to(cr, s * 0.05, -s * 0.55);
  cairo_line_to(cr, s * 0.3, -s * 0.95);
  strokeInk(cr, kLine * 0.6);
  cairo_restore(cr);
}

void ladybug(cairo_t* cr, double cx, double cy, double s) {
  // The head is drawn first, so the shell overlaps its lower part; the shell's dividing line and
  // the spots then lie on top.
  cairo_arc(cr, cx, cy - s * 0.6, s * 0.4, 0, 2 * kPi);
  fillInk(cr, hex(0x2e2e2e), kLine * 0.6);
  cairo_arc(cr, cx, cy, s * 0.75, 0, 2 * kPi);
  fillInk(cr, hex(0xff3b30), kLine * 0.7);
  cairo_move_to(cr, cx, cy - s * 0.75);
  cairo_line_to(cr, cx, cy + s * 0.75);
  strokeInk(cr, kLine * 0.6);
  setColour(cr, hex(0x2e2e2e));
  for (auto [dx, dy] : {std::pair{-0.35, -0.2}, {0.35, -0.2}, {-0.3, 0.3}, {0.3, 0.3}}) {
    cairo_arc(cr, cx + dx * s, cy + dy * s, s * 0.15, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void bee(cairo_t* cr, double cx, double cy, double s) {
  ellipsePath(cr, cx - s * 0.2, cy - s * 0.6, s * 0.35, s * 0.45);
  ellipsePath(cr, cx + s * 0.25, cy - s * 0.6, s * 0.35, s * 0.45);
  fillInk(cr, hex(0xe8f6ff), kLine * 0.6);
  ellipsePath(cr, cx, cy, s * 0.7, s * 0.5);
  fillInk(cr, hex(0xffd23a), kLine * 0.7);
  // The stripes are plain bars taller than the body, and the clip cuts them to its shape. The
  // ellipse is built again because fillInk used the first one up, and the restore lifts the clip
  // before the eye is drawn.
  cairo_save(cr);
  ellipsePath(cr, cx, cy, s * 0.7, s * 0.5);
  cairo_clip(cr);
  setColour(cr, hex(0x3a2a20));
  cairo_rectangle(cr, cx - s * 0.15, cy - s, s * 0.2, s * 2);
  cairo_rectangle(cr, cx + s * 0.25, cy - s, s * 0.2, s * 2);
  cairo_fill(cr);
  cairo_restore(cr);
  setColour(cr, kInk);
  cairo_arc(cr, cx - s * 0.45, cy - s * 0.08, s * 0.08, 0, 2 * kPi);
  cairo_fill(cr);
}

// Looks to the left, with the beak reaching 1.4 s from the centre; there is no mirrored form, so a
// caller has to flip the context for one.
void bird(cairo_t* cr, double cx, double cy, double s, Rgb colour) {
  ellipsePath(cr, cx, cy, s, s * 0.75);
  fillInk(cr, colour, kLine * 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.2, cy);
  cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.9, cx + s * 0.8, cy - s * 0.2, cx + s * 0.3,
                 cy + s * 0.3);
  cairo_close_path(cr);
  fillInk(cr, darker(colour, 0.15), kLine * 0.7);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.95, cy - s * 0.15);
  cairo_line_to(cr, cx - s * 1.4, cy);
  cairo_line_to(cr, cx - s * 0.95, cy + s * 0.15);
  cairo_close_path(cr);
  fillInk(cr, hex(0xffa726), kLine * 0.6);
  setColour(cr, kInk);
  cairo_arc(cr, cx - s * 0.55, cy - s * 0.2, s * 0.12, 0, 2 * kPi);
  cairo_fill(cr);
}

void mushroom(cairo_t* cr, double x, double yBase, double s, Rgb cap) {
  roundRectPath(cr, x - s * 0.25, yBase - s * 0.7, s * 0.5, s * 0.7, s * 0.15);
  fillInk(cr, hex(0xfff3dc), kLine * 0.8);
  cairo_new_path(cr);
  // The cap's foot is at 0.6 s and overlaps the stalk's top at 0.7 s. Its curve peaks at about
  // 1.16 s above the ground, so the spots, at most 1.0 s up, stay on it.
  cairo_move_to(cr, x - s * 0.75, yBase - s * 0.6);
  cairo_curve_to(cr, x - s * 0.75, yBase - s * 1.35, x + s * 0.75, yBase - s * 1.35, x + s * 0.75,
                 yBase - s * 0.6);
  cairo_close_path(cr);
  fillInk(cr, cap, kLine * 0.8);
  setColour(cr, kWhite);
  for (auto [dx, dy] : {std::pair{-0.35, -0.85}, {0.2, -1.0}, {0.45, -0.72}}) {
    cairo_arc(cr, x + dx * s, yBase + dy * s, s * 0.11, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void duck(cairo_t* cr, double cx, double cy, double s, bool baby, bool faceLeft) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The duck is laid out facing left and mirrored for the other way. The shading runs only from
  // top to bottom, so the flip does not change it.
  if (!faceLeft) cairo_scale(cr, -1, 1);
  // `baby` changes the colour alone; a smaller duckling needs a smaller s from the caller.
  Rgb body = baby ? hex(0xffe14a) : hex(0xffffff);
  cairo_new_path(cr);
  cairo_move_to(cr, -s * 0.7, 0);
  cairo_curve_to(cr, -s * 0.7, s * 0.55, s * 0.6, s * 0.6, s * 0.95, -s * 0.05);
  cairo_line_to(cr, s * 1.1, -s * 0.35);
  cairo_curve_to(cr, s * 0.8, -s * 0.2, s * 0.4, -s * 0.25, 0, -s * 0.2);
  cairo_close_path(cr);
  fillShadedInk(cr, body, -s * 0.4, s * 0.5);
  cairo_arc(cr, -s * 0.5, -s * 0.55, s * 0.38, 0, 2 * kPi);
  fillInk(cr, body);
  cairo_new_path(cr);
  cairo_move_to(cr, -s * 0.82, -s * 0.6);
  cairo_curve_to(cr, -s * 1.25, -s * 0.62, -s * 1.25, -s * 0.4, -s * 0.82, -s * 0.42);
  cairo_close_path(cr);
  fillInk(cr, hex(0xff9a1f), kLine * 0.8);
  setColour(cr, kInk);
  cairo_arc(cr, -s * 0.58, -s * 0.65, s * 0.07, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -s * 0.1, s * 0.05);
  cairo_curve_to(cr, s * 0.2, -s * 0.1, s * 0.5, -s * 0.05, s * 0.55, s * 0.15);
  cairo_curve_to(cr, s * 0.3, s * 0.3, 0, s * 0.25, -s * 0.1, s * 0.05);
  fillInk(cr, darker(body, 0.08), kLine * 0.7);
  cairo_restore(cr);
}

void sheep(cairo_t* cr, double cx, double cy, double s, bool faceLeft) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (!faceLeft) cairo_scale(cr, -1, 1);
  // The legs come first so the fleece hides their upper ends.
  for (double lx : {-0.5, -0.2, 0.3, 0.6}) {
    roundRectPath(cr, lx * s - s * 0.08, s * 0.2, s * 0.16, s * 0.55, s * 0.06);
    fillInk(cr, hex(0x4a3a36), kLine * 0.7);
  }
  cairo_new_path(cr);
  // Nine overlapping lobes round a filled middle. The union fill removes the lines between them,
  // and fillUnionInk also destroys the plain colour pattern made for it in the call.
  for (int i = 0; i < 9; ++i) {
    double a = i * 2 * kPi / 9;
    ellipsePath(cr, std::cos(a) * s * 0.62, std::sin(a) * s * 0.32, s * 0.28, s * 0.26);
  }
  ellipsePath(cr, 0, 0, s * 0.7, s * 0.38);
  fillUnionInk(cr, cairo_pattern_create_rgb(1.0, 0.98, 0.94));
  // Head, ear and eye follow the fleece, so the face lies in front of it on the side the sheep
  // looks to.
  ellipsePath(cr, -s * 0.85, -s * 0.2, s * 0.26, s * 0.32);
  fillInk(cr, hex(0x4a3a36));
  ellipsePath(cr, -s * 0.62, -s * 0.38, s * 0.16, s * 0.07);
  fillInk(cr, hex(0x4a3a36), kLine * 0.6);
  setColour(cr, kWhite);
  cairo_arc(cr, -s * 0.92, -s * 0.26, s * 0.06, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

// yGround is where leaves and root meet: the leaves fan out above it and the root reaches 0.5 s
// below. Nothing hides the root, so a carrot still in the soil needs the ground painted over it.
void carrot(cairo_t* cr, double x, double yGround, double s) {
  for (int i = -1; i <= 1; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x, yGround);
    cairo_rotate(cr, i * 0.4);
    ellipsePath(cr, 0, -s * 0.6, s * 0.15, s * 0.55);
    cairo_restore(cr);
    fillInk(cr, hex(0x4caf50), kLine * 0.7);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.3, yGround - s * 0.05);
  cairo_curve_to(cr, x - s * 0.3, yGround + s * 0.3, x - s * 0.05, yGround + s * 0.5, x,
                 yGround + s * 0.5);
  cairo_curve_to(cr, x + s * 0.05, yGround + s * 0.5, x + s * 0.3, yGround + s * 0.3, x + s * 0.3,
                 yGround - s * 0.05);
  cairo_close_path(cr);
  fillInk(cr, hex(0xff8a1f), kLine * 0.8);
}

void balloonBasket(cairo_t* cr, double cx, double cy, double r) {
  // Takes the same centre and radius as balloon(), whose ropes end at 1.62 r below the centre and
  // 0.36 r to the sides, just inside this basket's half width of 0.4 r. It can therefore be drawn
  // apart from the balloon and still fit.
  const double top = cy + r * 1.62, w = r * 0.8, h = r * 0.45;
  roundRectPath(cr, cx - w / 2, top, w, h, r * 0.08);
  fillShadedInk(cr, hex(0xc08a4e), top, top + h);
  // Wicker weave and a rim the passenger leans on.
  cairo_save(cr);
  roundRectPath(cr, cx - w / 2, top, w, h, r * 0.08);
  cairo_clip(cr);
  for (int i = 1; i < 5; ++i) {
    cairo_move_to(cr, cx - w / 2 + w * i / 5, top);
    cairo_line_to(cr, cx - w / 2 + w * i / 5, top + h);
  }
  strokeInk(cr, kLine * 0.5, darker(hex(0xc08a4e), 0.35));
  cairo_restore(cr);
  roundRectPath(cr, cx - w / 2 - r * 0.04, top - r * 0.03, w + r * 0.08, r * 0.1, r * 0.05);
  fillInk(cr, hex(0x9a6338), kLine * 0.8);
}

void balloon(cairo_t* cr, double cx, double cy, double r, Rgb a, Rgb b, bool withBasket) {
  // Ropes before the envelope, which then covers their upper ends.
  cairo_move_to(cr, cx - r * 0.55, cy + r * 0.8);
  cairo_line_to(cr, cx - r * 0.36, cy + r * 1.62);
  cairo_move_to(cr, cx + r * 0.55, cy + r * 0.8);
  cairo_line_to(cr, cx + r * 0.36, cy + r * 1.62);
  strokeInk(cr, kLine * 0.8);
  if (withBasket) balloonBasket(cr, cx, cy, r);
  cairo_save(cr);
  ellipsePath(cr, cx, cy, r, r * 0.98);
  // The clip shapes both the paint, which would otherwise cover the whole picture, and the
  // stripes. The ellipse is built again after the restore so its ink keeps the full width.
  cairo_clip(cr);
  setColour(cr, a);
  cairo_paint(cr);
  setColour(cr, b);
  for (int i = -2; i <= 2; i += 2) {
    cairo_new_path(cr);
    // Three stripes at -0.72 r, 0 and 0.72 r. They are a little taller than the balloon, so the
    // clip ends them at its rim.
    ellipsePath(cr, cx + i * r * 0.36, cy, r * 0.18, r * 1.05);
    cairo_fill(cr);
  }
  glow(cr, cx - r * 0.35, cy - r * 0.4, r * 0.6, kWhite, 0.35);
  cairo_restore(cr);
  ellipsePath(cr, cx, cy, r, r * 0.98);
  strokeInk(cr, kLine);
}

EggLook eggLook(int index) {
  static const EggLook looks[] = {
      {hex(0xff8fb1), hex(0xffffff), hex(0xffe14a), 0},
      {hex(0x7fc8ff), hex(0xffe14a), hex(0xffffff), 1},
      {hex(0xb48cff), hex(0xffffff), hex(0xff8fb1), 2},
      {hex(0x7ee07a), hex(0xfff176), hex(0xffffff), 3},
      {hex(0xffd23a), hex(0xff6f61), hex(0x7fc8ff), 4},
      {hex(0xff7a5c), hex(0xfff3c4), hex(0x7ee07a), 1},
      {hex(0x5ad1c8), hex(0xffffff), hex(0xff8fb1), 0},
      {hex(0xff9ee0), hex(0x8fd3ff), hex(0xffffff), 2},
  };
  // The index wraps round the eight looks: 9 gives look 1. A negative one also lands in the table,
  // because the unsigned conversion wraps at a multiple of 8; -1 gives look 7.
  return looks[static_cast<size_t>(index) % (sizeof looks / sizeof looks[0])];
}

// Draws an egg of height h and width 0.72 h round its centre, turned clockwise by `angle` in
// radians. Base and pattern are painted inside a clip of the outline; the shine and the ink follow
// once the clip is gone, so the line is not halved.
void egg(cairo_t* cr, double cx, double cy, double h, const EggLook& look, double angle) {
  const double w = h * 0.72;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  eggPath(cr, 0, 0, w, h);
  cairo_save(cr);
  // Keeps the path, which the base fill then uses. The patterns may draw from -w to w without
  // caring about the egg's edge.
  cairo_clip_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(-w * 0.2, -h * 0.25, h * 0.05, 0, 0, h * 0.6);
  Rgb hi = lighter(look.base, 0.45), lo = darker(look.base, 0.1);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Pattern lines scale with the egg but stay at least 0.8 wide, so they remain visible on small
  // ones.
  const double lw = std::max(0.8, h * 0.035);
  switch (look.pattern) {
    case 0: {  // zigzag band between two lines
      cairo_rectangle(cr, -w, -h * 0.05, 2 * w, h * 0.18);
      setColour(cr, look.band);
      cairo_fill(cr);
      cairo_new_path(cr);
      for (int i = 0; i <= 8; ++i) {
        double x = -w / 2 + w * i / 8;
        // Nine points that swing between 0.1 h and -0.02 h, four zigzags that stay within the band
        // from -0.05 h to 0.13 h.
        cairo_line_to(cr, x, (i % 2) ? -h * 0.02 : h * 0.1);
      }
      setColour(cr, look.dots);
      cairo_set_line_width(cr, lw * 1.2);
      cairo_stroke(cr);
      // Two rows of dots, one above and one below the band, in the colour still set from the
      // zigzag.
      for (double y : {-h * 0.25, h * 0.3}) {
        for (int i = -2; i <= 2; ++i) {
          cairo_arc(cr, i * w * 0.2, y, h * 0.035, 0, 2 * kPi);
          cairo_fill(cr);
        }
      }
      break;
    }
    case 1:  // stripes
      for (int i = -2; i <= 2; ++i) {
        cairo_rectangle(cr, -w, i * h * 0.18 - h * 0.04, 2 * w, h * 0.08);
        // For negative odd i the remainder is -1, which counts as true as well, so the colours
        // alternate evenly on both sides of the middle.
        setColour(cr, i % 2 ? look.dots : look.band);
        cairo_fill(cr);
      }
      break;
    case 2:  // dots
      for (int j = -2; j <= 2; ++j) {
        for (int i = -2; i <= 2; ++i) {
          // Odd rows shift by half the dot distance of 0.24 w, which staggers the dots.
          double x = i * w * 0.24 + (j % 2 ? w * 0.12 : 0), y = j * h * 0.17;
          cairo_arc(cr, x, y, h * 0.05, 0, 2 * kPi);
          setColour(cr, (i + j) % 2 ? look.band : look.dots);
          cairo_fill(cr);
        }
      }
      break;
    case 3:  // waves
      for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        for (int i = 0; i <= 24; ++i) {
          double x = -w / 2 + w * i / 24;
          // The sine repeats after 6 steps, so 24 steps make four waves across the egg's width.
          cairo_line_to(cr, x, k * h * 0.22 + std::sin(i * kPi / 3) * h * 0.04);
        }
        setColour(cr, k ? look.band : look.dots);
        cairo_set_line_width(cr, lw * 2);
        cairo_stroke(cr);
      }
      break;
    // Also takes any pattern number outside 0 to 3, so an unknown one still gives a decorated egg.
    default:  // hearts and a band
      cairo_rectangle(cr, -w, h * 0.12, 2 * w, h * 0.1);
      setColour(cr, look.band);
      cairo_fill(cr);
      for (int i = -1; i <= 1; ++i) {
        double x = i * w * 0.3, y = -h * 0.12, s = h * 0.07;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + s);
        cairo_curve_to(cr, x - s * 2, y - s * 0.3, x - s * 0.6, y - s * 1.8, x, y - s * 0.5);
        cairo_curve_to(cr, x + s * 0.6, y - s * 1.8, x + s * 2, y - s * 0.3, x, y + s);
        setColour(cr, look.dots);
        cairo_fill(cr);
      }
      break;
  }
  cairo_restore(cr);
  // Shine.
  ellipsePath(cr, -w * 0.2, -h * 0.28, w * 0.09, h * 0.12);
  setColour(cr, kWhite, 0.55);
  cairo_fill(cr);
  // The outline is rebuilt and inked last, over the edge where the clipped pattern ends.
  eggPath(cr, 0, 0, w, h);
  strokeInk(cr, std::max(1.0, h * 0.045));
  cairo_restore(cr);
}

// Fits the basket into the box x, y, w, h. The rim sits lower when a handle needs room above it:
// for h = 100 it is at 56 with a handle and at 12 without, and the body reaches 98.5 in both
// cases. Parts are layered from back to front: handle, opening with grass, woven wall, rim band,
// bow.
void basket(cairo_t* cr, double x, double y, double w, double h, Rgb wicker, Rgb bow, bool handle) {
  const double line = std::max(kLine, w * 0.025);
  const double cx = x + w / 2;
  const double rimY = y + h * (handle ? 0.56 : 0.12);
  const double bottom = y + h * 0.985;
  const double bodyH = bottom - rimY;
  const double rx = w * 0.47;
  if (handle) {
    const double hry = rimY - (y + h * 0.04);
    cairo_save(cr);
    cairo_translate(cr, cx, rimY);
    // Turns a unit half circle into the arch, whose middle line peaks at 0.04 h below the box's
    // top. The restore comes before the strokes, or the pen would be stretched as well.
    cairo_scale(cr, rx * 0.86, hry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_set_line_width(cr, w * 0.08 + line * 2);
    setColour(cr, kInk);
    // The same path is stroked three times, in ink, in wicker and in light dashes, so it is
    // preserved until the last one.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w * 0.08);
    setColour(cr, wicker);
    cairo_stroke_preserve(cr);
    // Twisted look of the handle.
    double dashes[] = {w * 0.05, w * 0.05};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, w * 0.04);
    setColour(cr, lighter(wicker, 0.3));
    cairo_stroke(cr);
    // Dashes are context state and nothing here restores them; without this reset the outlines
    // that follow would be dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  // The opening: dark inside with a lining of grass.
  ellipsePath(cr, cx, rimY, rx, bodyH * 0.12);
  fillInk(cr, darker(wicker, 0.5), line);
  cairo_save(cr);
  // Built again as a clip, so the blades do not stand out over the rim.
  ellipsePath(cr, cx, rimY, rx, bodyH * 0.12);
  cairo_clip(cr);
  grassTufts(cr, cx - rx, cx + rx, rimY + bodyH * 0.1, bodyH * 0.16, hex(0x7ed957), 11);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - rx, rimY);
  cairo_curve_to(cr, cx - rx * 0.98, bottom - bodyH * 0.15, cx - rx * 0.6, bottom, cx, bottom);
  cairo_curve_to(cr, cx + rx * 0.6, bottom, cx + rx * 0.98, bottom - bodyH * 0.15, cx + rx, rimY);
  // The wall's top edge sags in the middle by about 0.15 of the body height, which leaves the
  // opening visible behind it. The rim band further down follows the same curve and has to change
  // with it.
  cairo_curve_to(cr, cx + rx * 0.6, rimY + bodyH * 0.2, cx - rx * 0.6, rimY + bodyH * 0.2, cx - rx,
                 rimY);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  setColour(cr, wicker);
  cairo_fill(cr);
  // Weave: rows of rounded bricks.
  const double row = bodyH * 0.15, brick = w * 0.13;
  for (int j = 0; j < 8; ++j) {
    double ry = rimY + bodyH * 0.02 + j * row;
    // Eight rows of eleven bricks cover more than the wall, and the clip trims them. Odd rows
    // shift by half a brick, as in masonry.
    for (int i = -5; i <= 5; ++i) {
      double bx = cx + i * brick + (j % 2 ? brick / 2 : 0);
      roundRectPath(cr, bx - brick * 0.46, ry, brick * 0.92, row * 0.8, row * 0.4);
      setColour(cr, (i + j) % 2 ? lighter(wicker, 0.18) : darker(wicker, 0.05));
      cairo_fill_preserve(cr);
      setColour(cr, darker(wicker, 0.35));
      cairo_set_line_width(cr, line * 0.4);
      cairo_stroke(cr);
    }
  }
  cairo_pattern_t* shade = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.18);
  cairo_pattern_add_color_stop_rgba(shade, 0.4, 1, 1, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.22);
  cairo_set_source(cr, shade);
  // Paints through the clip, so the shading from left to right stays on the wall: dark at both
  // sides with a faint light in between.
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  strokeInk(cr, line);
  // Rim band and bow.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - rx, rimY);
  cairo_curve_to(cr, cx - rx * 0.6, rimY + bodyH * 0.2, cx + rx * 0.6, rimY + bodyH * 0.2, cx + rx,
                 rimY);
  strokeOutlined(cr, bodyH * 0.09, bow, line);
  double bx = cx + rx * 0.55, by = rimY + bodyH * 0.12, bs = w * 0.09;
  cairo_new_path(cr);
  cairo_move_to(cr, bx, by);
  // Both loops start and end at the knot's centre. The tails follow, and the knot is drawn last to
  // cover where they all meet.
  cairo_curve_to(cr, bx - bs * 1.5, by - bs * 1.2, bx - bs * 1.7, by + bs * 1.1, bx, by);
  cairo_curve_to(cr, bx + bs * 1.5, by - bs * 1.2, bx + bs * 1.7, by + bs * 1.1, bx, by);
  fillInk(cr, bow, line * 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, bx, by);
  cairo_line_to(cr, bx - bs * 0.6, by + bs * 1.6);
  cairo_move_to(cr, bx, by);
  cairo_line_to(cr, bx + bs * 0.7, by + bs * 1.5);
  strokeOutlined(cr, bs * 0.45, bow, line);
  cairo_arc(cr, bx, by, bs * 0.32, 0, 2 * kPi);
  fillInk(cr, darker(bow, 0.1), line * 0.8);
}

// Bunny parts, in the 225 x 300 box.
void bunnyBody(cairo_t* cr, const BunnyLook& look) {
  // Right arm (the viewer's right) holding an egg; it stays still.
  capsulePath(cr, 150, 178, 182, 200, 11);
  // The body drawn later hides the shoulder end of this arm, so only the part that reaches out
  // remains visible.
  fillInk(cr, look.fur);
  egg(cr, 190, 196, 34, EggLook{look.eggBase, hex(0xffffff), hex(0xffe14a), 0}, 0.25);
  // Feet.
  ellipsePath(cr, 88, 266, 30, 16);
  fillInk(cr, look.fur);
  ellipsePath(cr, 150, 266, 30, 16);
  fillInk(cr, look.fur);
  for (double fx : {80.0, 142.0}) {
    ellipsePath(cr, fx + 10, 268, 11, 7);
    fillInk(cr, look.inner, kLine * 0.6);
  }
  // Body.
  ellipsePath(cr, 118, 205, 56, 64);
  // The feet are already there, so the body's lower edge overlaps them.
  fillShadedInk(cr, look.fur, 140, 270);
  ellipsePath(cr, 118, 218, 34, 42);
  // A line of 0 leaves the belly patch without ink, as a marking and not a part of its own.
  fillInk(cr, look.belly, 0);
  // Ears.
  for (int side = -1; side <= 1; side += 2) {
    double ex = 115 + side * 24, tilt = side * 0.18;
    cairo_save(cr);
    cairo_translate(cr, ex, 67);
    // Positive angles turn clockwise, so the sign of `side` leans both ears outwards. Each ear
    // reaches 34 units below its pivot, and the head, drawn next, covers that end.
    cairo_rotate(cr, tilt);
    ellipsePath(cr, 0, -10, 17, 44);
    fillShadedInk(cr, look.fur, -55, 35);
    ellipsePath(cr, 0, -6, 9, 33);
    fillInk(cr, look.inner, 0);
    cairo_restore(cr);
  }
  // Head.
  ellipsePath(cr, 115, 114, 56, 47);
  fillShadedInk(cr, look.fur, 67, 161);
  // Cheeks, nose and mouth; the eyes are parts of their own.
  setColour(cr, look.inner, 0.7);
  ellipsePath(cr, 80, 128, 10, 6);
  ellipsePath(cr, 150, 128, 10, 6);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 108, 122);
  cairo_curve_to(cr, 108, 118, 122, 118, 122, 122);
  cairo_curve_to(cr, 122, 126, 117, 129, 115, 129);
  cairo_curve_to(cr, 113, 129, 108, 126, 108, 122);
  fillInk(cr, hex(0xff7aa2), kLine * 0.8);
  cairo_new_path(cr);
  cairo_move_to(cr, 115, 129);
  cairo_line_to(cr, 115, 134);
  cairo_move_to(cr, 104, 133);
  cairo_curve_to(cr, 107, 139, 113, 139, 115, 134);
  cairo_curve_to(cr, 117, 139, 123, 139, 126, 133);
  strokeInk(cr, kLine * 0.9);
  // Whiskers.
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 2; ++k) {
      // Two whiskers on each cheek, the upper rising by 3 and the lower falling by 1, so they
      // spread outwards. All four go into one stroke.
      cairo_move_to(cr, 115 + side * 20, 128 + k * 5);
      cairo_line_to(cr, 115 + side * 38, 125 + k * 9);
    }
  }
  strokeInk(cr, 1.2, darker(look.fur, 0.45));
}

// Uses the bunny's box coordinates and belongs on top of bunnyBody, which leaves the eyes out, so
// a blink needs only this part drawn anew.
void bunnyEyes(cairo_t* cr, bool open) {
  for (double ex : {95.0, 135.0}) {
    if (open) {
      ellipsePath(cr, ex, 109, 6.2, 6.2);
      setColour(cr, hex(0x2b1d16));
      cairo_fill(cr);
      setColour(cr, kWhite);
      cairo_arc(cr, ex - 2, 107, 2.2, 0, 2 * kPi);
      cairo_fill(cr);
    } else {
      cairo_new_path(cr);
      // Going backwards from 0.85 to 0.15 pi passes through the bottom, so the closed lid is a
      // shallow curve that hangs down to y = 111, around the height of the open eye.
      cairo_arc_negative(cr, ex, 104, 7, 0.85 * kPi, 0.15 * kPi);
      strokeInk(cr, 2.6, hex(0x2b1d16));
    }
  }
}

// Only the paw moves; the shoulder stays at (78, 170). From frame 1 to 4 the paw rises from y =
// 187 to 130. Frames count from 1, and others are clamped: 0 draws frame 1 and 9 draws frame 4.
void bunnyArm(cairo_t* cr, const BunnyLook& look, int frame) {
  static const double paws[4][2] = {{32, 187}, {30, 175}, {29, 153}, {38, 130}};
  const auto& p = paws[std::clamp(frame, 1, 4) - 1];
  capsulePath(cr, 78, 170, p[0], p[1], 10);
  fillInk(cr, look.fur);
  cairo_arc(cr, p[0], p[1], 5, 0, 2 * kPi);
  setColour(cr, look.inner, 0.8);
  cairo_fill(cr);
}

namespace {
// Saves the state and maps a character's source box, scaled, onto a centre point.
void enterBox(cairo_t* cr, double cx, double cy, double sx, double sy, double boxW, double boxH) {
  // The caller must match this save with cairo_restore. Transforms apply to points in reverse
  // order: the box's middle goes to the origin, is scaled, then moved to the centre. With a 225 x
  // 300 box at (100, 80) and scale 0.5, the corner (0, 0) lands on (43.75, 5). A negative sx
  // mirrors the figure in place.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, sx, sy);
  cairo_translate(cr, -boxW / 2, -boxH / 2);
}
}  // namespace

void bunny(cairo_t* cr, double cx, double cy, double scale, const BunnyLook& look, int armFrame,
           bool eyesOpen) {
  enterBox(cr, cx, cy, scale, scale, 225, 300);
  // The arm goes behind the body, which hides its shoulder, and the eyes go on the finished head.
  bunnyArm(cr, look, armFrame);
  bunnyBody(cr, look);
  bunnyEyes(cr, eyesOpen);
  cairo_restore(cr);
}

namespace {

// Shared by the chicks. An open eye and its glint scale with r, while a closed lid keeps a line of
// 2.6. The lid hangs down like the bunny's.
void chickEye(cairo_t* cr, double x, double y, double r, bool open) {
  if (open) {
    ellipsePath(cr, x, y, r * 0.85, r);
    setColour(cr, hex(0x2b1d16));
    cairo_fill(cr);
    setColour(cr, kWhite);
    cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.35, 0, 2 * kPi);
    cairo_fill(cr);
  } else {
    cairo_new_path(cr);
    cairo_arc_negative(cr, x, y - r * 0.4, r * 1.05, 0.85 * kPi, 0.15 * kPi);
    strokeInk(cr, 2.6, hex(0x2b1d16));
  }
}

// A round body ringed with soft scallops, one per tuft. Each scallop is a cubic curve bulging a
// little past the ellipse, so the outline stays smooth at every resolution.
void fluffPath(cairo_t* cr, double cx, double cy, double rx, double ry, int tufts) {
  // With 9 tufts a step is 40 degrees. Each scallop starts and ends on the ellipse, with its
  // control points a third and two thirds of the way along and 1.075 times as far out. tufts must
  // be at least 1.
  const double step = 2 * kPi / tufts, bulge = 1.075;
  auto at = [&](double a, double k) {
    return std::pair{cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k};
  };
  cairo_new_path(cr);
  // Start at the top so the joins between scallops fall evenly around the chick.
  const double a0 = -kPi / 2;
  auto [sx, sy] = at(a0, 1);
  cairo_move_to(cr, sx, sy);
  for (int i = 0; i < tufts; ++i) {
    double a = a0 + i * step;
    auto [x1, y1] = at(a + step / 3, bulge);
    auto [x2, y2] = at(a + step * 2 / 3, bulge);
    auto [x3, y3] = at(a + step, 1);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
  }
  cairo_close_path(cr);
}

// y is the foot of the feathers and s their scale. The callers draw it before the head or body,
// whose own fill and ink then finish the join.
void tuft(cairo_t* cr, double x, double y, double s, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.5, y);
  cairo_curve_to(cr, x - s * 0.8, y - s * 0.8, x - s * 0.2, y - s * 1.2, x - s * 0.1, y - s * 0.6);
  cairo_curve_to(cr, x, y - s * 1.3, x + s * 0.7, y - s * 1.2, x + s * 0.3, y - s * 0.5);
  cairo_curve_to(cr, x + s * 0.8, y - s * 0.8, x + s * 0.9, y - s * 0.3, x + s * 0.5, y);
  cairo_close_path(cr);
  fillInk(cr, colour);
}

void leg(cairo_t* cr, double hipX, double hipY, double footX, double footY, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, hipX, hipY);
  cairo_line_to(cr, footX, footY);
  strokeOutlined(cr, 7, colour);
  // Three toes.
  for (int t = -1; t <= 1; ++t) {
    cairo_new_path(cr);
    cairo_move_to(cr, footX, footY);
    // The middle toe reaches 6 below the foot and the outer ones 4, which gives a slightly curved
    // foot.
    cairo_line_to(cr, footX + t * 10, footY + 6 - std::abs(t) * 2);
    strokeOutlined(cr, 5, colour);
  }
}

// Walking legs of chick 1 and chick 2: frames 1 to 4 in their boxes (x, y, w, h) of the sheets.
void walkingLegs(cairo_t* cr, const ChickLook& look, int frame) {
  // Hip and foot x for the left and right leg, then the two foot heights. The hips' height is
  // fixed at 240, so the body can stay still while the legs change.
  struct Pose {
    double lhx, lfx, rhx, rfx, lfy, rfy;
  };
  static const Pose poses[4] = {
      {100, 86, 124, 141, 264, 264},  // standing
      {102, 91, 124, 137, 265, 262},
      {100, 83, 124, 135, 261, 263},
      {98, 70, 122, 132, 261, 261},  // wide stride
  };
  const Pose& p = poses[std::clamp(frame, 1, 4) - 1];
  leg(cr, p.lhx, 240, p.lfx, p.lfy, look.legs);
  leg(cr, p.rhx, 240, p.rfx, p.rfy, look.legs);
}

}  // namespace

void chick1Body(cairo_t* cr, const ChickLook& look) {
  fluffPath(cr, 106, 182, 76, 60, 9);
  fillShadedInk(cr, look.body, 122, 242);
  ellipsePath(cr, 110, 196, 44, 34);
  fillInk(cr, lighter(look.body, 0.45), 0);
  // Wings.
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, 106 + side * 60, 186);
    // Turns the right wing anticlockwise and the left one clockwise, so their lower ends point
    // away from the body.
    cairo_rotate(cr, side * -0.5);
    ellipsePath(cr, 0, 0, 14, 26);
    cairo_restore(cr);
    fillInk(cr, darker(look.body, 0.06));
  }
}

void chick1Head(cairo_t* cr, const ChickLook& look, int frame) {
  struct Pose {
    double x, y, tilt;
    bool open;
  };
  // The head sinks and tilts through frames 1 to 3, with the eyes shut at the lowest, and frame 4
  // is nearly upright again with a slight tilt the other way.
  static const Pose poses[4] = {{133, 101, 0.0, true},
                                {135, 106, 0.05, true},
                                {137, 112, 0.1, false},
                                {132, 102, -0.03, true}};
  const Pose& p = poses[std::clamp(frame, 1, 4) - 1];
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_rotate(cr, p.tilt);
  // The whole head is laid out round its own centre, so tuft, cheeks, eyes and beak move and tilt
  // together. The tuft comes first, as its foot lies inside the head's outline.
  tuft(cr, 0, -49, 12, look.body);
  fluffPath(cr, 0, 0, 56, 54, 8);
  fillShadedInk(cr, look.body, -54, 54);
  setColour(cr, hex(0xff8a80), 0.55);
  ellipsePath(cr, -36, 16, 10, 6);
  ellipsePath(cr, 36, 16, 10, 6);
  cairo_fill(cr);
  chickEye(cr, -19, -6, 8, p.open);
  chickEye(cr, 19, -6, 8, p.open);
  cairo_new_path(cr);
  cairo_move_to(cr, -12, 8);
  cairo_line_to(cr, 12, 8);
  cairo_line_to(cr, 0, 24);
  cairo_close_path(cr);
  fillInk(cr, look.beak);
  cairo_restore(cr);
}

void chick1Legs(cairo_t* cr, const ChickLook& look, int frame) { walkingLegs(cr, look, frame); }

void chick2Body(cairo_t* cr, const ChickLook& look) {
  // A perky tail behind the body, tucked under its outline so only the tip shows.
  cairo_new_path(cr);
  cairo_move_to(cr, 160, 140);
  cairo_curve_to(cr, 175, 128, 185, 118, 193, 106);
  cairo_curve_to(cr, 194, 124, 191, 146, 182, 166);
  cairo_close_path(cr);
  fillInk(cr, look.body);
  // This chick is seen from the side and looks left. After the tail come the body, the tuft, the
  // head over both, and the folded wing; eye and beak are separate parts.
  fluffPath(cr, 130, 180, 68, 58, 9);
  fillShadedInk(cr, look.body, 122, 238);
  tuft(cr, 80, 66, 13, look.body);
  fluffPath(cr, 78, 108, 44, 42, 7);
  fillShadedInk(cr, look.body, 66, 150);
  ellipsePath(cr, 138, 186, 30, 20);
  fillInk(cr, darker(look.body, 0.06));
  setColour(cr, hex(0xff8a80), 0.55);
  ellipsePath(cr, 72, 128, 9, 5);
  cairo_fill(cr);
}

void chick2Eye(cairo_t* cr, bool open) { chickEye(cr, 60.5, 112, 7, open); }

void chick2Beak(cairo_t* cr, const ChickLook& look, int frame) {
  // The beak opens wide (1), half (2, 3) or is shut (4).
  static const double gape[4] = {11, 6, 8, 0};
  // g spreads the two tips: for frame 1 they lie at y = 112.7 and 126.8, for frame 4 at 116 and
  // 118, where the halves nearly meet. The base at the head hardly moves.
  double g = gape[std::clamp(frame, 1, 4) - 1];
  cairo_new_path(cr);
  cairo_move_to(cr, 35, 110);
  cairo_line_to(cr, 17, 116 - g * 0.3);
  cairo_line_to(cr, 35, 119);
  cairo_close_path(cr);
  fillInk(cr, look.beak);
  cairo_new_path(cr);
  cairo_move_to(cr, 35, 118);
  cairo_line_to(cr, 19, 118 + g * 0.8);
  cairo_line_to(cr, 34, 121 + g * 0.4);
  cairo_close_path(cr);
  fillInk(cr, darker(look.beak, 0.08));
}

void chick2Legs(cairo_t* cr, const ChickLook& look, int frame) { walkingLegs(cr, look, frame); }

void chick3Body(cairo_t* cr, const ChickLook& look) {
  // The chick, then the lower shell in front of it.
  tuft(cr, 112, 42, 13, look.body);
  fluffPath(cr, 112, 112, 60, 68, 9);
  fillShadedInk(cr, look.body, 44, 180);
  setColour(cr, hex(0xff8a80), 0.55);
  ellipsePath(cr, 80, 112, 9, 5);
  ellipsePath(cr, 144, 112, 9, 5);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 102, 106);
  cairo_line_to(cr, 122, 106);
  cairo_line_to(cr, 112, 120);
  cairo_close_path(cr);
  fillInk(cr, look.beak);
  cairo_new_path(cr);
  cairo_move_to(cr, 37, 150);
  const int teeth = 8;
  // Seventeen points 9.375 apart form the broken edge, rising to 138 at the odd ones and dropping
  // to 156 at the even ones.
  for (int i = 0; i <= teeth * 2; ++i) {
    double x = 37 + (187 - 37) * i / double(teeth * 2);
    cairo_line_to(cr, x, (i % 2) ? 138 : 156);
  }
  cairo_curve_to(cr, 190, 210, 160, 250, 112, 250);
  cairo_curve_to(cr, 64, 250, 34, 210, 37, 150);
  cairo_close_path(cr);
  fillShadedInk(cr, hex(0xfdf6ea), 138, 250);
  setColour(cr, hex(0x8fd3ff));
  for (double x : {70.0, 112.0, 154.0}) {
    cairo_arc(cr, x, 196, 9, 0, 2 * kPi);
    cairo_fill(cr);
  }
  setColour(cr, hex(0xffa6c9));
  for (double x : {91.0, 133.0}) {
    cairo_arc(cr, x, 222, 7, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

// Separate from chick3Body, which draws cheeks and beak but no eyes, and must come after it.
void chick3Eyes(cairo_t* cr, bool open) {
  chickEye(cr, 92, 97, 6, open);
  chickEye(cr, 132, 97, 6, open);
}

void chick3Top(cairo_t* cr) {
  cairo_new_path(cr);
  const int teeth = 8;
  cairo_move_to(cr, 37, 150);
  cairo_curve_to(cr, 34, 60, 70, 14, 112, 14);
  cairo_curve_to(cr, 154, 14, 190, 60, 187, 150);
  // Walks the edge from right to left, because the dome's curve ends at (187, 150). The x
  // positions equal those in chick3Body, so the teeth of both shells line up; the odd ones hang to
  // 168 and overlap the lower shell's.
  for (int i = teeth * 2; i >= 0; --i) {
    double x = 37 + (187 - 37) * i / double(teeth * 2);
    cairo_line_to(cr, x, (i % 2) ? 168 : 150);
  }
  cairo_close_path(cr);
  fillShadedInk(cr, hex(0xfdf6ea), 14, 170);
  setColour(cr, hex(0xffa6c9));
  for (auto [x, y] :
       {std::pair{80.0, 70.0}, {144.0, 70.0}, {112.0, 48.0}, {60.0, 122.0}, {164.0, 122.0}}) {
    cairo_arc(cr, x, y, 8, 0, 2 * kPi);
    cairo_fill(cr);
  }
  setColour(cr, hex(0x8fd3ff));
  for (auto [x, y] : {std::pair{112.0, 100.0}, {84.0, 132.0}, {140.0, 132.0}}) {
    cairo_arc(cr, x, y, 9, 0, 2 * kPi);
    cairo_fill(cr);
  }
  ellipsePath(cr, 76, 44, 8, 14);
  setColour(cr, kWhite, 0.8);
  cairo_fill(cr);
}

void chick3Wings(cairo_t* cr, const ChickLook& look, int frame) {
  // Per frame: sideways sway of the chick, height of the shoulders and lift of the wings.
  struct Pose {
    double dx, y, lift;
  };
  static const Pose poses[4] = {{-3, 146, 0.05}, {-7, 150, 0.5}, {1, 148, 0.6}, {-5, 148, 0.35}};
  const Pose& p = poses[std::clamp(frame, 1, 4) - 1];
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    // dx sways the wings only; chick3Body takes no frame and stays where it is.
    cairo_translate(cr, 112 + p.dx + side * 40, p.y);
    cairo_rotate(cr, side * -p.lift);
    // The wing starts 4 units inside the shoulder and ends 36 outside it, so the turn lifts its
    // outer end: by about 17 units at a lift of 0.5.
    ellipsePath(cr, side * 16, 0, 20, 10);
    cairo_restore(cr);
    fillInk(cr, darker(look.body, 0.05));
  }
}

// A standing chick from the front. Legs go first so the body covers the hips, and the head goes
// last.
void chick(cairo_t* cr, double cx, double cy, double scale, const ChickLook& look) {
  enterBox(cr, cx, cy, scale, scale, 225, 300);
  chick1Legs(cr, look, 1);
  chick1Body(cr, look);
  chick1Head(cr, look, 4);
  cairo_restore(cr);
}

void chickSide(cairo_t* cr, double cx, double cy, double scale, const ChickLook& look,
               bool faceLeft) {
  // chick2's parts look left, so the other direction uses a negative x scale, which mirrors them
  // about the box's middle and leaves cx where it was.
  enterBox(cr, cx, cy, faceLeft ? scale : -scale, scale, 225, 300);
  chick2Legs(cr, look, 1);
  chick2Body(cr, look);
  chick2Eye(cr, true);
  chick2Beak(cr, look, 2);
  cairo_restore(cr);
}

void hatchingChick(cairo_t* cr, double cx, double cy, double scale, const ChickLook& look) {
  // This box is 265 high, not 300, so cy refers to a different middle than in chick(). The wings
  // come before the body, which hides their roots, and the upper shell is left out.
  enterBox(cr, cx, cy, scale, scale, 225, 265);
  chick3Wings(cr, look, 2);
  chick3Body(cr, look);
  chick3Eyes(cr, true);
  cairo_restore(cr);
}

}  // namespace assetgen

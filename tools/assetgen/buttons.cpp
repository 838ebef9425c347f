// Round candy buttons with white symbols, as the scenes' controls.
#include <cmath>

#include "kit.h"
#include "registry.h"
#include "text.h"

namespace assetgen {
namespace {
constexpr double kPi = 3.14159265358979323846;

// A glossy round button filling the box, with room for its ink ring.
void roundButton(cairo_t* cr, double w, double h, Rgb colour) {
  // Half the smaller side less 2.5, so a 63 x 64 button gets a radius of 29. The margin holds the
  // ink ring and the darker disc, which is set 1.2 lower so that its edge shows beneath the
  // button.
  const double r = std::min(w, h) / 2 - 2.5, cx = w / 2, cy = h / 2;
  cairo_arc(cr, cx, cy + 1.2, r, 0, 2 * kPi);
  setColour(cr, darker(colour, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  // The light spot lies up and to the left, and the outer circle is the button itself, so the
  // plain colour is reached just at the rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
  Rgb hi = lighter(colour, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, colour.r, colour.g, colour.b);
  cairo_set_source(cr, p);
  // The fill keeps the circle, since the ink ring is stroked along the same path. Destroying the
  // pattern then drops only this function's reference; the context holds its own.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  strokeInk(cr, 2.4);
  ellipsePath(cr, cx - r * 0.15, cy - r * 0.55, r * 0.5, r * 0.2);
  setColour(cr, kWhite, 0.35);
  cairo_fill(cr);
}

// A fat arrow pointing left, centred on (cx, cy), `len` long.
void leftArrow(cairo_t* cr, double cx, double cy, double len, Rgb fill, double line) {
  // Both follow from the length: at 34 the head is 17 long and the shaft 8.84 thick. The outline
  // starts at the tip and comes back to it, so one path carries fill and ink with no seam between
  // head and shaft.
  double head = len * 0.5, shaft = len * 0.26;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - len / 2, cy);
  cairo_line_to(cr, cx - len / 2 + head, cy - head * 0.85);
  cairo_line_to(cr, cx - len / 2 + head, cy - shaft / 2);
  cairo_line_to(cr, cx + len / 2, cy - shaft / 2);
  cairo_line_to(cr, cx + len / 2, cy + shaft / 2);
  cairo_line_to(cr, cx - len / 2 + head, cy + shaft / 2);
  cairo_line_to(cr, cx - len / 2 + head, cy + head * 0.85);
  cairo_close_path(cr);
  fillInk(cr, fill, line);
}

void backButton(cairo_t* cr) {
  roundButton(cr, 63, 64, hex(0x36b24a));
  leftArrow(cr, 31, 32, 34, kWhite, 2.2);
}

void randomizeButton(cairo_t* cr) {
  roundButton(cr, 36, 33, hex(0xff9f1c));
  // Two chasing arrows: deal again.
  const double cx = 18, cy = 16.5, r = 8.5;
  // The second arrow is the first turned by half a circle. Each arc stops 0.7 radians short of the
  // next one, about 6 units at this radius, which leaves room for a head reaching 4.5 ahead.
  for (int k = 0; k < 2; ++k) {
    double a0 = k * kPi + 0.35, a1 = a0 + kPi - 0.7;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    strokeOutlined(cr, 3.2, kWhite, 1.2);
    // The head sits on the arc's end: its tip lies along the tangent, a quarter turn on from the
    // radius, and its base runs 4 units either way along the radius. Drawn after the arc, it
    // covers the blunt end.
    double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
    double t = a1 + kPi / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, ex + std::cos(t) * 4.5, ey + std::sin(t) * 4.5);
    cairo_line_to(cr, ex + std::cos(a1) * 4, ey + std::sin(a1) * 4);
    cairo_line_to(cr, ex - std::cos(a1) * 4, ey - std::sin(a1) * 4);
    cairo_close_path(cr);
    fillInk(cr, kWhite, 1.2);
  }
}

void sirenButton(cairo_t* cr) {
  roundButton(cr, 63, 64, hex(0x3d7bff));
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 42);
  cairo_line_to(cr, 20, 30);
  cairo_curve_to(cr, 20, 18, 43, 18, 43, 30);
  cairo_line_to(cr, 43, 42);
  cairo_close_path(cr);
  fillInk(cr, hex(0xff3b30));
  // The base starts at y 41, one unit above the dome's foot at 42, and is painted later so that it
  // hides the join.
  roundRectPath(cr, 16, 41, 31, 7, 2);
  fillInk(cr, kWhite);
  ellipsePath(cr, 27, 29, 4, 6);
  setColour(cr, kWhite, 0.7);
  cairo_fill(cr);
}

void hornButton(cairo_t* cr) {
  roundButton(cr, 63, 64, hex(0xffc21c));
  cairo_new_path(cr);
  cairo_move_to(cr, 15, 28);
  cairo_line_to(cr, 30, 28);
  cairo_line_to(cr, 46, 18);
  cairo_line_to(cr, 46, 46);
  cairo_line_to(cr, 30, 36);
  cairo_line_to(cr, 15, 36);
  cairo_close_path(cr);
  fillInk(cr, kWhite);
  cairo_arc(cr, 15, 32, 4, 0, 2 * kPi);
  fillInk(cr, hex(0xff5a5a));
}

void cancelButton(cairo_t* cr) {
  roundButton(cr, 37, 37, hex(0xf2433a));
  cairo_new_path(cr);
  // Both bars go into one path and are stroked together. They run between 12 and 25, so they cross
  // at 18.5, the middle of the 37 x 37 image.
  cairo_move_to(cr, 12, 12);
  cairo_line_to(cr, 25, 25);
  cairo_move_to(cr, 25, 12);
  cairo_line_to(cr, 12, 25);
  strokeOutlined(cr, 5, kWhite, 1.2);
}

// A puzzle piece: the settings are about the pieces.
void puzzlePiecePath(cairo_t* cr, double x, double y, double s) {
  // The knobs on the top and right and the socket on the left share this radius. With s = 21 it is
  // 3.78, and the knobs stand 1.4 times that, about 5.3, outside the square, so the caller must
  // leave room there.
  double k = s * 0.18;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + s * 0.35, y);
  cairo_arc(cr, x + s * 0.5, y - k * 0.4, k, kPi * 0.75, kPi * 2.25);
  cairo_line_to(cr, x + s, y);
  cairo_line_to(cr, x + s, y + s * 0.35);
  cairo_arc(cr, x + s + k * 0.4, y + s * 0.5, k, kPi * 1.25, kPi * 2.75);
  cairo_line_to(cr, x + s, y + s);
  cairo_line_to(cr, x, y + s);
  cairo_line_to(cr, x, y + s * 0.65);
  // Run backwards, the arc passes through the right-hand side and bites into the piece; a forward
  // arc would take the short way round on the left.
  cairo_arc_negative(cr, x + k * 0.4, y + s * 0.5, k, kPi * 0.75, kPi * 1.25);
  cairo_close_path(cr);
}

void settingsButton(cairo_t* cr) {
  roundButton(cr, 57, 58, hex(0x9b5de5));
  // The square sits left of and above the middle because its knobs stick out to the right and top.
  puzzlePiecePath(cr, 17, 20, 21);
  fillInk(cr, kWhite, 2.2);
}

void saveArrow(cairo_t* cr) {
  // White, with a ring, so it reads on the title's bright background.
  roundButton(cr, 63, 64, hex(0x36b24a));
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 33);
  cairo_line_to(cr, 28, 43);
  cairo_line_to(cr, 46, 22);
  strokeOutlined(cr, 7, kWhite, 1.2);
}

void parentsCircle(cairo_t* cr) {
  pill(cr, 3, 3, 149, 71, hex(0x3aa8d8), hex(0x1f6f8b));
  roundRectPath(cr, 20, 9, 115, 16, 8);
  setColour(cr, kWhite, 0.3);
  cairo_fill(cr);
}

void gplusButton(cairo_t* cr) {
  roundRectPath(cr, 3, 3, 54, 54, 12);
  fillShadedInk(cr, hex(0xdd4b39), 3, 57, 2.4);
  drawTextInBox(cr, "g+", {"DejaVu Sans", true, 30}, 6, 8, 48, 42, kWhite, kInk, 0);
}

}  // namespace

// Each size repeats numbers written into the drawing function, so the two must change together:
// parentsCircle, for one, fills 149 x 71 with a margin of 3 all round, which makes 155 x 77.
void registerButtons() {
  addImage({"backbutton.png", 63, 64, true, backButton});
  addImage({"randomize.png", 36, 33, true, randomizeButton});
  addImage({"sirenbutton.png", 63, 64, true, sirenButton});
  addImage({"hornbutton.png", 63, 64, true, hornButton});
  addImage({"cancelbutton.png", 37, 37, true, cancelButton});
  addImage({"settingsbutton.png", 57, 58, true, settingsButton});
  addImage({"arrowwhite.png", 63, 64, true, saveArrow});
  addImage({"parentscircle.png", 155, 77, true, parentsCircle});
  addImage({"gplus.png", 60, 60, true, gplusButton});
}

}  // namespace assetgen

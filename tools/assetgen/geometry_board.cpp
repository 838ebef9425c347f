// The board under the puzzle: a calm ground for the picture and a full-screen meadow frame
// whose opening shows the picture, with the tray's panel on the left.
#include "geometry.h"
#include "kit.h"

namespace assetgen {
namespace {

const Rgb kPetals[] = {hex(0xff8fb1), hex(0xffffff), hex(0xb48cff), hex(0xffa54a), hex(0x7fc8ff)};
const Rgb kFlowerCentre = hex(0xffd23b);

}  // namespace

void drawBoardBack(cairo_t* cr) {
  constexpr double kWidth = 387;
  constexpr double kHeight = 322;
  sky(cr, kWidth, kHeight, hex(0xfff7e0), hex(0xedf7d6));

  // A faint scatter of daisies, calm enough for the guide picture to read over it.
  const Rgb tints[] = {hex(0xff99b3), hex(0x99bfff), hex(0xbfe68c), hex(0xffcc80)};
  cairo_push_group(cr);
  int n = 0;
  for (double y = 14; y < kHeight; y += 36) {
    const double indent = (static_cast<int>(y) / 36) % 2 == 0 ? 14 : 34;
    for (double x = indent; x < kWidth; x += 40, ++n)
      flower(cr, x, y, 5.5, tints[n % 4], kFlowerCentre, 6, false);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.25);

  // The frame's lip casts a soft shadow onto the board.
  struct Edge {
    double x0, y0, x1, y1;
  };
  for (Edge e : {Edge{0, 0, 12, 0}, Edge{kWidth, 0, kWidth - 12, 0}, Edge{0, 0, 0, 12},
                 Edge{0, kHeight, 0, kHeight - 12}}) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(e.x0, e.y0, e.x1, e.y1);
    cairo_pattern_add_color_stop_rgba(shade, 0, kInk.r, kInk.g, kInk.b, 0.22);
    cairo_pattern_add_color_stop_rgba(shade, 1, kInk.r, kInk.g, kInk.b, 0.0);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
  }
}

void drawBoardFrame(cairo_t* cr) {
  constexpr double kWidth = 693;
  constexpr double kHeight = 360;

  // The hills cover everything below the sky's lower edge.
  sky(cr, kWidth, 220, hex(0x6ec6ff), hex(0xd6f1ff));
  sun(cr, 44, 40, 21, true);
  cloud(cr, 300, 10, 34);
  cloud(cr, 520, 12, 30);
  cloud(cr, 648, 70, 40);

  hill(cr, -4, kWidth + 4, 202, 13, kWidth / 260, 0.8, kHeight + 4, hex(0xa5e27a));
  hill(cr, -4, kWidth + 4, 279, 11, kWidth / 190, 2.4, kHeight + 4, hex(0x7ed957));

  // Flowers and tulips; only the margins around the content area show them, on screens wider
  // or taller than 3:2.
  struct Spot {
    double x, y, size;
  };
  const Spot flowers[] = {{18, 238, 6},  {52, 282, 7},  {86, 222, 5},  {30, 318, 6},
                          {76, 330, 5},  {612, 238, 6}, {645, 286, 7}, {678, 226, 5},
                          {620, 322, 6}, {664, 336, 5}, {230, 353, 4}, {300, 351, 4},
                          {370, 354, 4}, {440, 352, 4}, {510, 354, 4}, {575, 351, 4},
                          {20, 140, 5},  {80, 110, 4},  {672, 140, 5}, {612, 108, 4}};
  int n = 0;
  for (Spot s : flowers) {
    stemmedFlower(cr, s.x, s.y + 3 * s.size, 3 * s.size, s.size, kPetals[n++ % 5], kFlowerCentre);
  }
  const Spot tulips[] = {{42, 268, 26}, {96, 306, 24}, {603, 302, 24}, {684, 306, 24}};
  for (Spot t : tulips) tulip(cr, t.x, t.y, t.size, kPetals[n++ % 5]);

  // The tray: a soft panel at the left of the content area where the pieces wait.
  roundRectPath(cr, 109, 24, 84, 312, 14);
  setColour(cr, hex(0xfffced), 0.72);
  cairo_fill_preserve(cr);
  strokeInk(cr, 2.4, hex(0x5c9a4c));
  for (Spot s : {Spot{121, 36, 5}, Spot{181, 36, 5}, Spot{121, 324, 5}, Spot{181, 324, 5}}) {
    flower(cr, s.x, s.y, s.size, kPetals[n++ % 5], kFlowerCentre, 6);
  }

  // A rounded wooden lip round the picture's opening.
  constexpr double kLip = 7;
  roundRectPath(cr, kOpeningLeft - kLip, kOpeningTop - kLip,
                kOpeningRight - kOpeningLeft + 2 * kLip, kOpeningBottom - kOpeningTop + 2 * kLip,
                9);
  fillShadedInk(cr, hex(0xdb8c48), kOpeningTop - kLip, kOpeningBottom + kLip);
  cairo_rectangle(cr, kOpeningLeft - 1, kOpeningTop - 1, kOpeningRight - kOpeningLeft + 2,
                  kOpeningBottom - kOpeningTop + 2);
  strokeInk(cr, 2);

  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, kOpeningLeft, kOpeningTop, kOpeningRight - kOpeningLeft,
                  kOpeningBottom - kOpeningTop);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace assetgen

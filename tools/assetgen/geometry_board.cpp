// The board under the puzzle: a calm ground for the picture and a full-screen meadow frame
// whose opening shows the picture, with the tray's panel on the left.
#include <cmath>

#include "geometry.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Colour {
  double r, g, b;
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Fills the current path and, when asked, gives it a bold outline.
void fillOutlined(cairo_t* cr, Colour fill, Colour line, double alpha, double width,
                  bool outlined) {
  cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, alpha);
  if (!outlined) {
    cairo_fill(cr);
    return;
  }
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, line.r, line.g, line.b, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void daisy(cairo_t* cr, double x, double y, double size, Colour petals, double alpha,
           bool outlined) {
  constexpr int kPetals = 6;
  for (int i = 0; i < kPetals; ++i) {
    const double a = 2 * kPi * i / kPetals + size;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + std::cos(a) * size * 0.62, y + std::sin(a) * size * 0.62, size * 0.42, 0,
              2 * kPi);
  }
  fillOutlined(cr, petals, {0.35, 0.22, 0.3}, alpha, size * 0.14, outlined);
  cairo_arc(cr, x, y, size * 0.36, 0, 2 * kPi);
  fillOutlined(cr, {1.0, 0.82, 0.2}, {0.55, 0.35, 0.1}, alpha, size * 0.12, outlined);
}

void stemmedFlower(cairo_t* cr, double x, double y, double size, Colour petals) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - size * 0.3, y + size * 1.2, x + size * 0.3, y + size * 1.8, x,
                 y + size * 3);
  cairo_set_source_rgb(cr, 0.2, 0.55, 0.22);
  cairo_set_line_width(cr, size * 0.28);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, x + size * 0.35, y + size * 1.7);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1.0, 0.5);
  cairo_arc(cr, size * 0.45, 0, size * 0.5, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.35, 0.72, 0.3);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.15, 0.4, 0.18);
  cairo_set_line_width(cr, size * 0.1);
  cairo_stroke(cr);
  daisy(cr, x, y, size, petals, 1.0, true);
}

void cloud(cairo_t* cr, double x, double y, double size) {
  const double puffs[][3] = {{-1.0, 0.15, 0.55},
                             {-0.35, -0.25, 0.75},
                             {0.4, -0.1, 0.65},
                             {1.0, 0.2, 0.5},
                             {0.0, 0.3, 0.6}};
  for (const auto& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * kPi);
  }
  cairo_set_source_rgb(cr, 0.55, 0.7, 0.85);
  cairo_set_line_width(cr, size * 0.16);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// A band of hill tops from left to right, filled down to the bottom of the image.
void hills(cairo_t* cr, double width, double height, double base, double swell, double period,
           double phase, Colour top, Colour bottom) {
  cairo_move_to(cr, 0, height);
  for (double x = 0; x <= width; x += 2) {
    cairo_line_to(cr, x, base - swell * (0.5 + 0.5 * std::sin(2 * kPi * x / period + phase)));
  }
  cairo_line_to(cr, width, height);
  cairo_close_path(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, base - swell, 0, height);
  cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  cairo_set_source_rgb(cr, 0.16, 0.45, 0.2);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
}

}  // namespace

void drawBoardBack(cairo_t* cr) {
  constexpr double kWidth = 387;
  constexpr double kHeight = 322;
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, kHeight);
  cairo_pattern_add_color_stop_rgb(ground, 0, 1.0, 0.97, 0.88);
  cairo_pattern_add_color_stop_rgb(ground, 1, 0.93, 0.97, 0.84);
  cairo_set_source(cr, ground);
  cairo_paint(cr);
  cairo_pattern_destroy(ground);

  // A faint scatter of daisies, calm enough for the guide picture to read over it.
  const Colour tints[] = {{1.0, 0.6, 0.7}, {0.6, 0.75, 1.0}, {0.75, 0.9, 0.55}, {1.0, 0.8, 0.5}};
  int n = 0;
  for (double y = 14; y < kHeight; y += 36) {
    const double indent = (static_cast<int>(y) / 36) % 2 == 0 ? 14 : 34;
    for (double x = indent; x < kWidth; x += 40, ++n)
      daisy(cr, x, y, 5.5, tints[n % 4], 0.22, false);
  }

  // The frame's lip casts a soft shadow onto the board.
  struct Edge {
    double x0, y0, x1, y1;
  };
  for (Edge e : {Edge{0, 0, 12, 0}, Edge{kWidth, 0, kWidth - 12, 0}, Edge{0, 0, 0, 12},
                 Edge{0, kHeight, 0, kHeight - 12}}) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(e.x0, e.y0, e.x1, e.y1);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.45, 0.32, 0.15, 0.22);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.45, 0.32, 0.15, 0.0);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
  }
}

void drawBoardFrame(cairo_t* cr) {
  constexpr double kWidth = 693;
  constexpr double kHeight = 360;

  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 240);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.52, 0.79, 0.97);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.83, 0.94, 1.0);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);

  // Sun in the upper left corner, with soft rays.
  cairo_save(cr);
  cairo_translate(cr, 44, 40);
  for (int i = 0; i < 12; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, 2 * kPi * i / 12);
    cairo_move_to(cr, 24, -4);
    cairo_line_to(cr, 36, 0);
    cairo_line_to(cr, 24, 4);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  cairo_set_source_rgb(cr, 1.0, 0.78, 0.25);
  cairo_fill(cr);
  cairo_pattern_t* sun = cairo_pattern_create_radial(-5, -5, 2, 0, 0, 20);
  cairo_pattern_add_color_stop_rgb(sun, 0, 1.0, 0.97, 0.6);
  cairo_pattern_add_color_stop_rgb(sun, 1, 1.0, 0.82, 0.2);
  cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
  cairo_set_source(cr, sun);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sun);
  cairo_set_source_rgb(cr, 0.85, 0.5, 0.1);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);

  cloud(cr, 300, 9, 9);
  cloud(cr, 520, 11, 8);
  cloud(cr, 648, 70, 11);

  hills(cr, kWidth, kHeight, 215, 26, 260, 0.8, {0.55, 0.82, 0.4}, {0.4, 0.7, 0.3});
  hills(cr, kWidth, kHeight, 290, 22, 190, 2.4, {0.45, 0.78, 0.35}, {0.3, 0.62, 0.25});

  const Colour petals[] = {
      {1.0, 0.45, 0.6}, {1.0, 1.0, 1.0}, {0.65, 0.55, 1.0}, {1.0, 0.6, 0.25}, {0.45, 0.7, 1.0}};
  struct Spot {
    double x, y, size;
  };
  // Flower heads; only the margins around the content area show them, on screens wider or
  // taller than 3:2.
  const Spot flowers[] = {{18, 238, 6},  {52, 282, 7},  {86, 222, 5},  {30, 318, 6},
                          {76, 330, 5},  {612, 238, 6}, {645, 286, 7}, {678, 226, 5},
                          {620, 322, 6}, {664, 336, 5}, {230, 353, 4}, {300, 351, 4},
                          {370, 354, 4}, {440, 352, 4}, {510, 354, 4}, {575, 351, 4},
                          {20, 140, 5},  {80, 110, 4},  {672, 140, 5}, {612, 108, 4}};
  int n = 0;
  for (Spot s : flowers) stemmedFlower(cr, s.x, s.y, s.size, petals[n++ % 5]);

  // The tray: a soft panel at the left of the content area where the pieces wait.
  roundedRect(cr, 109, 24, 84, 312, 14);
  cairo_set_source_rgba(cr, 1.0, 0.99, 0.93, 0.72);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.36, 0.6, 0.3, 0.9);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  for (Spot s : {Spot{121, 36, 5}, Spot{181, 36, 5}, Spot{121, 324, 5}, Spot{181, 324, 5}}) {
    daisy(cr, s.x, s.y, s.size, petals[n++ % 5], 1.0, true);
  }

  // A rounded wooden lip round the picture's opening.
  constexpr double kLip = 7;
  roundedRect(cr, kOpeningLeft - kLip, kOpeningTop - kLip, kOpeningRight - kOpeningLeft + 2 * kLip,
              kOpeningBottom - kOpeningTop + 2 * kLip, 9);
  cairo_pattern_t* wood = cairo_pattern_create_linear(kOpeningLeft - kLip, 0, kOpeningLeft, 0);
  cairo_pattern_add_color_stop_rgb(wood, 0, 0.93, 0.66, 0.36);
  cairo_pattern_add_color_stop_rgb(wood, 1, 0.8, 0.5, 0.26);
  cairo_set_source(cr, wood);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wood);
  cairo_set_source_rgb(cr, 0.45, 0.27, 0.13);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_rectangle(cr, kOpeningLeft - 0.9, kOpeningTop - 0.9, kOpeningRight - kOpeningLeft + 1.8,
                  kOpeningBottom - kOpeningTop + 1.8);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);

  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, kOpeningLeft, kOpeningTop, kOpeningRight - kOpeningLeft,
                  kOpeningBottom - kOpeningTop);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace assetgen

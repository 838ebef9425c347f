// The splash, the title scene's background, the notice banner and the advert picture.
// Full-screen pictures are 693 x 360 with the 480 x 320 content area at (106.5, 20).
#include "title.h"

#include <cmath>

#include "cars.h"
#include "kit.h"
#include "registry.h"
#include "text.h"

namespace assetgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kLeft = 106.5, kTop = 20;  // content origin in a full-screen picture

// A rounded, friendly face for the game's name.
const TextStyle kTitleFont{"Comfortaa", true, 76, 2.5};

// The front hill's edge lies `frontDrop` below the ground line, so a screen can keep it out of
// a row of words.
void meadowScreen(cairo_t* cr, double groundY, uint32_t seed, double frontDrop = 0) {
  sky(cr, 693, 360, hex(0x6ec6ff), hex(0xe3f6ff));
  Rand rnd(seed);
  for (int i = 0; i < 7; ++i)
    cloud(cr, 40 + i * 100 + rnd.range(-20, 20), rnd.range(30, 90), rnd.range(40, 70));
  hill(cr, -10, 703, groundY - 40, 16, 1.6, 0.3, 370, hex(0xa5e27a));
  hill(cr, -10, 703, groundY + frontDrop, 10, 1.1, 1.7, 370, hex(0x7ed957));
  flowerField(cr, 0, groundY + 10, 693, 350, 60, seed + 1, 6);
  grassTufts(cr, -5, 698, 362, 12, hex(0x5cbf45), seed + 2);
}

// The splash's sun: the face's eyes and mouth are pictures of their own, faded in and blinked
// over this one, so it is drawn without them.
void splashScreen(cairo_t* cr) {
  meadowScreen(cr, 270, 3);
  const double cx = kLeft + 65, cy = kTop + 80;
  sun(cr, cx, cy, 50, false);
  setColour(cr, hex(0xff8a65), 0.55);
  ellipsePath(cr, cx - 30, cy + 12, 9, 6);
  ellipsePath(cr, cx + 30, cy + 12, 9, 6);
  cairo_fill(cr);
  drawTextInBox(cr, "Quindle", kTitleFont, kLeft + 150, kTop + 70, 320, 110, hex(0xffd23a), kInk,
                4);
  drawTextInBox(cr, "Merrow Falkrey", {"Comfortaa", true, 22}, kLeft + 170, kTop + 170, 280, 34,
                kWhite, hex(0x2f7fbf), 2.5);
  bunny(cr, kLeft + 60, kTop + 250, 0.3, BunnyLook{}, 4);
  chick(cr, kLeft + 420, kTop + 268, 0.26, ChickLook{});
  egg(cr, kLeft + 120, kTop + 290, 34, eggLook(0), -0.2);
  egg(cr, kLeft + 360, kTop + 296, 30, eggLook(3), 0.2);
}

void splashEyes(cairo_t* cr, bool open) {
  for (double x : {8.0, 33.0}) {
    if (open) {
      ellipsePath(cr, x, 7, 5.5, 6.5);
      setColour(cr, kInk);
      cairo_fill(cr);
      cairo_arc(cr, x - 1.6, 5, 1.8, 0, 2 * kPi);
      setColour(cr, kWhite);
      cairo_fill(cr);
    } else {
      cairo_new_path(cr);
      cairo_arc_negative(cr, x, 5, 5.5, 0.85 * kPi, 0.15 * kPi);
      strokeInk(cr, 2.4);
    }
  }
}

void splashMouth(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 5);
  cairo_curve_to(cr, 12, 19, 31, 19, 39, 5);
  cairo_curve_to(cr, 30, 9, 13, 9, 4, 5);
  cairo_close_path(cr);
  fillInk(cr, hex(0xe2574c), 2.2);
  ellipsePath(cr, 21.5, 13.5, 6, 2.6);
  setColour(cr, hex(0xff9aa2));
  cairo_fill(cr);
}

void titlePage(cairo_t* cr) {
  // The settings panel's captions stand just under the strip: the front hill's edge runs below
  // them, behind the bottom row of buttons.
  meadowScreen(cr, 250, 5, 24);
  // The puzzle strip runs across the middle; the title stands above it.
  drawTextInBox(cr, "Quindle", kTitleFont, kLeft + 110, kTop + 4, 260, 78, hex(0xffd23a), kInk, 4);
  sun(cr, kLeft - 40, kTop + 20, 34, true);
  bunny(cr, kLeft - 60, kTop + 250, 0.34, BunnyLook{}, 4);
  chick(cr, kLeft + 540, kTop + 262, 0.28, ChickLook{});
  egg(cr, kLeft + 505, kTop + 292, 30, eggLook(1), 0.2);
  butterfly(cr, kLeft + 30, kTop + 40, 12, hex(0xff8fb1), 0.3);
  butterfly(cr, kLeft + 450, kTop + 50, 11, hex(0xb48cff), -0.3);
}

void plainBanner(cairo_t* cr) {
  // A ribbon whose tails come out from behind the banner, a little lower, and end in a
  // swallowtail notch at their outer ends.
  const Rgb ribbon = hex(0xf2c14e);
  for (int side = -1; side <= 1; side += 2) {
    auto px = [side](double fromCentre) { return 135 + side * fromCentre; };
    const double top = 20, bottom = 72, notch = 11;
    cairo_new_path(cr);
    cairo_move_to(cr, px(105), top);
    cairo_line_to(cr, px(134), top);
    cairo_line_to(cr, px(134 - notch), (top + bottom) / 2);
    cairo_line_to(cr, px(134), bottom);
    cairo_line_to(cr, px(105), bottom);
    cairo_close_path(cr);
    fillShadedInk(cr, ribbon, top, bottom, 2);
  }
  roundRectPath(cr, 20, 6, 230, 62, 12);
  fillShadedInk(cr, hex(0xfff3c4), 6, 68, 2.4);
  roundRectPath(cr, 26, 12, 218, 50, 9);
  double dashes[] = {5, 4};
  cairo_set_dash(cr, dashes, 2, 0);
  strokeInk(cr, 1.4, hex(0xe0a93a));
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The house advert: an app picture with a fire truck.
// Its corners outside the rounded frame are left clear.
void advertPicture(cairo_t* cr, const char* figure, Rgb top, Rgb bottom) {
  cairo_save(cr);
  roundRectPath(cr, 2, 2, 166, 140, 18);
  cairo_clip(cr);
  paintVertical(cr, 0, 0, 170, 144, top, bottom);
  hill(cr, -5, 175, 110, 5, 1, 0.5, 150, hex(0x7ed957));
  cloud(cr, 50, 30, 40);
  drawFigure(cr, figure, 85, 82, 0.46);
  cairo_restore(cr);
  roundRectPath(cr, 2, 2, 166, 140, 18);
  strokeInk(cr, 3);
}

void blankTile(cairo_t* cr) {
  paintVertical(cr, 0, 0, 162, 132, hex(0xfff8e8), hex(0xf6e6c8));
  roundRectPath(cr, 4, 4, 154, 124, 10);
  double dashes[] = {6, 5};
  cairo_set_dash(cr, dashes, 2, 0);
  strokeInk(cr, 2, hex(0xd9b98a));
  cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

void registerTitle() {
  addImage({"splashscreen.jpg", 693, 360, true, splashScreen});
  addImage({"splasheyes.png", 41, 14, true, [](cairo_t* cr) { splashEyes(cr, true); }});
  addImage({"splasheyesclosed.png", 41, 14, true, [](cairo_t* cr) { splashEyes(cr, false); }});
  addImage({"splashmouth.png", 43, 20, true, splashMouth});
  addImage({"titlepage.jpg", 693, 360, true, titlePage});
  addImage({"plain-banner.png", 270, 75, true, plainBanner});
  addImage({"ad1pic.jpg", 170, 144, true, [](cairo_t* cr) {
              // A JPEG has no clear corners: they take the cream of the banner it sits on.
              setColour(cr, hex(0xfff3c4));
              cairo_paint(cr);
              advertPicture(cr, "fire", hex(0x8fd8ff), hex(0xe3f6ff));
            }});
  addImage({"blankpuz.jpg", 162, 132, true, blankTile});
}

void drawAppPicture(cairo_t* cr, const char* figure, Rgb top, Rgb bottom) {
  advertPicture(cr, figure, top, bottom);
}

}  // namespace assetgen

// The parents' page: its background and the pictures of the maker's other apps.
#include <string>

#include "kit.h"
#include "registry.h"
#include "title.h"

namespace assetgen {

namespace {

// Dark enough for the page's white and cream texts across the middle.
void creditsPage(cairo_t* cr) {
  // Reaches past the 693 x 360 page on its sides, so the gradient covers the edge pixels fully.
  paintVertical(cr, -1, -1, 695, 362, hex(0x1f6f8b), hex(0x2a9d8f));
  // The fixed seed repeats the same bubbles on every call, so the larger twins match the base
  // file.
  Rand rnd(17);
  for (int i = 0; i < 40; ++i) {
    double x = rnd.range(0, 693), y = rnd.range(0, 300);
    setColour(cr, kWhite, 0.06 + 0.06 * rnd.next());
    cairo_arc(cr, x, y, rnd.range(6, 26), 0, 6.283);
    cairo_fill(cr);
  }
  hill(cr, -10, 703, 334, 6, 2, 0.3, 370, hex(0x4fae48));
  flowerField(cr, 0, 338, 693, 356, 40, 18, 5);
  for (int i = 0; i < 6; ++i) egg(cr, 30 + i * 128, 330, 26, eggLook(i), (i % 2 ? 0.2 : -0.2));
}

}  // namespace

void registerParents() {
  addImage({"creditspage.jpg", 693, 360, true, creditsPage});
  const struct {
    int number;
    const char* figure;
    Rgb top, bottom;
  } apps[] = {
      {1, "fire", hex(0x8fd8ff), hex(0xe3f6ff)},    {3, "police", hex(0xb9a6ff), hex(0xeee8ff)},
      {5, "tractor", hex(0xffd88a), hex(0xfff6dc)}, {6, "plane1", hex(0x7fd0ff), hex(0xdff4ff)},
      {7, "penguin", hex(0xcfeaff), hex(0xffffff)}, {8, "redvw", hex(0xffb3c6), hex(0xfff0f4)}};
  for (const auto& a : apps) {
    // The drawing runs after this function has returned and `apps` is gone, so the lambda keeps
    // its own copy of the entry.
    auto app = a;
    addImage({"ad" + std::to_string(app.number) + "pic2.png", 105, 88, true, [app](cairo_t* cr) {
                // Fits a 170 x 144 layout to the tile; the factors, about 0.618 and 0.611, differ
                // slightly.
                cairo_scale(cr, 105.0 / 170, 88.0 / 144);
                drawAppPicture(cr, app.figure, app.top, app.bottom);
              }});
  }
}

}  // namespace assetgen

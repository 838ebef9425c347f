// The seventeen eggs of the egg game and its three baskets.
#include <string>

#include "kit.h"
#include "registry.h"

namespace assetgen {
namespace {

// The name becomes the image's file name, so "blue" is written as "brimselsprites/blue.png", and
// changing it renames the output.
struct EggColour {
  const char* name;
  EggLook look;
};

// Each egg is known by its ground colour; the patterns vary so no two look alike.
const EggColour kEggs[] = {
    {"blue", {hex(0x3f8cff), hex(0xffffff), hex(0xffe14a), 0}},
    {"green", {hex(0x3cc25a), hex(0xfff176), hex(0xffffff), 1}},
    {"lemon", {hex(0xfff04a), hex(0xff8fb1), hex(0x7fc8ff), 2}},
    {"lilac", {hex(0xc39bff), hex(0xffffff), hex(0xffe14a), 3}},
    {"magenta", {hex(0xe83fae), hex(0xffd6f0), hex(0xffffff), 4}},
    {"mint", {hex(0x9af0c8), hex(0x3fb88c), hex(0xffffff), 0}},
    {"orange", {hex(0xff8a1f), hex(0xfff3c4), hex(0xff4f6d), 2}},
    {"palegreen", {hex(0xc6f59a), hex(0x6fcf4a), hex(0xffffff), 3}},
    {"palepink", {hex(0xffc9dc), hex(0xff6f9c), hex(0xffffff), 1}},
    {"paleyellow", {hex(0xfff6b0), hex(0xffb347), hex(0x8fd3ff), 4}},
    {"papaya", {hex(0xffa86b), hex(0xffffff), hex(0x3fb88c), 3}},
    {"peach", {hex(0xffcfa8), hex(0xff8a65), hex(0xffffff), 2}},
    {"pink", {hex(0xff6fa8), hex(0xffffff), hex(0xffe14a), 1}},
    {"robins", {hex(0x8fdcf0), hex(0xffffff), hex(0x5a8fd8), 2}},
    {"seagreen", {hex(0x2fb39a), hex(0xfff176), hex(0xffffff), 0}},
    {"turq", {hex(0x2fd0e0), hex(0xffffff), hex(0xff8fb1), 4}},
    {"yellow", {hex(0xffd21f), hex(0xff6f61), hex(0xffffff), 3}},
};

}  // namespace

void registerEggs() {
  for (const auto& e : kEggs) {
    EggLook look = e.look;
    // The centre (34.5, 48) is half of 69 by 96, so size and centre have to change together. The
    // callback holds its own copy of the look.
    addImage({std::string("brimselsprites/") + e.name + ".png", 69, 96, true,
              [look](cairo_t* cr) { egg(cr, 34.5, 48, 90, look); }});
  }
  const struct {
    Rgb wicker, bow;
  } baskets[] = {{hex(0xc8894a), hex(0xff6f9c)},
                 {hex(0xe6c27a), hex(0x4fa8ff)},
                 {hex(0xf29ac0), hex(0xffd23a)}};
  for (int k = 0; k < 3; ++k) {
    // The callback outlives this function and with it the local array, so it must capture a copy
    // of the colours and never a reference.
    auto b = baskets[k];
    // Files are numbered from 1, "basket1.png" to "basket3.png". The drawing's numbers leave a
    // margin of 3 units: 3 + 188 + 3 is 194 and 3 + 262 + 3 is 268.
    addImage({"brimselsprites/basket" + std::to_string(k + 1) + ".png", 194, 268, true,
              [b](cairo_t* cr) { basket(cr, 3, 3, 188, 262, b.wicker, b.bow); }});
  }
}

}  // namespace assetgen

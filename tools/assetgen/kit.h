// The shared drawing kit: colours, paths and the picture-book pieces that every picture is
// composed from. Everything draws in the current user space of the Cairo context, so one call
// serves every resolution twin. Outlines are bold, round-jointed and dark brown.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
constexpr Rgb hex(uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);  // towards white
Rgb darker(Rgb c, double t);   // towards black
void setColour(cairo_t* cr, Rgb c, double alpha = 1);

inline constexpr Rgb kInk = hex(0x4a3020);
inline constexpr Rgb kWhite = hex(0xffffff);
inline constexpr double kLine = 2.2;

// A small deterministic random source, so every picture is the same on every run.
class Rand {
 public:
  explicit Rand(uint32_t seed) : s_(seed * 2654435761u + 1) {}
  double next();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }
  int pick(int n) { return static_cast<int>(next() * n) % n; }

 private:
  uint32_t s_;
};

// Paths.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void capsulePath(cairo_t* cr, double x1, double y1, double x2, double y2, double r);
void eggPath(cairo_t* cr, double cx, double cy, double w, double h);
// Fill the current path and ring it with the ink line.
void fillInk(cairo_t* cr, Rgb fill, double line = kLine, Rgb ink = kInk);
// Fill with a soft top-to-bottom shading of the colour.
void fillShadedInk(cairo_t* cr, Rgb fill, double y0, double y1, double line = kLine);
void strokeInk(cairo_t* cr, double line = kLine, Rgb ink = kInk);
// Strokes the current path `width` wide in `colour`, inside a ring of ink.
void strokeOutlined(cairo_t* cr, double width, Rgb colour, double line = kLine);
// Rings the union of the current sub-paths with ink, then fills it with `fill`, which it frees.
void fillUnionInk(cairo_t* cr, cairo_pattern_t* fill);
// Gives a gradient its two end colours and returns it.
cairo_pattern_t* withStops(cairo_pattern_t* p, Rgb from, Rgb to);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner);
// A glossy pill with a drop shadow, filling the box.
void pill(cairo_t* cr, double x, double y, double w, double h, Rgb colour, Rgb shadow);
// Soft grey-white puffs in a ring about (cx, cy), for smoke.
void puffRing(cairo_t* cr, double cx, double cy, double spread, int count, double rMin, double rMax,
              double alpha, uint32_t seed);
void paintVertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// Landscape.
void sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
void sun(cairo_t* cr, double cx, double cy, double r, bool face);
void cloud(cairo_t* cr, double cx, double cy, double w);
// A rolling band of land from y = baseY (wavy) down to `bottom`.
void hill(cairo_t* cr, double x0, double x1, double baseY, double amplitude, double waves,
          double phase, double bottom, Rgb colour);
void grassTufts(cairo_t* cr, double x0, double x1, double y, double height, Rgb colour,
                uint32_t seed);
// Without its outline the flower is a flat tint, for faint patterns.
void flower(cairo_t* cr, double cx, double cy, double r, Rgb petals, Rgb centre, int petalCount,
            bool outlined = true);
void stemmedFlower(cairo_t* cr, double x, double yBase, double h, double r, Rgb petals, Rgb centre);
void tulip(cairo_t* cr, double x, double yBase, double h, Rgb colour);
// Small flowers of many colours scattered over a box.
void flowerField(cairo_t* cr, double x0, double y0, double x1, double y1, int count, uint32_t seed,
                 double size = 5);
void tree(cairo_t* cr, double x, double yBase, double h, Rgb leaves, bool blossoms,
          uint32_t seed = 1);
void pine(cairo_t* cr, double x, double yBase, double h, Rgb colour);
void bush(cairo_t* cr, double cx, double yBase, double w, Rgb colour, bool berries,
          uint32_t seed = 2);
void barn(cairo_t* cr, double x, double yBase, double w, double h, Rgb wall);
// The windmill's body; its sails are drawn by windmillSails around the hub.
void windmillTower(cairo_t* cr, double hubX, double hubY, double height);
void windmillSails(cairo_t* cr, double cx, double cy, double r, Rgb cloth);
void fence(cairo_t* cr, double x0, double x1, double yBase, double h, Rgb wood);
void rainbow(cairo_t* cr, double cx, double cy, double r, double band);
void pond(cairo_t* cr, double cx, double cy, double rx, double ry);
void path(cairo_t* cr, double xTop, double yTop, double xBottom, double yBottom, double wTop,
          double wBottom, Rgb colour);

// Creatures and things.
void butterfly(cairo_t* cr, double cx, double cy, double s, Rgb wings, double angle = 0);
void ladybug(cairo_t* cr, double cx, double cy, double s);
void bee(cairo_t* cr, double cx, double cy, double s);
void bird(cairo_t* cr, double cx, double cy, double s, Rgb colour);
void mushroom(cairo_t* cr, double x, double yBase, double s, Rgb cap);
void duck(cairo_t* cr, double cx, double cy, double s, bool baby, bool faceLeft);
void sheep(cairo_t* cr, double cx, double cy, double s, bool faceLeft);
void carrot(cairo_t* cr, double x, double yGround, double s);
// A hot-air balloon; without its basket, so that a passenger can be drawn between the ropes
// and the basket, which balloonBasket then draws in front.
void balloon(cairo_t* cr, double cx, double cy, double r, Rgb a, Rgb b, bool withBasket = true);
void balloonBasket(cairo_t* cr, double cx, double cy, double r);

struct EggLook {
  Rgb base;
  Rgb band;
  Rgb dots;
  int pattern = 0;  // 0 zigzag band, 1 stripes, 2 dots, 3 waves, 4 hearts
};
EggLook eggLook(int index);  // a varied family of looks for scattered eggs
void egg(cairo_t* cr, double cx, double cy, double h, const EggLook& look, double angle = 0);
// A basket filling the box (x, y, w, h); with a handle its opening lies just below the middle.
void basket(cairo_t* cr, double x, double y, double w, double h, Rgb wicker, Rgb bow,
            bool handle = true);

// Bunny, drawn in a 225 x 300 box (origin top-left), by parts so that a sprite sheet can cut
// them apart and line them up again.
struct BunnyLook {
  Rgb fur = hex(0xf4efe8);
  Rgb belly = hex(0xffffff);
  Rgb inner = hex(0xf6b3c6);
  Rgb eggBase = hex(0x7ec8f0);
};
void bunnyBody(cairo_t* cr, const BunnyLook& look);  // everything but eyes and waving arm
void bunnyEyes(cairo_t* cr, bool open);
void bunnyArm(cairo_t* cr, const BunnyLook& look, int frame);  // frames 1 to 4, low to raised
void bunny(cairo_t* cr, double cx, double cy, double scale, const BunnyLook& look, int armFrame = 1,
           bool eyesOpen = true);

// Chicks, each in its own source box: chick 1 (225 x 300, front view, nodding head), chick 2
// (225 x 300, side view facing left) and chick 3 (225 x 265, hatching from its egg).
struct ChickLook {
  Rgb body = hex(0xffd83a);
  Rgb beak = hex(0xff9a1f);
  Rgb legs = hex(0xf07c12);
};
void chick1Body(cairo_t* cr, const ChickLook& look);
void chick1Head(cairo_t* cr, const ChickLook& look, int frame);  // 1 to 4
void chick1Legs(cairo_t* cr, const ChickLook& look, int frame);  // 1 to 4, walking
void chick2Body(cairo_t* cr, const ChickLook& look);
void chick2Eye(cairo_t* cr, bool open);
void chick2Beak(cairo_t* cr, const ChickLook& look, int frame);  // 1 wide open .. 4 shut
void chick2Legs(cairo_t* cr, const ChickLook& look, int frame);
void chick3Body(cairo_t* cr, const ChickLook& look);  // chick in the lower shell
void chick3Eyes(cairo_t* cr, bool open);
void chick3Top(cairo_t* cr);
void chick3Wings(cairo_t* cr, const ChickLook& look, int frame);  // 1 to 4
// Whole chicks for pictures, centred on (cx, cy) of their box.
void chick(cairo_t* cr, double cx, double cy, double scale, const ChickLook& look);
void chickSide(cairo_t* cr, double cx, double cy, double scale, const ChickLook& look,
               bool faceLeft = true);
void hatchingChick(cairo_t* cr, double cx, double cy, double scale, const ChickLook& look);

}  // namespace assetgen

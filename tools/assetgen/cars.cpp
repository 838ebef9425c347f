/*
 * Draws the vehicles and the penguin as separate layers for the sprite sheets, and their wheels
 * and a puff as images of their own. Registering a sheet stores a callback; when it runs, each
 * frame's name is turned into a part and that part is drawn in the figure's box. The same part
 * drawing also puts a whole figure together at a chosen place and scale. Both ways share one list
 * of figures, built on first use from the sheet tables, a colour map and the wheel list. Positions
 * inside a figure are offsets from the middle of its box, so layers line up when laid over each
 * other.
 */
#include "cars.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "characters.h"
#include "kit.h"
#include "registry.h"
#include "sheets/carsprites/carsheets.h"

namespace assetgen {
namespace {
constexpr double kPi = 3.14159265358979323846;

namespace sheets = quindle::sheets;

// Throws when a figure has no table, so a name missing from the tables stops the work with the
// figure named instead of following a null pointer.
const sheets::SheetTable& table(std::string_view figure) {
  const auto* t = sheets::findSheetTable(sheets::carSheetName(figure));
  if (!t) throw std::runtime_error("no sheet table for " + std::string(figure));
  return *t;
}

// The length is compared first because the subtraction is unsigned: with a tail longer than the
// name it would wrap round, and substr would throw.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// One layer of a figure, drawn alone. Body, eyes and siren have cases of their own in drawPart;
// whatever has none goes to penguinPart, where anything but the scarf and the earmuffs is drawn as
// an arm. A new part therefore needs its own case.
enum class Part {
  Body,
  Eyes,
  Blink,
  GlanceLeft,
  GlanceRight,
  SirenOff,
  SirenRed,
  SirenBlue,
  SirenBoth,
  Scarf,
  Earmuff,
  ArmDown,
  ArmMid,
  ArmUp
};

using Wheel = sheets::CarWheel;

// How a figure looks; its box is the source box of its sheet table.
struct Figure {
  // The key from kCarFigures; the drawing code picks shapes by comparing this name or parts of it.
  std::string name;
  int w, h;
  Rgb colour;
  // Each wheel's dx and dy run from the middle of the box to the middle of the wheel.
  std::vector<Wheel> wheels;
};

const std::vector<Figure>& figures() {
  // Built once, on the first call, and constant afterwards, so references and views into it stay
  // good for the rest of the run.
  static const std::vector<Figure> list = [] {
    const std::map<std::string_view, Rgb> colours = {
        {"fire", hex(0xe8322a)},    {"police", hex(0x2f5fd0)},   {"purplecar", hex(0x9b5de5)},
        {"redvw", hex(0xf04a3a)},   {"yellowvw", hex(0xffc928)}, {"tealcar", hex(0x19b5a5)},
        {"tractor", hex(0x3fae49)}, {"plane1", hex(0xffd21f)},   {"plane2", hex(0xf04a3a)},
        {"penguin", hex(0x2e3a4a)}};
    std::vector<Figure> out;
    for (std::string_view key : sheets::kCarFigures) {
      // The first frame's source size stands for the whole figure, so a sheet needs at least one
      // frame, and its frames should share that box for the layers to meet.
      const auto& frame = table(key).getSheet().frames.front();
      // at() throws for a figure without a colour, so a new key in kCarFigures needs an entry in
      // the map above as well.
      Figure f{std::string(key), frame.sourceWidth, frame.sourceHeight, colours.at(key), {}};
      for (const Wheel& w : sheets::kCarWheels) {
        if (w.figure == key) f.wheels.push_back(w);
      }
      out.push_back(std::move(f));
    }
    return out;
  }();
  return list;
}

// An unknown name does not fail here, unlike in table(): it gives the first figure of the list.
const Figure& figure(const std::string& name) {
  for (const auto& f : figures()) {
    if (f.name == name) return f;
  }
  return figures().front();
}

// Big friendly eyes in a window; `look` shifts the pupils sideways.
void eyePair(cairo_t* cr, double cx, double cy, double r, double gap, bool open, double look) {
  // Runs for -1 and 1, the left eye and the right, each half the gap from the middle.
  for (int side = -1; side <= 1; side += 2) {
    double x = cx + side * gap / 2;
    if (open) {
      ellipsePath(cr, x, cy, r, r * 1.15);
      fillInk(cr, kWhite, kLine);
      // For r = 10 the pupil has a radius of 5.5 and its middle lies at -1 looking ahead, at 2.5
      // looking right and at -4.5 looking left, where its edge just reaches the side of the white.
      // A look beyond 1 either way would push it out.
      cairo_arc(cr, x + look * r * 0.35 - r * 0.1, cy + r * 0.1, r * 0.55, 0, 2 * kPi);
      setColour(cr, hex(0x2b1d16));
      cairo_fill(cr);
      cairo_arc(cr, x + look * r * 0.35 - r * 0.3, cy - r * 0.15, r * 0.2, 0, 2 * kPi);
      setColour(cr, kWhite);
      cairo_fill(cr);
    } else {
      cairo_new_path(cr);
      // Angles grow clockwise on the screen, so running backwards from 0.9 to 0.1 pi passes
      // through the bottom and gives a lid that sags. Lifting the centre by 0.3 r puts the ends of
      // the curve level with the middle of the open eye.
      cairo_arc_negative(cr, x, cy - r * 0.3, r, 0.9 * kPi, 0.1 * kPi);
      strokeInk(cr, 3, hex(0x2b1d16));
    }
  }
}

// The point midway between the eyes, the radius of one eye and the distance between their centres.
struct Face {
  double x, y, r, gap;
};

// These places match the windows painted in carBody and must move with them. The tractor's window,
// for instance, runs from -88 to -22 across and from -80 to -30 down, so its middle is the (-55,
// -55) given here. Full names are tested before the shared "plane" and "vw"; purplecar and tealcar
// take the last line.
Face faceOf(const Figure& f) {
  const double cx = f.w / 2.0, cy = f.h / 2.0;
  if (f.name == "fire") return {cx + 98, cy - 22, 13, 30};
  if (f.name == "police") return {cx + 42, cy - 18, 10, 24};
  // In the cab's window, as the other vehicles look out of theirs.
  if (f.name == "tractor") return {cx - 55, cy - 55, 11, 26};
  if (f.name == "penguin") return {cx, cy - 52, 11, 28};
  if (f.name.rfind("plane", 0) == 0) return {cx + 62, cy - 14, 9, 22};
  if (f.name.find("vw") != std::string::npos) return {cx + 30, cy - 24, 12, 28};
  return {cx + 40, cy - 14, 10, 24};
}

void wheelWell(cairo_t* cr, double cx, double cy, const Wheel& w) {
  // The well is wider than the wheel: for a wheel 40 wide the radius is 24 against 20, so a dark
  // rim of 4 shows round it.
  cairo_arc(cr, cx + w.dx, cy + w.dy, w.width * 0.6, 0, 2 * kPi);
  setColour(cr, hex(0x3a2a20));
  cairo_fill(cr);
}

// Paints from back to front, later shapes covering earlier ones. Eyes, sirens and wheels are left
// out because they are layers or images of their own.
void carBody(cairo_t* cr, const Figure& f) {
  const double cx = f.w / 2.0, cy = f.h / 2.0;
  const Rgb c = f.colour;
  if (f.name == "fire") {
    roundRectPath(cr, cx - 150, cy - 20, 300, 80, 14);
    fillShadedInk(cr, c, cy - 20, cy + 60);
    roundRectPath(cr, cx + 60, cy - 60, 88, 70, 16);
    fillShadedInk(cr, c, cy - 60, cy + 10);
    roundRectPath(cr, cx + 72, cy - 50, 62, 40, 10);
    fillInk(cr, hex(0xbfe8ff));
    // Ladder.
    roundRectPath(cr, cx - 140, cy - 44, 190, 14, 5);
    fillInk(cr, hex(0xd8d8e0));
    // Nine rungs, 21 apart, from -130 to 38, which keeps them inside the ladder's -140 to 50. They
    // collect in one path and are stroked together after the loop.
    for (int i = 0; i < 9; ++i) {
      cairo_move_to(cr, cx - 130 + i * 21, cy - 44);
      cairo_line_to(cr, cx - 130 + i * 21, cy - 30);
    }
    strokeInk(cr, 1.6);
    roundRectPath(cr, cx - 130, cy, 170, 10, 5);
    fillInk(cr, hex(0xffd23a));
  } else if (f.name == "tractor") {
    roundRectPath(cr, cx - 30, cy - 10, 140, 56, 14);
    fillShadedInk(cr, c, cy - 10, cy + 46);
    roundRectPath(cr, cx - 100, cy - 90, 90, 110, 12);
    fillShadedInk(cr, hex(0xe8322a), cy - 90, cy + 20);
    roundRectPath(cr, cx - 88, cy - 80, 66, 50, 8);
    fillInk(cr, hex(0xbfe8ff));
    roundRectPath(cr, cx + 70, cy - 50, 10, 42, 4);
    fillInk(cr, hex(0x6b6b6b));
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, cx + 10 + i * 18, cy + 5);
      cairo_line_to(cr, cx + 10 + i * 18, cy + 32);
    }
    strokeInk(cr, 2, darker(c, 0.35));
  } else if (f.name.rfind("plane", 0) == 0) {
    // The tail comes first so that the fuselage, painted next, covers the place where they join.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 116, cy - 46);
    cairo_line_to(cr, cx - 90, cy - 46);
    cairo_line_to(cr, cx - 70, cy - 8);
    cairo_line_to(cr, cx - 112, cy - 2);
    cairo_close_path(cr);
    fillInk(cr, darker(c, 0.1));
    ellipsePath(cr, cx, cy, 110, 34);
    fillShadedInk(cr, c, cy - 34, cy + 34);
    ellipsePath(cr, cx - 6, cy + 18, 66, 14);
    fillInk(cr, lighter(c, 0.3));
    roundRectPath(cr, cx + 104, cy - 8, 14, 16, 5);
    fillInk(cr, hex(0x9a9aa6));
    ellipsePath(cr, cx + 118, cy, 6, 46);
    fillInk(cr, hex(0xd8d8e0), kLine);
    roundRectPath(cr, cx + 38, cy - 34, 50, 30, 12);
    fillInk(cr, hex(0xbfe8ff));
  } else if (f.name == "penguin") {
    // The feet come before the body, which hides their upper edge.
    ellipsePath(cr, cx - 22, cy + 92, 22, 10);
    fillInk(cr, hex(0xff9a1f));
    ellipsePath(cr, cx + 22, cy + 92, 22, 10);
    fillInk(cr, hex(0xff9a1f));
    ellipsePath(cr, cx, cy + 4, 62, 88);
    fillShadedInk(cr, c, cy - 84, cy + 92);
    ellipsePath(cr, cx, cy + 18, 44, 70);
    fillInk(cr, hex(0xfffaf0), 0);
    ellipsePath(cr, cx, cy - 50, 36, 26);
    fillInk(cr, hex(0xfffaf0), 0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 12, cy - 34);
    cairo_line_to(cr, cx + 12, cy - 34);
    cairo_line_to(cr, cx, cy - 20);
    cairo_close_path(cr);
    fillInk(cr, hex(0xff9a1f));
    // The flipper that does not wave.
    cairo_save(cr);
    // The ellipse is laid down in shifted and turned coordinates but painted after the restore;
    // cairo keeps points already added where they were put. The turn is clockwise, so the lower
    // end swings out from the body.
    cairo_translate(cr, cx - 60, cy + 10);
    cairo_rotate(cr, 0.3);
    ellipsePath(cr, 0, 0, 12, 34);
    cairo_restore(cr);
    fillInk(cr, c);
  } else {
    // Cars: a rounded body with a cabin; VWs are beetles.
    const bool vw = f.name.find("vw") != std::string::npos;
    const double bodyH = vw ? 56 : 48, top = cy - (vw ? 4 : 10);
    if (vw) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 118, cy + 50);
      // The two curves meet at the top of the roof, and the control points on either side of it
      // are at the same height, so the roof has no kink there.
      cairo_curve_to(cr, cx - 124, cy - 40, cx - 60, cy - 70, cx, cy - 70);
      cairo_curve_to(cr, cx + 70, cy - 70, cx + 124, cy - 30, cx + 118, cy + 50);
      cairo_close_path(cr);
      fillShadedInk(cr, f.colour, cy - 70, cy + 50);
      roundRectPath(cr, cx - 70, cy - 56, 60, 36, 16);
      fillInk(cr, hex(0xbfe8ff));
      roundRectPath(cr, cx + 2, cy - 56, 60, 36, 16);
      fillInk(cr, hex(0xbfe8ff));
    } else {
      roundRectPath(cr, cx - 112, top, 224, bodyH, 20);
      fillShadedInk(cr, f.colour, top, top + bodyH);
      cairo_new_path(cr);
      // The cabin's foot lies 2 below the top of the body, so no gap shows between them. Its curve
      // peaks 32.5 above that top edge, and the window's at 24.5, which leaves a roof 8 thick.
      cairo_move_to(cr, cx - 70, top + 2);
      cairo_curve_to(cr, cx - 60, top - 44, cx + 50, top - 44, cx + 74, top + 2);
      cairo_close_path(cr);
      fillShadedInk(cr, f.colour, top - 40, top);
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 56, top - 2);
      cairo_curve_to(cr, cx - 48, top - 32, cx + 44, top - 32, cx + 62, top - 2);
      cairo_close_path(cr);
      fillInk(cr, hex(0xbfe8ff));
    }
    ellipsePath(cr, cx + 108, cy + 14, 8, 6);
    fillInk(cr, hex(0xfff3a0));
    if (f.name == "police") {
      roundRectPath(cr, cx - 100, cy + 4, 200, 14, 6);
      fillInk(cr, kWhite);
    }
  }
  // After the body, since the wells have to lie on top of its paint.
  for (const auto& w : f.wheels) wheelWell(cr, cx, cy, w);
}

void siren(cairo_t* cr, const Figure& f, bool red, bool blue) {
  const double cx = f.w / 2.0, cy = f.h / 2.0;
  // On the roof: for the fire engine the middle and top edge of the cab, for the other about the
  // peak of the cabin's curve. The base reaches 2 below this point so that it sits on the roof,
  // and it has to follow if carBody's roofs move.
  const double x = f.name == "fire" ? cx + 104 : cx - 10, y = f.name == "fire" ? cy - 60 : cy - 42;
  roundRectPath(cr, x - 22, y - 14, 44, 16, 6);
  fillInk(cr, hex(0xd8d8e0));
  for (int side = -1; side <= 1; side += 2) {
    bool on = side < 0 ? red : blue;
    Rgb c = side < 0 ? hex(0xff3b30) : hex(0x3d7bff);
    // The glow goes under its lamp, so the lamp keeps a clear outline.
    if (on) glow(cr, x + side * 10, y - 14, 18, c, 0.6);
    ellipsePath(cr, x + side * 10, y - 14, 9, 8);
    fillInk(cr, on ? lighter(c, 0.2) : darker(c, 0.4));
  }
}

void penguinPart(cairo_t* cr, const Figure& f, Part part) {
  const double cx = f.w / 2.0, cy = f.h / 2.0;
  if (part == Part::Scarf) {
    roundRectPath(cr, cx - 46, cy - 22, 92, 18, 9);
    fillInk(cr, hex(0xff4f6d));
    roundRectPath(cr, cx + 18, cy - 16, 18, 44, 7);
    fillInk(cr, hex(0xff4f6d));
    // The stripes share one path and one fill. They are 8 wide and 22 apart, so the last ends at
    // 38, inside the scarf's right edge at 46.
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, cx - 36 + i * 22, cy - 22, 8, 18);
    }
    setColour(cr, kWhite, 0.8);
    cairo_fill(cr);
  } else if (part == Part::Earmuff) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 58, 50, 1.1 * kPi, 1.9 * kPi);
    strokeInk(cr, 7, hex(0xb48cff));
    cairo_arc(cr, cx - 50, cy - 50, 15, 0, 2 * kPi);
    fillInk(cr, hex(0xff8fb1));
    cairo_arc(cr, cx + 50, cy - 50, 15, 0, 2 * kPi);
    fillInk(cr, hex(0xff8fb1));
  } else {
    // Clockwise from straight up: hanging, held out, waving high.
    double a = part == Part::ArmDown ? kPi - 0.35 : part == Part::ArmMid ? kPi / 2 : kPi / 4;
    cairo_save(cr);
    // The origin moves to the shoulder before the turn, so the arm swings about it. Unturned, the
    // ellipse reaches from 4 below the shoulder to 64 above; at a quarter turn it points right and
    // ends at cx + 116.
    cairo_translate(cr, cx + 52, cy - 10);
    cairo_rotate(cr, a);
    ellipsePath(cr, 0, -30, 12, 34);
    cairo_restore(cr);
    fillInk(cr, f.colour);
  }
}

void drawPart(cairo_t* cr, const Figure& f, Part part) {
  const Face face = faceOf(f);
  switch (part) {
    case Part::Body:
      carBody(cr, f);
      break;
    case Part::Eyes:
    case Part::Blink:
    case Part::GlanceLeft:
    case Part::GlanceRight:
      // Blink only closes the eyes; just the two glances shift the pupils, so plain eyes look
      // straight ahead.
      eyePair(cr, face.x, face.y, face.r, face.gap, part != Part::Blink,
              part == Part::GlanceLeft    ? -1
              : part == Part::GlanceRight ? 1
                                          : 0);
      break;
    case Part::SirenOff:
    case Part::SirenRed:
    case Part::SirenBlue:
    case Part::SirenBoth:
      siren(cr, f, part == Part::SirenRed || part == Part::SirenBoth,
            part == Part::SirenBlue || part == Part::SirenBoth);
      break;
    default:
      penguinPart(cr, f, part);
      break;
  }
}

// The part a frame name ends in: "fire siren 2", "penguin wave 3", "tractor awake left".
Part partOf(std::string_view name) {
  static const std::vector<std::pair<std::string_view, Part>> tails = {
      {"eyes shut", Part::Blink},
      {"blink", Part::Blink},
      {"eyes", Part::Eyes},
      {"awake left", Part::GlanceLeft},
      {"glance left", Part::GlanceLeft},
      {"awake right", Part::GlanceRight},
      {"glance right", Part::GlanceRight},
      {"siren 1", Part::SirenBoth},
      {"siren 2", Part::SirenRed},
      {"siren 3", Part::SirenBlue},
      {"siren 4", Part::SirenOff},
      {"earmuff", Part::Earmuff},
      {"scarf", Part::Scarf},
      {"wave 1", Part::ArmDown},
      {"wave 2", Part::ArmMid},
      {"wave 3", Part::ArmUp}};
  // The first match wins. No tail here is the ending of another, so their order does not matter
  // yet; a short one such as "left" would have to come after "glance left" and "awake left". "fire
  // siren 2" gives SirenRed, the red lamp lit and the blue one dark.
  for (const auto& [tail, part] : tails) {
    if (endsWith(name, tail)) return part;
  }
  return Part::Body;  // "without", "plain"
}

// Draws from the corner (0, 0) in a square as wide as the size given; the radius is 1.5 short of
// half to keep the ink inside.
void wheel(cairo_t* cr, double size, Rgb hub, bool tractor) {
  const double c = size / 2, r = size / 2 - 1.5;
  cairo_arc(cr, c, c, r, 0, 2 * kPi);
  fillInk(cr, hex(0x3a3a42), 2);
  if (tractor) {
    // Sixteen treads, each an eighth of pi further round, make the full circle. Every bar is added
    // in its own turned coordinates, and all are filled together once the plain ones are back.
    for (int i = 0; i < 16; ++i) {
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_rotate(cr, i * kPi / 8);
      cairo_rectangle(cr, -r * 0.08, -r, r * 0.16, r * 0.18);
      cairo_restore(cr);
    }
    setColour(cr, hex(0x22222a));
    cairo_fill(cr);
  }
  cairo_arc(cr, c, c, r * 0.55, 0, 2 * kPi);
  fillInk(cr, hub, 1.6);
  // Five bolts, 72 degrees apart, at 0.32 of the radius, which keeps them within the hub's 0.55.
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * kPi / 5;
    cairo_arc(cr, c + std::cos(a) * r * 0.32, c + std::sin(a) * r * 0.32, r * 0.07, 0, 2 * kPi);
    setColour(cr, darker(hub, 0.4));
    cairo_fill(cr);
  }
  cairo_arc(cr, c, c, r * 0.14, 0, 2 * kPi);
  fillInk(cr, lighter(hub, 0.4), 1.2);
}

void puff(cairo_t* cr) { puffRing(cr, 56, 52, 21, 7, 22, 30, 0.9, 9); }

}  // namespace

// Expects the context's origin at the top left corner of the figure's box.
void drawCarPart(cairo_t* cr, std::string_view figureName, std::string_view frameName) {
  drawPart(cr, figure(std::string(figureName)), partOf(frameName));
}

void paintCarSheet(cairo_t* cr, std::string_view figure) {
  // Here figure is the name passed in and hides the function figure(), so the lookup is left to
  // drawCarPart.
  paintSheetFrames(cr, table(figure),
                   [figure](cairo_t* c, std::string_view name) { drawCarPart(c, figure, name); });
}

// The middle of the figure's box lands on (cx, cy), and scaling is about that point.
void drawFigure(cairo_t* cr, const std::string& name, double cx, double cy, double scale) {
  const Figure& f = figure(name);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cairo_save(cr);
  // Parts measure from the box's corner but wheels from its middle, so this shift is undone before
  // the wheels are drawn.
  cairo_translate(cr, -f.w / 2.0, -f.h / 2.0);
  drawPart(cr, f, Part::Body);
  drawPart(cr, f, Part::Eyes);
  if (f.name == "penguin") {
    drawPart(cr, f, Part::Scarf);
    drawPart(cr, f, Part::Earmuff);
    drawPart(cr, f, Part::ArmUp);
  }
  if (f.name == "fire" || f.name == "police") drawPart(cr, f, Part::SirenBoth);
  cairo_restore(cr);
  // Wheels come last, over the dark wells painted with the body. As wheel() starts from a corner,
  // half the size is taken off: one 40 wide at dx 60 begins at 40.
  for (const auto& w : f.wheels) {
    cairo_save(cr);
    cairo_translate(cr, w.dx - w.width / 2.0, w.dy - w.height / 2.0);
    wheel(cr, w.width, lighter(f.colour, 0.2), f.name == "tractor");
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void registerCars() {
  for (std::string_view key : sheets::kCarFigures) {
    const auto& sheet = table(key).getSheet();
    // The callback captures its own copy of the name, and the view handed to paintCarSheet points
    // into that copy.
    std::string figure(key);
    addImage({sheets::carSheetImage(key), sheet.contentWidth, sheet.contentHeight, true,
              [figure](cairo_t* cr) { paintCarSheet(cr, figure); }});
  }
  std::set<std::string_view> drawn;
  for (const auto& f : figures()) {
    for (const auto& w : f.wheels) {
      // Figures may share a wheel image. It is added once, with the hub colour and treads of the
      // first figure in the list that uses it.
      if (!drawn.insert(w.image).second) continue;
      // The same hub colour and tractor test as in drawFigure; change both together, or a figure
      // drawn whole will not match its wheel image.
      const Rgb hub = lighter(f.colour, 0.2);
      const bool tractor = f.name == "tractor";
      const int size = w.width;
      addImage({std::string(w.image), w.width, w.height, true,
                [size, hub, tractor](cairo_t* cr) { wheel(cr, size, hub, tractor); }});
    }
  }
  addImage({std::string(sheets::kPuffImage), 112, 105, true, puff});
}

}  // namespace assetgen

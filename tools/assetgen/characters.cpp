/*
 * Picks a drawing routine for each named frame and paints whole sheets with it. registerCharacters
 * adds one image per character, and its callback later runs paintCharacterSheet, which hands the
 * character's base table to paintSheetFrames. That walks the table's name index, clips and shifts
 * the context for each frame, and calls drawCharacterPart with the frame's name. Image size and
 * frame rectangles come from the same table, so they change together.
 */
#include "characters.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "kit.h"
#include "registry.h"
#include "sheets/brimselsprites/charactersheets.h"

namespace assetgen {
namespace {

namespace sheets = quindle::sheets;

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The frame number at the end of "bunny arm 3"; 1 when there is none.
int trailingNumber(std::string_view s) {
  // Reads a single digit, so a name ending in "12" gives 2. The cast matters because std::isdigit
  // is undefined for negative char values.
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.back()))) return 1;
  return s.back() - '0';
}

const BunnyLook kBunny1{};
const BunnyLook kBunny2{hex(0xc99a6b), hex(0xf3dfc6), hex(0xf6a5b8), hex(0xff8fb1)};
const ChickLook kChickLook{};

const sheets::SheetTable& baseTable(std::string_view character) {
  // Asks for scale 1, so the rectangles are in base units. A character without a table throws
  // here, already during registration.
  const auto* t = sheets::findSheetTable(sheets::characterSheetName(character, 1));
  if (!t) throw std::runtime_error("no sheet table for " + std::string(character));
  return *t;
}

}  // namespace

void drawCharacterPart(cairo_t* cr, std::string_view character, std::string_view name) {
  const int n = trailingNumber(name);
  if (character == "bunny1" || character == "bunny2") {
    const BunnyLook& look = character == "bunny1" ? kBunny1 : kBunny2;
    // Names are matched by their endings, and the last branch of each character takes whatever is
    // left, so a new kind of part needs its own test above it.
    if (endsWith(name, "without")) {
      bunnyBody(cr, look);
    } else if (endsWith(name, "eyes open")) {
      bunnyEyes(cr, true);
    } else if (endsWith(name, "eyes closed")) {
      bunnyEyes(cr, false);
    } else {
      bunnyArm(cr, look, n);
    }
  } else if (character == "chick1") {
    if (endsWith(name, "without")) {
      chick1Body(cr, kChickLook);
    } else if (name.find("head") != std::string_view::npos) {
      chick1Head(cr, kChickLook, n);
    } else {
      chick1Legs(cr, kChickLook, n);
    }
  } else if (character == "chick2") {
    if (endsWith(name, "without")) {
      chick2Body(cr, kChickLook);
    } else if (endsWith(name, "eye")) {
      chick2Eye(cr, true);
    } else if (endsWith(name, "blink")) {
      chick2Eye(cr, false);
    } else if (name.find("beak") != std::string_view::npos) {
      chick2Beak(cr, kChickLook, n);
    } else {
      chick2Legs(cr, kChickLook, n);
    }
  } else {
    if (endsWith(name, "without")) {
      chick3Body(cr, kChickLook);
    } else if (endsWith(name, "eyes")) {
      chick3Eyes(cr, true);
    } else if (endsWith(name, "blink")) {
      chick3Eyes(cr, false);
    } else if (endsWith(name, "topon")) {
      chick3Top(cr);
    } else {
      chick3Wings(cr, kChickLook, n);
    }
  }
}

void paintSheetFrames(cairo_t* cr, const sheets::SheetTable& table,
                      const std::function<void(cairo_t*, std::string_view)>& drawPart) {
  const auto& frames = table.getSheet().frames;
  for (const auto& [name, number] : table.frameIndex()) {
    // Frame numbers in the index count from 1 while the vector counts from 0; at() throws if a
    // number lies outside the table.
    const auto& f = frames.at(static_cast<size_t>(number - 1));
    cairo_save(cr);
    // The clip is set in sheet coordinates, so it must come before the translate. Clips can only
    // shrink, hence the save and restore around each frame.
    cairo_rectangle(cr, f.x, f.y, f.width, f.height);
    cairo_clip(cr);
    // Puts the untrimmed box's origin where the trimmed part meets its rectangle: with x 100 and
    // sourceX 12 the origin lies at 88, and source column 12 falls on sheet column 100.
    cairo_translate(cr, f.x - f.sourceX, f.y - f.sourceY);
    drawPart(cr, name);
    cairo_restore(cr);
  }
}

void paintCharacterSheet(cairo_t* cr, std::string_view character) {
  paintSheetFrames(cr, baseTable(character), [character](cairo_t* c, std::string_view name) {
    drawCharacterPart(c, character, name);
  });
}

void registerCharacters() {
  for (auto character : sheets::kCharacters) {
    const auto& sheet = baseTable(character).getSheet();
    // The callback runs after this loop has ended, so it keeps its own copy of the name.
    std::string c(character);
    addImage({sheets::characterSheetImage(character), sheet.contentWidth, sheet.contentHeight, true,
              [c](cairo_t* cr) { paintCharacterSheet(cr, c); }});
  }
}

}  // namespace assetgen

// Text drawn into images with Pango, in the system's font packages. A text whose font is not
// installed, or whose font lacks a character of it, is an error: never a blank or boxed image.
#pragma once

#include <cairo.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kit.h"

namespace assetgen {

struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TextStyle {
  std::string family;  // a family of the system's fonts: "DejaVu Sans", "Noto Sans CJK SC"
  bool bold = true;
  double size = 20;  // pixel height of the em, in base units
  // Thickens every stroke of the letters by this much on each side, in base units: a chunkier
  // display face from a light one.
  double grow = 0;
  // BCP 47 code of the text's language ("ja", "zh-Hans"): the line breaker and the shaper follow
  // its rules. Empty leaves it to Pango's guess.
  std::string language = {};
};

// How a text was set: the size it was shrunk to and its lines, as laid out.
struct TextFit {
  double size = 0;
  std::vector<std::string> lines;
};

// Throws FontError unless fontconfig finds the family itself (not a substitute) and that face
// has every character of the text.
void requireFontCovers(const TextStyle& style, const std::string& text);

// Draws the text centred in the box (x, y, w, h), shrunk to fit its width and wrapped to at most
// `maxLines` lines of even length, filled with `fill` and ringed with `outline` of width
// `outlineWidth` (none when 0). Right-to-left scripts are laid out by Pango.
TextFit drawTextInBox(cairo_t* cr, const std::string& text, const TextStyle& style, double x,
                      double y, double w, double h, Rgb fill, Rgb outline, double outlineWidth,
                      int maxLines = 1);

}  // namespace assetgen

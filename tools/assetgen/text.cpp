/*
 * Sets a string inside a box on a cairo context, or throws when the requested font cannot supply
 * it. drawTextInBox first runs requireFontCovers, then keeps one Pango layout for the whole job:
 * the size search, the evening of lines and the reading of extents act on whatever font and width
 * it was last given, so their order matters. The finished layout becomes a cairo path, which
 * paintLetters rings and fills. Fontconfig, Pango and cairo objects are released by hand, also
 * ahead of a throw.
 */
#include "text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>

namespace assetgen {
namespace {

// Fontconfig answers a match with the nearest font it has, so a substitute shows up only by
// comparing names. A font may list several family names, and the loop tries them by index until
// none is left, ignoring case.
bool familyMatches(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  }
  return false;
}

std::string describe(const TextStyle& style) {
  return "\"" + style.family + (style.bold ? " Bold" : "") + "\"";
}

// The size is absolute, in the context's units rather than points, so font resolution does not
// scale it. The layout copies the description, hence the free straight after.
void configureLayout(PangoLayout* layout, const TextStyle& style, double size) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, style.family.c_str());
  pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
}

// Appends each contour of the path to the context as a path of its own and runs `each` on it.
template <typename F>
void forEachContour(cairo_t* cr, const cairo_path_t* path, F each) {
  for (int i = 0; i < path->num_data;) {
    // A header's length counts itself and its points: a move (2), a curve (4) and a close (1) give
    // end = i + 7, where the next move starts another contour.
    int end = i + path->data[i].header.length;
    while (end < path->num_data && path->data[end].header.type != CAIRO_PATH_MOVE_TO) {
      end += path->data[end].header.length;
    }
    // Borrows a slice of the caller's path data, so it must not be destroyed as a path.
    cairo_path_t contour{CAIRO_STATUS_SUCCESS, path->data + i, end - i};
    cairo_new_path(cr);
    cairo_append_path(cr, &contour);
    each();
    i = end;
  }
}

// Paints the letters of the current path, thickened by `grow`, ringed with a bold outline
// outside them and a fine line inside their counters, so the hole of an "e" or an "o" stays open
// however bold the outline. Consumes the path.
void paintLetters(cairo_t* cr, Rgb fill, Rgb outline, double width, double grow) {
  cairo_path_t* letters = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (width > 0) {
    // The group keeps the CLEAR below from erasing the picture already on the context. Popping it
    // also restores the operator.
    cairo_push_group(cr);
    setColour(cr, outline);
    // A stroke straddles its path, so widths are doubled: grow 2.5 and width 4 give a 13 wide
    // line, 6.5 on each side, of which the inner 2.5 belongs to the letter.
    cairo_set_line_width(cr, (grow + width) * 2);
    cairo_stroke(cr);
    // Knock the bold line out of every contour's inside, counters included: each contour is
    // filled on its own, so a hole counts as inside too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, grow * 2);
    forEachContour(cr, letters, [cr, grow] {
      if (grow > 0) cairo_stroke_preserve(cr);
      cairo_fill(cr);
    });
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, letters);
    setColour(cr, outline);
    // The fill painted afterwards covers the `grow` part, leaving at most 0.6 of `width` visible
    // inside a counter.
    cairo_set_line_width(cr, grow * 2 + std::min(width, kLine) * 1.2);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_append_path(cr, letters);
  setColour(cr, fill);
  if (grow > 0) {
    cairo_set_line_width(cr, grow * 2);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  cairo_path_destroy(letters);
}

}  // namespace

void requireFontCovers(const TextStyle& style, const std::string& text) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(style.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Both substitutions must run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font || !familyMatches(font, style.family)) {
    if (font) FcPatternDestroy(font);
    throw FontError("font " + describe(style) +
                    " is not installed (install the system font package that has it)");
  }
  // The charset belongs to `font`, so the font has to outlive the loop.
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) charset = nullptr;
  const auto* p = reinterpret_cast<const FcChar8*>(text.c_str());
  int left = static_cast<int>(text.size());
  while (left > 0) {
    FcChar32 c = 0;
    int used = FcUtf8ToUcs4(p, &c, left);
    if (used <= 0) {
      FcPatternDestroy(font);
      throw FontError("text for font " + describe(style) + " is not valid UTF-8");
    }
    p += used;
    left -= used;
    // These characters steer layout and need no glyph. U+2060 is the joiner that joinPhrases puts
    // between characters.
    bool layoutOnly =
        c == ' ' || c == '\n' || c == 0x200c || c == 0x200d || c == 0x00a0 || c == 0x2060;
    if (!layoutOnly && (!charset || !FcCharSetHasChar(charset, c))) {
      FcPatternDestroy(font);
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      throw FontError("font " + describe(style) + " has no glyph for " + code + " in \"" + text +
                      "\"");
    }
  }
  FcPatternDestroy(font);
}

TextFit drawTextInBox(cairo_t* cr, const std::string& text, const TextStyle& style, double x,
                      double y, double w, double h, Rgb fill, Rgb outline, double outlineWidth,
                      int maxLines) {
  requireFontCovers(style, text);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Unhinted metrics keep the layout the same at every resolution twin.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  if (!style.language.empty()) {
    // The language guides the shaper and the line breaker.
    PangoLanguage* language = pango_language_from_string(style.language.c_str());
    pango_context_set_language(pango_layout_get_context(layout), language);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_language_new(language));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  // The layout must be told that its context's font options and language changed after it was
  // created.
  pango_layout_context_changed(layout);

  pango_layout_set_text(layout, text.c_str(), -1);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  const double edge = outlineWidth + style.grow;  // what the letters' outline adds on each side
  const double inner = w - edge * 2;
  double size = style.size;
  PangoRectangle ink, logical;
  // Leaves the layout wrapped at `width`, and later line counts read that state. With maxLines 1
  // no width is set, so Pango does not wrap.
  auto fitsIn = [&](double width) {
    if (maxLines > 1) {
      pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_get_extents(layout, &ink, &logical);
    double lw = logical.width / double(PANGO_SCALE);
    double lh = logical.height / double(PANGO_SCALE);
    return lw <= width + 0.01 && lh <= h - edge * 2 &&
           pango_layout_get_line_count(layout) <= maxLines;
  };
  // Shrink until the text fits the box in at most maxLines lines.
  for (int step = 0; step < 60; ++step) {
    configureLayout(layout, style, size);
    if (fitsIn(inner)) break;
    size *= 0.95;
  }
  double width = inner;
  if (maxLines > 1 && pango_layout_get_line_count(layout) > 1) {
    // Even the lines out: the narrowest width that still needs no more lines.
    const int lines = pango_layout_get_line_count(layout);
    // Bisection: `hi` moves only to widths that pass. With inner 152 the 106.4 wide range shrinks
    // to under 0.002 in 16 halvings.
    double lo = inner * 0.3, hi = inner;
    for (int step = 0; step < 16; ++step) {
      double mid = (lo + hi) / 2;
      // The count must match exactly, or a two-line text with maxLines 3 could be squeezed into
      // three.
      bool ok = fitsIn(mid) && pango_layout_get_line_count(layout) == lines;
      (ok ? hi : lo) = mid;
    }
    width = hi;
    // The last width tried may have failed, so the layout is set back to the accepted one.
    fitsIn(width);
  }
  if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
    g_object_unref(layout);
    throw FontError("font " + describe(style) + " left characters of \"" + text + "\" unshaped");
  }
  TextFit fit{size, {}};
  for (int i = 0; i < pango_layout_get_line_count(layout); ++i) {
    const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, i);
    // Pango's line offsets are in bytes, as substr needs. Word joiners stay in these strings, and
    // layoutAdverts strips them.
    fit.lines.push_back(
        text.substr(static_cast<size_t>(line->start_index), static_cast<size_t>(line->length)));
  }
  pango_layout_get_extents(layout, &ink, &logical);
  double lw = logical.width / double(PANGO_SCALE);
  double lh = logical.height / double(PANGO_SCALE);
  // A wrapped layout centres its lines within its set width, so that width is what gets centred: x
  // 46, w 152 and width 120 give 62. Otherwise the measured text is centred, less its own offset.
  double ox =
      maxLines > 1 ? x + (w - width) / 2 : x + (w - lw) / 2 - logical.x / double(PANGO_SCALE);
  double oy = y + (h - lh) / 2 - logical.y / double(PANGO_SCALE);
  // Saving shields the caller from the line and colour settings paintLetters changes.
  cairo_save(cr);
  cairo_move_to(cr, ox, oy);
  pango_cairo_layout_path(cr, layout);
  paintLetters(cr, fill, outline, outlineWidth, style.grow);
  cairo_restore(cr);
  g_object_unref(layout);
  return fit;
}

}  // namespace assetgen

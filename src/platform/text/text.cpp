/*
 * Draws lines of text through SDL_ttf into white textures that an Image tints, and wraps
 * paragraphs at the breaks Pango allows. A change to a Text leads through rerender to
 * TextEngine::render. Both render and measure build on layout, which splits the line with
 * visualRuns, gets a face for each run from the font library and adds up the sizes, so a measured
 * width agrees with the drawn one. The engine keeps opened fonts for all texts and a list of weak
 * pointers to the texts, which it redraws when the screen's scale changes.
 */
#include "platform/text/text.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/runtime.h"
#include "platform/sdl.h"
#include "platform/services/device.h"

namespace quindle::platform {

namespace {

// Fonts stay open between texts; past this many sizes and faces they are closed and reopened.
constexpr std::size_t kOpenFontsKept = 48;
// The widest texture a line may take, in pixels.
constexpr int kWidestLine = 8192;

// SDL_ttf opens fonts at whole pixel sizes: 12 at a scale of 1.5 becomes 18. The floor of 1 covers
// tiny sizes that would round to 0.
int pixelSizeFor(double size, double scale) {
  return std::max(1, static_cast<int>(std::lround(size * scale)));
}

}  // namespace

// Only records the style; the object is 0 by 0 until TextEngine::newText renders it. A size that
// is zero, negative or not finite becomes 12.
Text::Text(std::weak_ptr<TextEngine> engine, std::string text, const TextStyle& style)
    : Image(0, 0),
      engine_(std::move(engine)),
      text_(std::move(text)),
      font_(style.font),
      size_(style.size > 0 && std::isfinite(style.size) ? style.size : 12) {
  setTint(style.colour.r, style.colour.g, style.colour.b);
  name = '"' + text_ + '"';
}

void Text::setText(std::string text) {
  if (text == text_) return;
  // The name follows the words only while it is the one they gave; a name given stays.
  if (name == '"' + text_ + '"') name = '"' + text + '"';
  // Assigned after the name check, which needs the old words to tell a derived name from a given
  // one.
  text_ = std::move(text);
  rerender();
}

void Text::setFont(std::string font) {
  if (font == font_) return;
  font_ = std::move(font);
  rerender();
}

void Text::setFontSize(double size) {
  // Written as !(size > 0) so that NaN is refused as well. A refused size leaves the current one
  // and the drawn text alone.
  if (!(size > 0) || !std::isfinite(size) || size == size_) return;
  size_ = size;
  rerender();
}

bool Text::rightToLeft() const { return isRightToLeft(text_); }

void Text::rerender() {
  // Texts may outlive the engine; then the new value is stored and the last picture remains.
  if (auto engine = engine_.lock()) engine->render(*this);
}

TextEngine::TextEngine(Runtime& runtime) : runtime_(runtime), language_(deviceLocale().identifier) {
  // If this fails, layout returns empty lines, so texts get no size and no texture but the program
  // goes on.
  ready_ = TTF_Init() == 0;
  if (!ready_) std::fprintf(stderr, "text: cannot start SDL_ttf: %s\n", TTF_GetError());
  scale_ = runtime_.scaleFactor();
  frameWork_ = runtime_.addFrameWork([this](const FrameEvent&) { followScale(); });
}

TextEngine::~TextEngine() {
  // The frame work captured this engine's address, so it is removed first. Fonts must be closed
  // before TTF_Quit, which is called only to balance a successful TTF_Init.
  runtime_.removeFrameWork(frameWork_);
  for (auto& [key, font] : open_) TTF_CloseFont(sdl(font));
  open_.clear();
  if (ready_) TTF_Quit();
}

TextEngine& textEngine(Runtime& runtime) { return runtime.service<TextEngine>(); }

std::shared_ptr<Text> TextEngine::newText(std::string text, const TextStyle& style, Group* parent) {
  auto object = std::make_shared<Text>(weak_from_this(), std::move(text), style);
  render(*object);
  runtime_.adopt(object, parent);
  // Expired entries are swept only once the list has about doubled, which spreads the cost over
  // many creations. If 50 remain after a sweep, the next comes when the list has reached 116.
  if (texts_.size() >= 2 * prunedAt_ + 16) {
    std::erase_if(texts_, [](const std::weak_ptr<Text>& t) { return t.expired(); });
    prunedAt_ = texts_.size();
  }
  texts_.push_back(object);
  return object;
}

// A window moved to a screen of another density: every text is drawn again to stay crisp.
void TextEngine::followScale() {
  const double scale = runtime_.scaleFactor();
  if (scale == scale_) return;
  scale_ = scale;
  std::erase_if(texts_, [](const std::weak_ptr<Text>& t) { return t.expired(); });
  prunedAt_ = texts_.size();
  for (const auto& weak : texts_) {
    if (auto text = weak.lock(); text && !text->removed()) render(*text);
  }
}

// Gives an open font for a file, face index and pixel size, opening it on first use. The engine
// keeps ownership, so callers do not close it. Null means the file could not be opened; that is
// not cached, and the next request tries again.
NativeFont* TextEngine::open(const FontFace& face, int pixelSize) {
  const auto key = std::make_tuple(face.file, face.index, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  if (open_.size() >= kOpenFontsKept) {
    for (auto& [k, font] : open_) TTF_CloseFont(sdl(font));
    open_.clear();
  }
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!font) {
    // Every text in that face asks again; saying it once is enough.
    if (unopenable_.insert(face.file).second) {
      std::fprintf(stderr, "text: cannot open the font %s: %s\n", face.file.c_str(),
                   TTF_GetError());
    }
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_[key] = native(font);
  return native(font);
}

// Direction and script are settings of the font object, which several pieces may share. They must
// therefore be set just before each piece is measured and again before it is drawn. The shaping_
// flag limits the warning to one.
void TextEngine::shapeFor(const Piece& piece) {
  TTF_SetFontDirection(sdl(piece.font), piece.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  if (TTF_SetFontScriptName(sdl(piece.font), piece.scriptTag.c_str()) != 0 && shaping_) {
    shaping_ = false;
    std::fprintf(stderr, "text: SDL_ttf shapes no text here (%s); Arabic will not join\n",
                 TTF_GetError());
  }
}

TextEngine::Line TextEngine::layout(std::string_view text, std::string_view font, int pixelSize) {
  Line line;
  if (!ready_) return line;
  const std::u32string chars = decodeUtf8(text);
  // Decided from the whole line rather than per run, so that Han characters cut off from the kana
  // by a stretch of another writing still get Japanese forms.
  const HanForm han = hanFormFor(chars, language_);
  int descent = 0;
  auto measureFont = [&](TTF_Font* f) {
    line.ascent = std::max(line.ascent, TTF_FontAscent(f));
    descent = std::max(descent, TTF_FontHeight(f) - TTF_FontAscent(f));
  };
  for (auto& run : visualRuns(text)) {
    const auto face = library_.faceFor(font, run.writing, han, decodeUtf8(run.utf8));
    TTF_Font* f = face ? sdl(open(*face, pixelSize)) : nullptr;
    // A run without a usable font adds neither width nor a piece, and the rest of the line is
    // still laid out.
    if (!f) continue;
    Piece piece{native(f), std::move(run.utf8), run.rightToLeft, std::move(run.scriptTag), 0};
    shapeFor(piece);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, piece.utf8.c_str(), &w, &h) != 0) continue;
    piece.width = w;
    line.width += w;
    measureFont(f);
    line.pieces.push_back(std::move(piece));
  }
  if (line.pieces.empty()) {
    // An empty line still has the height of its font.
    if (const auto face = library_.faceFor(font, Writing::alphabetic, han, U"")) {
      if (TTF_Font* f = sdl(open(*face, pixelSize))) measureFont(f);
    }
  }
  line.height = line.ascent + descent;
  return line;
}

double TextEngine::measure(std::string_view text, std::string_view font, double size) {
  const double scale = runtime_.scaleFactor();
  // Layout counts pixels; dividing by the scale returns to content units, so 101 pixels at a scale
  // of 2 measure 50.5.
  return layout(text, font, pixelSizeFor(size, scale)).width / scale;
}

void TextEngine::render(Text& text) {
  const double scale = runtime_.scaleFactor();
  ++text.renders_;
  const Line line = layout(text.text(), text.font(), pixelSizeFor(text.fontSize(), scale));
  text.Image::setSize(line.width / scale, line.height / scale);
  text.ink_ = {};
  // Nothing to draw: the old texture is dropped, while the height set above stays, so an empty
  // text keeps the height of its line.
  if (line.width <= 0 || line.height <= 0) {
    text.Image::setTexture(nullptr);
    return;
  }
  const int width = std::min(line.width, kWidestLine);
  PixelImage pixels(width, line.height);
  // The bounds start inside out so that the first inked pixel sets all four. If they never cross,
  // as with a line of spaces, ink_ stays empty.
  int inkLeft = width, inkTop = line.height, inkRight = 0, inkBottom = 0;
  int x = 0;
  for (const auto& piece : line.pieces) {
    shapeFor(piece);
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(sdl(piece.font), piece.utf8.c_str(), {255, 255, 255, 255});
    SDL_Surface* rgba =
        drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    if (!rgba) {
      std::fprintf(stderr, "text: cannot draw %s: %s\n", text.name.c_str(), TTF_GetError());
      // The pen still moves on by the measured width, so the pieces after a failed one keep their
      // places.
      x += piece.width;
      continue;
    }
    // Lowers a piece with a smaller ascent onto the common baseline: with a line ascent of 24, a
    // font of 20 starts 4 rows down.
    const int top = line.ascent - TTF_FontAscent(sdl(piece.font));
    SDL_LockSurface(rgba);
    for (int j = 0; j < rgba->h; ++j) {
      const int y = top + j;
      if (y < 0 || y >= line.height) continue;
      // Rows are found by pitch, since a surface may pad its rows beyond the width in pixels.
      const auto* row = static_cast<const Rgba*>(
          static_cast<const void*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                   static_cast<std::ptrdiff_t>(j) * rgba->pitch));
      for (int i = 0; i < rgba->w; ++i) {
        const int px = x + i;
        if (px < 0 || px >= width || row[i].a == 0) continue;
        // Runs meet edge to edge; where an overhang reaches the neighbour the stronger ink wins.
        const Rgba had = pixels.at(px, y);
        pixels.set(px, y, {255, 255, 255, std::max(had.a, row[i].a)});
        inkLeft = std::min(inkLeft, px);
        inkRight = std::max(inkRight, px + 1);
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y + 1);
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    x += piece.width;
  }
  if (inkLeft < inkRight) {
    // Kept in content units like the size, and spans only the pixels that were inked rather than
    // the line's box.
    text.ink_ = {inkLeft / scale, inkTop / scale, (inkRight - inkLeft) / scale,
                 (inkBottom - inkTop) / scale};
  }
  text.Image::setTexture(
      runtime_.renderer().textures().makeTexture(pixels, TextureCache::Pixels::drop));
  if (width < line.width) {
    // A very long line keeps its measured box; only its start is drawn.
    auto frame = text.frame();
    // A line of 10000 pixels at a scale of 2 keeps its width of 5000, while its 8192-pixel texture
    // covers the first 4096 units. Without this placement the cut texture would not match the box.
    frame.placement = {0, 0, width / scale, line.height / scale};
    text.Image::setFrame(std::move(frame));
  }
}

std::shared_ptr<Text> newText(Runtime& runtime, std::string text, const TextStyle& style,
                              Group* parent) {
  return textEngine(runtime).newText(std::move(text), style, parent);
}

double measureText(Runtime& runtime, std::string_view text, const TextStyle& style) {
  return textEngine(runtime).measure(text, style.font, style.size);
}

namespace {

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

std::u32string trimmed(std::u32string_view line) {
  while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
  return std::u32string(line);
}

// Whether a line may break before each character, by Pango's rules for the language.
std::vector<bool> lineBreaks(std::u32string_view chars, const std::string& language) {
  const std::string utf8 = encodeUtf8(chars);
  // Pango fills one more entry than there are characters, for the position after the last one.
  std::vector<PangoLogAttr> attrs(chars.size() + 1);
  pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.size()), -1,
                      pango_language_from_string(language.empty() ? nullptr : language.c_str()),
                      attrs.data(), static_cast<int>(attrs.size()));
  std::vector<bool> breaks(chars.size() + 1);
  for (std::size_t i = 0; i < attrs.size(); ++i) breaks[i] = attrs[i].is_line_break;
  // A hyphen that opens a word ("Puzzles -sovelluksesta") stays with it, as newer Unicode rules
  // say and this Pango does not yet.
  for (std::size_t i = 1; i < chars.size(); ++i) {
    const bool hyphen = chars[i - 1] == U'-' || chars[i - 1] == U'\u2010';
    // In "a -b" the hyphen follows a space, so the break before 'b' is withdrawn. In "well-known"
    // a letter precedes the hyphen and the break stays allowed.
    if (hyphen && (i == 1 || isSpace(chars[i - 2]))) breaks[i] = false;
  }
  return breaks;
}

}  // namespace

std::vector<std::string> wrapText(Runtime& runtime, std::string_view text, const TextStyle& style,
                                  double maxWidth) {
  const std::string& language = textEngine(runtime).language();
  std::vector<std::string> lines;
  const std::u32string chars = decodeUtf8(text);
  std::size_t paragraphStart = 0;
  // The bound is inclusive so that an empty paragraph still yields a line: empty text gives one
  // empty line, and "a\n" gives "a" and an empty one.
  while (paragraphStart <= chars.size()) {
    std::size_t paragraphEnd = chars.find(U'\n', paragraphStart);
    if (paragraphEnd == std::u32string::npos) paragraphEnd = chars.size();
    const std::u32string_view paragraph(chars.data() + paragraphStart,
                                        paragraphEnd - paragraphStart);
    const std::vector<bool> breaks = lineBreaks(paragraph, language);
    // Pieces that cannot be split, each with the spaces after it, added while the line fits.
    std::u32string line;
    std::size_t pieceStart = 0;
    for (std::size_t i = 1; i <= paragraph.size(); ++i) {
      if (i < paragraph.size() && !breaks[i]) continue;
      const std::u32string_view piece = paragraph.substr(pieceStart, i - pieceStart);
      pieceStart = i;
      std::u32string longer = line + std::u32string(piece);
      // An empty line accepts any piece, so a word wider than maxWidth gets a line to itself
      // instead of being lost or looping. The whole candidate is measured without its outer
      // spaces, so a space at the break does not push a word down.
      if (trimmed(line).empty() ||
          measureText(runtime, encodeUtf8(trimmed(longer)), style) <= maxWidth) {
        line = std::move(longer);
      } else {
        lines.push_back(encodeUtf8(trimmed(line)));
        line = std::u32string(piece);
      }
    }
    lines.push_back(encodeUtf8(trimmed(line)));
    paragraphStart = paragraphEnd + 1;
  }
  return lines;
}

}  // namespace quindle::platform

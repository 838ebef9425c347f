#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/text/fonts.h"
#include "platform/tree/display.h"
#include "platform/tree/listeners.h"

namespace quindle::platform {

// SDL_ttf's font, opaque to game code (platform/sdl.h converts it).
struct NativeFont;

class Runtime;
class TextEngine;

struct TextStyle {
  // A font name of the game or a family of the system; empty for the system font.
  std::string font;
  // Content units, as the game's layouts give it.
  double size = 12;
  Tint colour;
};

// One line of text, shaped and drawn once into a texture at the screen's pixel density. Its
// width and height are the measured line in content units; the anchor works as for images.
class Text : public Image {
 public:
  Text(std::weak_ptr<TextEngine> engine, std::string text, const TextStyle& style);

  // Its text sets its picture and size: the image's setters of them do not exist on a text.
  void setTexture(TextureRef) = delete;
  void setSize(double, double) = delete;
  void setFrame(ImageFrame) = delete;

  // A text is named by its words in quotes until it is given a name of its own, which stays
  // whatever words it comes to show.
  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& font() const { return font_; }
  void setFont(std::string font);
  double fontSize() const { return size_; }
  // A size that is not a positive number is ignored.
  void setFontSize(double size);
  // The text is drawn white and tinted, so a new colour costs no drawing.
  void setColour(double r, double g, double b) { setTint(r, g, b); }
  bool rightToLeft() const;
  // How many times its texture was drawn.
  int renderCount() const { return renders_; }
  // The drawn letters' box, in content units from the top-left corner of the text's box; empty
  // for a text with no ink. Narrower and lower than the box, which keeps the font's full height.
  const Rect& inkBox() const { return ink_; }

 private:
  friend class TextEngine;
  void rerender();

  std::weak_ptr<TextEngine> engine_;
  std::string text_;
  std::string font_;
  double size_;
  int renders_ = 0;
  Rect ink_;
};

// The runtime's text service: fonts, shaping and drawing of every text.
class TextEngine : public std::enable_shared_from_this<TextEngine> {
 public:
  explicit TextEngine(Runtime& runtime);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  std::shared_ptr<Text> newText(std::string text, const TextStyle& style, Group* parent);
  // Width in content units of the text as it would be drawn.
  double measure(std::string_view text, std::string_view font, double size);
  // The game's language code; it chooses the Han forms of Chinese and Japanese texts.
  void setLanguage(std::string language) { language_ = std::move(language); }
  const std::string& language() const { return language_; }

  void render(Text& text);

 private:
  struct Piece {
    NativeFont* font;
    std::string utf8;
    bool rightToLeft;
    std::string scriptTag;
    int width;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
  };
  Line layout(std::string_view text, std::string_view font, int pixelSize);
  NativeFont* open(const FontFace& face, int pixelSize);
  void shapeFor(const Piece& piece);
  void followScale();

  Runtime& runtime_;
  bool ready_ = false;
  bool shaping_ = true;
  FontLibrary library_;
  std::map<std::tuple<std::string, int, int>, NativeFont*> open_;
  std::set<std::string> unopenable_;
  std::vector<std::weak_ptr<Text>> texts_;
  std::size_t prunedAt_ = 0;
  std::string language_;
  double scale_ = 0;
  ListenerId frameWork_ = 0;
};

TextEngine& textEngine(Runtime& runtime);

std::shared_ptr<Text> newText(Runtime& runtime, std::string text, const TextStyle& style = {},
                              Group* parent = nullptr);
double measureText(Runtime& runtime, std::string_view text, const TextStyle& style = {});

// The text broken into lines no wider than maxWidth where Pango's line breaking for the game's
// language allows: at spaces, between the characters of Chinese and Japanese but never before a
// closing mark or inside a Latin word among them. A word longer than a line stands alone; a line
// feed always breaks.
std::vector<std::string> wrapText(Runtime& runtime, std::string_view text, const TextStyle& style,
                                  double maxWidth);

}  // namespace quindle::platform

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quindle::platform {

// The platform's default font, and its bold cut. Any other name is one of the game's fonts
// ("CoolveticaRg-Regular", "PrintBold", "Helvetica") or a family of the system.
inline constexpr std::string_view kSystemFont = "";
inline constexpr std::string_view kSystemFontBold = "system-bold";

// Code points of UTF-8 text; a byte that starts no valid sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// The groups of writing systems that a font is chosen for.
enum class Writing { alphabetic, arabic, cjk };

// One stretch of a line in one writing system and one direction, in the order drawn from left
// to right. A right-to-left run is still in reading order: shaping lays it out.
struct TextRun {
  std::string utf8;
  Writing writing = Writing::alphabetic;
  bool rightToLeft = false;
  // ISO 15924 tag of its first letter, for shaping: "Latn", "Arab", "Hani" ...
  std::string scriptTag;
};

// A line split into runs and put into visual order: numbers and Latin words inside Arabic
// read left to right, the Arabic around them right to left.
std::vector<TextRun> visualRuns(std::string_view text);

// Whether the text's first strong letter reads right to left.
bool isRightToLeft(std::string_view text);

// Which Han glyph forms a line wants. Kana makes a line Japanese and Hangul Korean; otherwise
// the game's language decides ("zh-Hant", "ja", "ko"; anything else reads Simplified).
enum class HanForm { simplified, traditional, japanese, korean };
HanForm hanFormFor(std::u32string_view text, std::string_view language);

// A face of a font file of the system.
struct FontFace {
  std::string file;
  int index = 0;
  std::string family;
  bool operator==(const FontFace&) const = default;
};

// Finds, through fontconfig, the installed face that stands in for a font name of the game and
// covers a run of text. Cached per name and writing system.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The named font's own family where it covers the run, else the system's font for the run's
  // writing system, else any installed face that covers it. No value when fontconfig knows no
  // font at all.
  std::optional<FontFace> faceFor(std::string_view fontName, Writing writing, HanForm han,
                                  std::u32string_view run);

 private:
  struct Cached;
  std::optional<FontFace> search(std::string_view fontName, Writing writing, HanForm han,
                                 std::u32string_view run);

  std::map<std::string, std::shared_ptr<Cached>, std::less<>> cache_;
  std::vector<std::string> reported_;
};

}  // namespace quindle::platform

/*
 * Splits a line of UTF-8 text into runs of one direction and one writing, and finds an installed
 * font face for each run through fontconfig. visualRuns decodes the text, looks each character up
 * in kRanges, settles digits and neutrals from their neighbours, cuts the runs and reorders them
 * for drawing. A run's writing and the line's HanForm then go to FontLibrary::faceFor, which
 * answers from its cache while the cached face covers the run and otherwise searches. Coverage
 * sets from fontconfig are counted by hand here, so each Match has to be passed on or released.
 */
#include "platform/text/fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/services/ascii.h"
#include "platform/services/files.h"

namespace quindle::platform {

// Rejects one byte at a time: a bad sequence gives one U+FFFD and decoding resumes at the very
// next byte, so good text after it survives. The bytes E2 82 41 give U+FFFD, U+FFFD and 'A'. The
// output cannot have more code points than the input has bytes, which makes the reserve
// sufficient.
std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    char32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1F
                 : length == 3 ? lead & 0x0F
                               : lead & 0x07;
    // The length is checked against the end of the text before the loop reads any continuation
    // byte, so a sequence cut off at the end is rejected without reading past it.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text either.
    constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length and holds the smallest value that needs that many
    // bytes. C0 AF decodes to 0x2F, which is below the 0x80 required of two bytes, and so is
    // refused.
    if (valid && (c < least[static_cast<std::size_t>(length)] || c > 0x10FFFF ||
                  (c >= 0xD800 && c <= 0xDFFF))) {
      valid = false;
    }
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// Expects code points such as decodeUtf8 returns; values are not checked here. U+20AC takes the
// three-byte branch: 0xE0|2, 0x80|2 and 0x80|0x2C make E2 82 AC. The reserve is only a lower
// bound, one byte for each character.
std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {

// How a character takes part in ordering a line: a letter of either direction, a digit, or
// neither (spaces, punctuation, symbols, marks).
enum class Bidi { left, right, number, neutral };

// What the table knows of a character. The tag is empty where the character names no script by
// itself, and it views a string literal, so copies of this struct stay valid for as long as the
// program runs.
struct CharClass {
  Bidi bidi;
  Writing writing;
  std::string_view tag;
};

// Both ends are part of the range.
struct Range {
  char32_t first, last;
  CharClass cls;
};

constexpr CharClass kNeutral{Bidi::neutral, Writing::alphabetic, ""};

// Ranges in ascending order; what lies between them is neutral below U+0250 and an
// alphabetic letter above it.
constexpr Range kRanges[] = {
    {0x30, 0x39, {Bidi::number, Writing::alphabetic, ""}},
    {0x41, 0x5A, {Bidi::left, Writing::alphabetic, "Latn"}},
    {0x61, 0x7A, {Bidi::left, Writing::alphabetic, "Latn"}},
    {0xC0, 0xD6, {Bidi::left, Writing::alphabetic, "Latn"}},
    {0xD8, 0xF6, {Bidi::left, Writing::alphabetic, "Latn"}},
    {0xF8, 0x2AF, {Bidi::left, Writing::alphabetic, "Latn"}},
    {0x2B0, 0x36F, kNeutral},
    {0x370, 0x3FF, {Bidi::left, Writing::alphabetic, "Grek"}},
    {0x400, 0x52F, {Bidi::left, Writing::alphabetic, "Cyrl"}},
    {0x590, 0x5FF, {Bidi::right, Writing::alphabetic, "Hebr"}},
    {0x600, 0x65F, {Bidi::right, Writing::arabic, "Arab"}},
    {0x660, 0x669, {Bidi::number, Writing::arabic, "Arab"}},
    {0x66A, 0x6EF, {Bidi::right, Writing::arabic, "Arab"}},
    {0x6F0, 0x6F9, {Bidi::number, Writing::arabic, "Arab"}},
    {0x6FA, 0x6FF, {Bidi::right, Writing::arabic, "Arab"}},
    {0x700, 0x74F, {Bidi::right, Writing::alphabetic, "Syrc"}},
    {0x750, 0x77F, {Bidi::right, Writing::arabic, "Arab"}},
    {0x780, 0x86F, {Bidi::right, Writing::alphabetic, "Thaa"}},
    {0x870, 0x8FF, {Bidi::right, Writing::arabic, "Arab"}},
    {0x1100, 0x11FF, {Bidi::left, Writing::cjk, "Hang"}},
    {0x1E00, 0x1FFF, {Bidi::left, Writing::alphabetic, "Latn"}},
    {0x2000, 0x2E7F, kNeutral},
    {0x2E80, 0x2FFF, {Bidi::left, Writing::cjk, "Hani"}},
    {0x3000, 0x303F, {Bidi::neutral, Writing::cjk, ""}},
    {0x3040, 0x309F, {Bidi::left, Writing::cjk, "Hira"}},
    {0x30A0, 0x30FF, {Bidi::left, Writing::cjk, "Kana"}},
    {0x3100, 0x312F, {Bidi::left, Writing::cjk, "Bopo"}},
    {0x3130, 0x318F, {Bidi::left, Writing::cjk, "Hang"}},
    {0x3190, 0x31EF, {Bidi::left, Writing::cjk, "Hani"}},
    {0x31F0, 0x31FF, {Bidi::left, Writing::cjk, "Kana"}},
    {0x3200, 0x9FFF, {Bidi::left, Writing::cjk, "Hani"}},
    {0xA960, 0xA97F, {Bidi::left, Writing::cjk, "Hang"}},
    {0xAC00, 0xD7FF, {Bidi::left, Writing::cjk, "Hang"}},
    {0xE000, 0xF8FF, kNeutral},
    {0xF900, 0xFAFF, {Bidi::left, Writing::cjk, "Hani"}},
    {0xFB1D, 0xFB4F, {Bidi::right, Writing::alphabetic, "Hebr"}},
    {0xFB50, 0xFDFF, {Bidi::right, Writing::arabic, "Arab"}},
    {0xFE00, 0xFE6F, kNeutral},
    {0xFE70, 0xFEFE, {Bidi::right, Writing::arabic, "Arab"}},
    {0xFEFF, 0xFF0F, {Bidi::neutral, Writing::cjk, ""}},
    {0xFF10, 0xFF19, {Bidi::number, Writing::cjk, ""}},
    {0xFF1A, 0xFF20, {Bidi::neutral, Writing::cjk, ""}},
    {0xFF21, 0xFF3A, {Bidi::left, Writing::cjk, "Latn"}},
    {0xFF3B, 0xFF40, {Bidi::neutral, Writing::cjk, ""}},
    {0xFF41, 0xFF5A, {Bidi::left, Writing::cjk, "Latn"}},
    {0xFF5B, 0xFF65, {Bidi::neutral, Writing::cjk, ""}},
    {0xFF66, 0xFF9F, {Bidi::left, Writing::cjk, "Kana"}},
    {0xFFA0, 0xFFDC, {Bidi::left, Writing::cjk, "Hang"}},
    {0xFFDD, 0xFFFF, kNeutral},
    {0x1F000, 0x1FFFF, kNeutral},
    {0x20000, 0x3FFFF, {Bidi::left, Writing::cjk, "Hani"}},
};

// upper_bound finds the first range that starts after c, so the one before it is the sole
// candidate to hold c. This relies on kRanges being sorted and free of overlaps. For '[' (0x5B)
// the candidate ends at 0x5A, so it falls through to neutral; U+0531 lies in a gap above 0x250 and
// becomes a left-to-right letter without a tag.
CharClass classify(char32_t c) {
  const auto it = std::upper_bound(std::begin(kRanges), std::end(kRanges), c,
                                   [](char32_t v, const Range& r) { return v < r.first; });
  if (it != std::begin(kRanges) && c <= std::prev(it)->last) return std::prev(it)->cls;
  if (c < 0x250) return kNeutral;
  return {Bidi::left, Writing::alphabetic, ""};
}

bool isStrong(Bidi b) { return b == Bidi::left || b == Bidi::right; }

// The script given to a run in which no letter supplied a tag, such as a line of digits alone,
// which is shaped as "Latn".
std::string_view defaultTag(Writing w) {
  switch (w) {
    case Writing::arabic:
      return "Arab";
    case Writing::cjk:
      return "Hani";
    case Writing::alphabetic:
      break;
  }
  return "Latn";
}

// The first strong letter decides for the whole line. Digits and punctuation are passed over, and
// a line without any letter, or an empty one, reads left to right.
bool rightToLeftParagraph(const std::vector<CharClass>& classes) {
  for (const auto& c : classes) {
    if (isStrong(c.bidi)) return c.bidi == Bidi::right;
  }
  return false;
}

std::vector<CharClass> classifyAll(std::u32string_view text) {
  std::vector<CharClass> out;
  out.reserve(text.size());
  for (char32_t c : text) out.push_back(classify(c));
  return out;
}

}  // namespace

bool isRightToLeft(std::string_view text) {
  return rightToLeftParagraph(classifyAll(decodeUtf8(text)));
}

// All steps up to the cutting of runs work in reading order with one entry per character in
// parallel vectors; only the finished runs are moved into drawing order. Empty text gives no runs.
std::vector<TextRun> visualRuns(std::string_view text) {
  const std::u32string chars = decodeUtf8(text);
  const auto classes = classifyAll(chars);
  const std::size_t n = chars.size();
  const bool paragraphRtl = rightToLeftParagraph(classes);

  // Digits after left-to-right letters (or opening a left-to-right line) belong to them; other
  // digits stand inside right-to-left text and count as right-to-left for the neutrals.
  std::vector<Bidi> effective(n);
  Bidi lastStrong = paragraphRtl ? Bidi::right : Bidi::left;
  for (std::size_t i = 0; i < n; ++i) {
    Bidi b = classes[i].bidi;
    if (isStrong(b)) lastStrong = b;
    // This makes the digits in an Arabic sentence look right-to-left to the spaces around them, so
    // those spaces join the Arabic instead of the number.
    if (b == Bidi::number) b = lastStrong == Bidi::left ? Bidi::left : Bidi::right;
    effective[i] = b;
  }
  // Neutrals take the direction of the text on both sides where it agrees, else the line's.
  std::vector<bool> rtl(n);
  for (std::size_t i = 0; i < n;) {
    if (effective[i] != Bidi::neutral) {
      // Reads the character's own class rather than its effective direction: a digit that counts
      // as right-to-left for its neighbours is still drawn left to right itself.
      rtl[i] = classes[i].bidi == Bidi::right;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && effective[end] == Bidi::neutral) ++end;
    // The start and end of the line act as neighbours with the line's own direction. Inside the
    // line, effective[i - 1] cannot be neutral, because this loop consumes a whole stretch of
    // neutrals at once.
    const Bidi before = i > 0 ? effective[i - 1] : (paragraphRtl ? Bidi::right : Bidi::left);
    const Bidi after = end < n ? effective[end] : (paragraphRtl ? Bidi::right : Bidi::left);
    // In a left-to-right line, the space between a Latin and a Hebrew word has disagreeing sides
    // and goes left to right with the line; a space between two Hebrew words goes right to left.
    const bool value = before == after ? before == Bidi::right : paragraphRtl;
    for (; i < end; ++i) rtl[i] = value;
  }
  // Digits and neutrals are drawn in the writing of the letters they stand with.
  std::vector<Writing> writing(n);
  std::vector<std::string_view> tags(n);
  for (std::size_t i = 0; i < n; ++i) {
    writing[i] = classes[i].writing;
    tags[i] = classes[i].tag;
    if (isStrong(classes[i].bidi)) continue;
    // The character before is already settled, so its writing passes along a chain of digits and
    // spaces. Direction must match, since a run cannot hold both directions.
    if (i > 0 && rtl[i - 1] == rtl[i]) {
      writing[i] = writing[i - 1];
      continue;
    }
    // With nothing to inherit from behind, the next letter in the same direction stretch decides.
    // In "123 漢字" the first digit finds 漢 and becomes cjk, the other digits and the space copy it,
    // and the line stays one run. If there is no such letter, the character keeps the writing of
    // its own class.
    for (std::size_t k = i + 1; k < n && rtl[k] == rtl[i]; ++k) {
      if (isStrong(classes[k].bidi)) {
        writing[i] = classes[k].writing;
        break;
      }
    }
  }

  std::vector<TextRun> runs;
  for (std::size_t i = 0; i < n;) {
    std::size_t end = i;
    std::string_view tag;
    // A run ends where direction or writing changes, not where the script does: Greek followed by
    // Latin is one alphabetic run, tagged "Grek" after its first letter.
    while (end < n && rtl[end] == rtl[i] && writing[end] == writing[i]) {
      if (tag.empty() && !tags[end].empty() && isStrong(classes[end].bidi)) tag = tags[end];
      ++end;
    }
    if (tag.empty()) tag = defaultTag(writing[i]);
    runs.push_back({encodeUtf8(std::u32string_view(chars).substr(i, end - i)), writing[i],
                    static_cast<bool>(rtl[i]), std::string(tag)});
    i = end;
  }

  // Into drawing order: a right-to-left line runs backwards but for its left-to-right
  // stretches; a left-to-right line turns only its right-to-left stretches around.
  if (paragraphRtl) std::reverse(runs.begin(), runs.end());
  for (std::size_t i = 0; i < runs.size();) {
    std::size_t end = i;
    // A stretch can hold several runs of one direction that differ in writing. With Latin followed
    // by Han inside a right-to-left line, the full reversal swapped the two, and turning the
    // stretch again restores their order. The characters within a run are not touched.
    const bool turn = paragraphRtl ? !runs[i].rightToLeft : runs[i].rightToLeft;
    while (end < runs.size() && runs[end].rightToLeft == runs[i].rightToLeft) ++end;
    if (turn)
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  return runs;
}

// Letters in the text outrank the language, and the first kana or Hangul found settles it. Han
// characters alone prove nothing, so they fall through to the language. Prefixes are compared
// case-sensitively, and longer identifiers match too: "zh-Hant-HK" gives the traditional form.
HanForm hanFormFor(std::u32string_view text, std::string_view language) {
  for (char32_t c : text) {
    const std::string_view tag = classify(c).tag;
    if (tag == "Hira" || tag == "Kana") return HanForm::japanese;
    if (tag == "Hang") return HanForm::korean;
  }
  auto starts = [&](std::string_view prefix) { return language.starts_with(prefix); };
  if (starts("zh-Hant") || starts("zh_Hant") || starts("zh-TW") || starts("zh_TW") ||
      starts("zh-HK") || starts("zh_HK") || starts("zh-MO") || starts("zh_MO")) {
    return HanForm::traditional;
  }
  if (starts("ja")) return HanForm::japanese;
  if (starts("ko")) return HanForm::korean;
  return HanForm::simplified;
}

namespace {

// One row maps a font name used by the game to a fontconfig request. Weight and width are
// fontconfig's own constants, and the weight also steers the search of last resort in
// anyFaceCovering.
struct FontChoice {
  std::string_view name;
  // The family for alphabetic writing; other writings use the system's faces of that weight.
  std::string_view family;
  int weight;
  int width;
};

constexpr FontChoice kFonts[] = {
    {kSystemFont, "Noto Sans", FC_WEIGHT_REGULAR, FC_WIDTH_NORMAL},
    {kSystemFontBold, "Noto Sans", FC_WEIGHT_BOLD, FC_WIDTH_NORMAL},
    // A tall, narrow, friendly grotesque.
    {"CoolveticaRg-Regular", "DejaVu Sans", FC_WEIGHT_BOLD, FC_WIDTH_CONDENSED},
    // Bold letters printed by hand, as a picture book writes them.
    {"PrintBold", "Comic Neue", FC_WEIGHT_BOLD, FC_WIDTH_NORMAL},
    {"Helvetica", "Noto Sans", FC_WEIGHT_REGULAR, FC_WIDTH_NORMAL},
};

// Families in order of preference, tried after the named font's own. The Han form matters to cjk
// alone, where it picks the regional cut of the same typeface, because one code point can have
// different glyph shapes by region.
std::vector<std::string_view> fallbackFamilies(Writing writing, HanForm han) {
  switch (writing) {
    case Writing::arabic:
      return {"Noto Sans Arabic", "Noto Kufi Arabic", "DejaVu Sans"};
    case Writing::cjk:
      switch (han) {
        case HanForm::traditional:
          return {"Noto Sans CJK TC"};
        case HanForm::japanese:
          return {"Noto Sans CJK JP"};
        case HanForm::korean:
          return {"Noto Sans CJK KR"};
        case HanForm::simplified:
          break;
      }
      return {"Noto Sans CJK SC"};
    case Writing::alphabetic:
      break;
  }
  return {"Noto Sans", "DejaVu Sans"};
}

// Zero-width and control characters need no glyph of their own.
bool needsGlyph(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x200B && c <= 0x200F) && !(c >= 0x2028 && c <= 0x202E) &&
         !(c >= 0xFE00 && c <= 0xFE0F) && c != 0xFEFF;
}

// A face must hold the whole run, since a run is drawn with a single font. An empty run is covered
// by any face with a known charset, which lets a caller ask for a font's metrics without text; a
// face without a charset covers nothing.
bool covers(const FcCharSet* charset, std::u32string_view run) {
  if (!charset) return false;
  return std::all_of(run.begin(), run.end(), [&](char32_t c) {
    return !needsGlyph(c) || FcCharSetHasChar(charset, static_cast<FcChar32>(c));
  });
}

// Has no destructor, and copies share one charset pointer, so exactly one holder must release it
// or hand it to a Cached.
struct Match {
  FontFace face;
  FcCharSet* charset = nullptr;  // owned
};

// The face fontconfig gives for a pattern, as file, index, family and coverage.
std::optional<Match> faceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  FcChar8* family = nullptr;
  FcCharSet* charset = nullptr;
  // A face without a file cannot be opened, so it counts as no match. The other properties are
  // optional and keep the defaults set above when they are absent.
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  FcPatternGetString(font, FC_FAMILY, 0, &family);
  FcPatternGetCharSet(font, FC_CHARSET, 0, &charset);
  Match m;
  m.face = {reinterpret_cast<const char*>(file), index,
            family ? reinterpret_cast<const char*>(family) : ""};
  // The strings and the charset belong to the pattern, which the callers destroy soon after. The
  // strings are copied into the face, and FcCharSetCopy takes a reference that keeps the coverage
  // alive.
  m.charset = charset ? FcCharSetCopy(charset) : nullptr;
  return m;
}

// The caller destroys the returned pattern. Both substitutions are needed before matching: the
// first applies the user's and system's configuration, the second fills in the properties left
// unset.
FcPattern* patternFor(std::string_view family, int weight, int width) {
  FcPattern* p = FcPatternCreate();
  // A string_view need not end in a null byte, which fontconfig's string functions expect.
  const std::string name(family);
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, weight);
  FcPatternAddInteger(p, FC_WIDTH, width);
  FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  return p;
}

// The installed face of exactly that family nearest the weight and width, if there is one.
std::optional<Match> installedFamily(std::string_view family, int weight, int width) {
  FcPattern* p = patternFor(family, weight, width);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  if (!font) return std::nullopt;
  // FcFontMatch returns the nearest font even when the family is not installed, so the answer has
  // to be checked by name. A font may list several family names, and a match with any of them is
  // enough.
  bool same = false;
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    same = same || equalsIgnoringAsciiCase(reinterpret_cast<const char*>(name), family);
  }
  std::optional<Match> m = same ? faceOf(font) : std::nullopt;
  FcPatternDestroy(font);
  return m;
}

// Of every installed face, ordered by closeness to a plain sans of that weight, the first that
// covers the run; else the closest of all.
std::optional<Match> anyFaceCovering(int weight, std::u32string_view run) {
  FcPattern* p = patternFor("sans-serif", weight, FC_WIDTH_NORMAL);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, p, FcTrue, nullptr, &result);
  std::optional<Match> found;
  if (set) {
    for (int i = 0; i < set->nfont && !found; ++i) {
      // Entries of a sorted set are not complete until they are prepared against the request.
      // Preparing creates a new pattern, which is destroyed on each pass after faceOf has copied
      // what it needs.
      FcPattern* font = FcFontRenderPrepare(nullptr, p, set->fonts[i]);
      if (!font) continue;
      FcCharSet* charset = nullptr;
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
          covers(charset, run)) {
        found = faceOf(font);
      }
      FcPatternDestroy(font);
    }
    // The closest face is better than no text, even if some characters lack a glyph. The caller
    // must test the coverage again, because the result does not say which case occurred.
    if (!found && set->nfont > 0) {
      if (FcPattern* font = FcFontRenderPrepare(nullptr, p, set->fonts[0])) {
        found = faceOf(font);
        FcPatternDestroy(font);
      }
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(p);
  return found;
}

}  // namespace

// Takes over the charset reference of a Match and releases it with the cache entry. It is held
// through shared_ptr and must not be copied, as two copies would release the same reference.
struct FontLibrary::Cached {
  FontFace face;
  FcCharSet* charset = nullptr;
  ~Cached() {
    if (charset) FcCharSetDestroy(charset);
  }
};

// Loads fontconfig's default configuration, the one meant by the null configuration passed to the
// calls above.
FontLibrary::FontLibrary() { FcInit(); }

FontLibrary::~FontLibrary() = default;

namespace {

// The two enum values become one digit each: "Helvetica" with cjk and japanese gives
// "Helvetica|22". This stays unambiguous while neither enum has more than ten values.
std::string cacheKey(std::string_view fontName, Writing writing, HanForm han) {
  std::string key(fontName);
  key += '|';
  key += static_cast<char>('0' + static_cast<int>(writing));
  key += static_cast<char>('0' + static_cast<int>(han));
  return key;
}

}  // namespace

std::optional<FontFace> FontLibrary::faceFor(std::string_view fontName, Writing writing,
                                             HanForm han, std::u32string_view run) {
  // A cached face was chosen for an earlier run, so its coverage is tested against this one. On a
  // miss the search runs, but the entry stays in place for the runs it does cover.
  if (auto it = cache_.find(cacheKey(fontName, writing, han));
      it != cache_.end() && covers(it->second->charset, run)) {
    return it->second->face;
  }
  return search(fontName, writing, han, run);
}

std::optional<FontFace> FontLibrary::search(std::string_view fontName, Writing writing, HanForm han,
                                            std::u32string_view run) {
  const FontChoice* choice = nullptr;
  for (const auto& f : kFonts) {
    if (f.name == fontName) choice = &f;
  }
  const int weight = choice ? choice->weight : FC_WEIGHT_REGULAR;
  const int width = choice ? choice->width : FC_WIDTH_NORMAL;
  std::vector<std::string_view> families;
  // The game's font names apply to alphabetic text alone; Arabic and cjk runs go straight to the
  // fallback families. A name that is not in kFonts is tried as a family name itself.
  if (writing == Writing::alphabetic) families.push_back(choice ? choice->family : fontName);
  for (auto family : fallbackFamilies(writing, han)) families.push_back(family);

  // Ownership of the charset moves into the Cached. If the key is already taken, emplace drops its
  // copy and the local pointer frees the charset on return, after the face has been copied out.
  auto remember = [&](Match m) {
    auto cached = std::make_shared<Cached>();
    cached->face = m.face;
    cached->charset = m.charset;
    // A face found for one run is kept only where none was yet.
    cache_.emplace(cacheKey(fontName, writing, han), cached);
    return cached->face;
  };
  // Runs that no cached face covers are searched again each time they are drawn, so a message is
  // printed once per library and then held back by its exact text.
  auto report = [&](const std::string& message) {
    if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
    reported_.push_back(message);
    std::fprintf(stderr, "fonts: %s\n", message.c_str());
  };

  if (!choice && writing == Writing::alphabetic && !installedFamily(fontName, weight, width)) {
    report("no font " + quotedForLog(fontName) + " is installed; the system font stands in");
  }
  for (auto family : families) {
    if (auto m = installedFamily(family, weight, width)) {
      // The first family that covers the run wins, which keeps the named font ahead of the
      // fallbacks. A face that fails is dropped along with its charset before the next is tried.
      if (covers(m->charset, run)) return remember(*m);
      if (m->charset) FcCharSetDestroy(m->charset);
    }
  }
  auto m = anyFaceCovering(weight, run);
  if (!m) {
    report("fontconfig knows no font at all");
    return std::nullopt;
  }
  if (covers(m->charset, run)) return remember(*m);
  report("no installed font covers " + quotedForLog(encodeUtf8(run)));
  // This face is returned without being cached, as it does not cover the run it was found for.
  // Nothing takes over the charset, so it is released here.
  const FontFace face = m->face;
  if (m->charset) FcCharSetDestroy(m->charset);
  return face;
}

}  // namespace quindle::platform

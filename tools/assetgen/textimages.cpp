// Each language is set in a system font that has its script.
#include "textimages.h"

#include <cairo.h>

#include <string>

#include "kit.h"
#include "registry.h"
#include "text.h"

namespace assetgen {
namespace {
struct AdvertText {
  const char* code;
  // Chinese, Japanese and Korean may break a line between any two characters, so there a line
  // breaks only between phrases: at a space, or at a "|" written between two phrases.
  const char* text;
  const char* family;
  bool phrases = false;
};

// White, so the title's fill colour tints it.
const AdvertText kAdverts[] = {
    {"en", "More fun games for little ones!", "DejaVu Sans"},
    {"fr", "Plus de jeux amusants pour les petits !", "DejaVu Sans"},
    {"it", "Altri giochi divertenti per i più piccoli!", "DejaVu Sans"},
    {"de", "Mehr lustige Spiele für die Kleinen!", "DejaVu Sans"},
    {"es", "¡Más juegos divertidos para los peques!", "DejaVu Sans"},
    {"pt", "Mais jogos divertidos para os pequenos!", "DejaVu Sans"},
    {"zh-Hans", "更多|适合|小朋友的|趣味游戏！", "Noto Sans CJK SC", true},
    {"zh-Hant", "更多|適合|小朋友的|趣味遊戲！", "Noto Sans CJK TC", true},
    {"ja", "小さな|子どもが|楽しめる|ゲームが|もっと！", "Noto Sans CJK JP", true},
    {"ko", "아이들을 위한 더 재미있는 게임!", "Noto Sans CJK KR", true},
    {"sv", "Fler roliga spel för de små!", "DejaVu Sans"},
    {"da", "Flere sjove spil til de små!", "DejaVu Sans"},
    {"nl", "Meer leuke spelletjes voor kleintjes!", "DejaVu Sans"},
    {"nb", "Flere morsomme spill for de små!", "DejaVu Sans"},
    {"fi", "Lisää hauskoja pelejä pienille!", "DejaVu Sans"},
    {"ru", "Больше весёлых игр для малышей!", "DejaVu Sans"},
    {"ar", "المزيد من الألعاب الممتعة للصغار!", "Noto Sans Arabic"},
};

// One size for every language; only a text that does not fit at it is set smaller.
constexpr double kAdvertSize = 17;
constexpr int kAdvertLines = 3;

std::string withoutMarks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '|') out += c;
  }
  return out;
}

// A text in phrases as it is set: word joiners between the characters of each phrase, so the
// line breaker keeps the phrase whole.
std::string joinPhrases(const std::string& text) {
  const std::string joiner = "\u2060";
  std::string out;
  bool joinNext = false;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xf0) {
      n = 4;
    } else if (lead >= 0xe0) {
      n = 3;
    } else if (lead >= 0xc0) {
      n = 2;
    }
    std::string ch = text.substr(i, n);
    i += n;
    if (ch == "|" || ch == " ") {
      if (ch == " ") out += ch;
      joinNext = false;
      continue;
    }
    if (joinNext) out += joiner;
    out += ch;
    joinNext = true;
  }
  return out;
}

TextFit drawAdvert(cairo_t* cr, const AdvertText& a) {
  return drawTextInBox(cr, a.phrases ? joinPhrases(a.text) : a.text,
                       {a.family, true, kAdvertSize, 0, a.code}, kAdvertTextX, kAdvertTextY,
                       kAdvertTextW, kAdvertTextH, kWhite, hex(0x202020), 0, kAdvertLines);
}

void rateButton(cairo_t* cr) {
  pill(cr, 3, 3, 349, 52, hex(0xff6f61), hex(0xc0392b));
  for (int i = 0; i < 2; ++i) {
    starPath(cr, i ? 328 : 27, 28, 14, 6.3);
    fillInk(cr, hex(0xffd23a), 2);
  }
  drawTextInBox(cr, "Please Rate this App", {"DejaVu Sans", true, 30}, 46, 6, 263, 44, kWhite, kInk,
                2);
}

}  // namespace

void registerTextImages() {
  for (const auto& ad : kAdverts) {
    AdvertText a = ad;
    addImage({std::string("ad1-") + a.code + ".png", 365, 163, true,
              [a](cairo_t* cr) { drawAdvert(cr, a); }});
  }
  addImage({"parents-button-en.png", 112, 28, true, [](cairo_t* cr) {
              drawTextInBox(cr, "Parents", {"DejaVu Sans", true, 24}, 0, 0, 112, 28, kWhite,
                            hex(0x1f4f6b), 2);
            }});
  addImage({"ratebutton.png", 355, 58, true, rateButton});
}

std::vector<AdvertLayout> layoutAdverts() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 365, 163);
  cairo_t* cr = cairo_create(surface);
  std::vector<AdvertLayout> out;
  for (const auto& a : kAdverts) {
    TextFit fit = drawAdvert(cr, a);
    for (auto& line : fit.lines) {
      for (size_t at; (at = line.find("\u2060")) != std::string::npos;) line.erase(at, 3);
    }
    out.push_back({a.code, withoutMarks(a.text), fit});
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace assetgen

// Images that carry words: the house advert's text in every language, the English Parents
// label and the English rate button. Each language is set in a system font that has its script.
#include <string>

#include "kit.h"
#include "registry.h"
#include "text.h"

namespace assetgen {
namespace {
struct AdvertText {
  const char* code;
  const char* text;
  const char* family;
};

// White, so the title's fill colour tints it.
const AdvertText kAdverts[] = {
    {"en", "More fun games for little ones!", "DejaVu Sans"},
    {"fr", "Plus de jeux amusants pour les petits !", "DejaVu Sans"},
    {"it", "Altri giochi divertenti per i più piccoli!", "DejaVu Sans"},
    {"de", "Mehr lustige Spiele für die Kleinen!", "DejaVu Sans"},
    {"es", "¡Más juegos divertidos para los peques!", "DejaVu Sans"},
    {"pt", "Mais jogos divertidos para os pequenos!", "DejaVu Sans"},
    {"zh-Hans", "更多适合小朋友的趣味游戏！", "Noto Sans CJK SC"},
    {"zh-Hant", "更多適合小朋友的趣味遊戲！", "Noto Sans CJK TC"},
    {"ja", "小さな子どもが楽しめるゲームがもっと！", "Noto Sans CJK JP"},
    {"ko", "아이들을 위한 더 재미있는 게임!", "Noto Sans CJK KR"},
    {"sv", "Fler roliga spel för de små!", "DejaVu Sans"},
    {"da", "Flere sjove spil til de små!", "DejaVu Sans"},
    {"nl", "Meer leuke spelletjes voor kleintjes!", "DejaVu Sans"},
    {"nb", "Flere morsomme spill for de små!", "DejaVu Sans"},
    {"fi", "Lisää hauskoja pelejä pienille!", "DejaVu Sans"},
    {"ru", "Больше весёлых игр для малышей!", "DejaVu Sans"},
    {"ar", "المزيد من الألعاب الممتعة للصغار!", "Noto Sans Arabic"},
};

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
    addImage({std::string("ad1-") + a.code + ".png", 365, 163, true, [a](cairo_t* cr) {
                // Left part of the banner: the advert's picture covers its right end.
                drawTextInBox(cr, a.text, {a.family, true, 40}, 24, 24, 236, 115, kWhite,
                              hex(0x202020), 0, 2);
              }});
  }
  addImage({"parents-button-en.png", 112, 28, true, [](cairo_t* cr) {
              drawTextInBox(cr, "Parents", {"DejaVu Sans", true, 24}, 0, 0, 112, 28, kWhite,
                            hex(0x1f4f6b), 2);
            }});
  addImage({"ratebutton.png", 355, 58, true, rateButton});
}

}  // namespace assetgen

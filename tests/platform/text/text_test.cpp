#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/text/fonts.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Alpha-weighted ink of a screenshot inside a box of content units, at a given density.
double inkIn(const PixelImage& shot, double scale, Rect box) {
  double ink = 0;
  for (int y = static_cast<int>(box.y * scale); y < static_cast<int>((box.y + box.h) * scale);
       ++y) {
    for (int x = static_cast<int>(box.x * scale); x < static_cast<int>((box.x + box.w) * scale);
         ++x) {
      const Rgba c = shot.atOrClear(x, y);
      ink += (c.r + c.g + c.b) / (3 * 255.0);
    }
  }
  return ink;
}

class TextTest : public ::testing::Test {
 protected:
  HeadlessHost host;
  Runtime& rt = host.runtime();
};

// Scripts find a text by its name: its words in quotes, until it is given one that stays.
TEST_F(TextTest, ANameGivenStaysWhateverTheTextShows) {
  auto count = newText(rt, "9", {"", 20, {}});
  EXPECT_EQ(count->name, "\"9\"");
  count->setText("12");
  EXPECT_EQ(count->name, "\"12\"");
  count->name = "piecescount";
  for (const char* shown : {"16", "20", "16"}) {
    count->setText(shown);
    EXPECT_EQ(count->text(), shown);
    EXPECT_EQ(count->name, "piecescount");
  }
}

TEST_F(TextTest, ArabicIsShapedIntoJoinedLetters) {
  // Joined letters take their narrow initial and medial forms; the same letters kept apart by
  // a zero-width non-joiner stand in their wide isolated forms.
  const std::u32string word = U"تطبيقات";
  std::u32string apart;
  for (char32_t c : word) {
    if (!apart.empty()) apart += U'\u200C';
    apart += c;
  }
  const TextStyle style{"", 30, {}};
  const double joined = measureText(rt, encodeUtf8(word), style);
  const double isolated = measureText(rt, encodeUtf8(apart), style);
  EXPECT_GT(joined, 0);
  EXPECT_LT(joined, 0.8 * isolated) << "joined " << joined << ", isolated " << isolated;
}

TEST_F(TextTest, ArabicAndJapaneseTextsDrawInkWhereTheyStand) {
  auto arabic = newText(rt, "قيّم التطبيق", {"CoolveticaRg-Regular", 26, {}});
  arabic->setPosition(240, 80);
  auto japanese = newText(rt, "パズルの設定", {"PrintBold", 26, {}});
  japanese->setPosition(240, 220);
  host.frames(1);
  const PixelImage shot = host.screenshot();
  for (const auto& text : {arabic, japanese}) {
    SCOPED_TRACE(text->text());
    EXPECT_GT(text->width(), 60);
    EXPECT_GT(text->height(), 20);
    const Rect box{text->x() - text->width() / 2, text->y() - text->height() / 2, text->width(),
                   text->height()};
    // A fair share of the box is ink, and none lies just beside it.
    EXPECT_GT(inkIn(shot, 1, box), 0.08 * box.w * box.h);
    EXPECT_EQ(inkIn(shot, 1, {box.x + box.w + 2, box.y, 20, box.h}), 0);
    EXPECT_EQ(inkIn(shot, 1, {box.x - 22, box.y, 20, box.h}), 0);
  }
  // Checked by eye: the Arabic joined and right to left, the Japanese in a Japanese face.
  EXPECT_TRUE(testing::matchesGolden(shot, "texts.png"));
}

// The ink box is where the letters are drawn: every edge of it has ink just inside and none
// just outside, and it is smaller than the line's box, which keeps the font's whole height and
// the letters' side bearings. An accent and a descender reach past a plain x-height.
TEST_F(TextTest, TheInkBoxHoldsExactlyTheDrawnLetters) {
  struct Case {
    std::string words;
    std::string font;
  };
  const Case cases[] = {{"nun", "CoolveticaRg-Regular"},
                        {"Égypte", "CoolveticaRg-Regular"},
                        {"قيّم التطبيق", "PrintBold"},
                        {"輪郭：", "CoolveticaRg-Regular"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    auto text = newText(rt, c.words, {c.font, 30, {}});
    text->setAnchor(0, 0);
    text->setPosition(100, 100);
    host.frames(1);
    const PixelImage shot = host.screenshot();
    const Rect& ink = text->inkBox();
    ASSERT_GT(ink.w, 0);
    EXPECT_GE(ink.x, 0);
    EXPECT_GE(ink.y, 0);
    EXPECT_LE(ink.x + ink.w, text->width());
    EXPECT_LT(ink.h, text->height());
    const Rect box{100 + ink.x, 100 + ink.y, ink.w, ink.h};
    EXPECT_GT(inkIn(shot, 1, {box.x, box.y, 1, box.h}), 0);
    EXPECT_GT(inkIn(shot, 1, {box.x + box.w - 1, box.y, 1, box.h}), 0);
    EXPECT_GT(inkIn(shot, 1, {box.x, box.y, box.w, 1}), 0);
    EXPECT_GT(inkIn(shot, 1, {box.x, box.y + box.h - 1, box.w, 1}), 0);
    EXPECT_EQ(inkIn(shot, 1, {box.x - 3, box.y - 3, 3, box.h + 6}), 0);
    EXPECT_EQ(inkIn(shot, 1, {box.x + box.w, box.y - 3, 3, box.h + 6}), 0);
    EXPECT_EQ(inkIn(shot, 1, {box.x, box.y - 3, box.w, 3}), 0);
    EXPECT_EQ(inkIn(shot, 1, {box.x, box.y + box.h, box.w, 3}), 0);
    text->removeSelf();
  }
  // Text with no letters has no ink.
  EXPECT_EQ(newText(rt, " ", {"PrintBold", 30, {}})->inkBox().w, 0);
}

TEST(TextRuns, PutMixedDirectionsIntoDrawingOrder) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, bool>> runs;  // text and right to left, left first
  };
  const Case cases[] = {
      {"Puzzle Settings", {{"Puzzle Settings", false}}},
      {"", {}},
      // Digits read left to right inside Arabic and stand at its end, on the left.
      {"قطع 24", {{"24", false}, {"قطع ", true}}},
      // A Latin name inside an Arabic question: the question mark ends the line on the left.
      {"هل يعجبك Orvanne Puzzles؟", {{"؟", true}, {"Orvanne Puzzles", false}, {"هل يعجبك ", true}}},
      // Arabic inside an English line turns around on its own; the spaces stay English.
      {"Say مرحبا بك now", {{"Say ", false}, {"مرحبا بك", true}, {" now", false}}},
      {"Version 10.3", {{"Version 10.3", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& run : visualRuns(c.text)) got.emplace_back(run.utf8, run.rightToLeft);
    EXPECT_EQ(got, c.runs);
  }
  EXPECT_TRUE(isRightToLeft("24 قطع"));
  EXPECT_FALSE(isRightToLeft("24 pieces"));
}

TEST(TextRuns, ChooseTheHanFormsByScriptThenLanguage) {
  EXPECT_EQ(hanFormFor(U"拼图", "zh-Hans"), HanForm::simplified);
  EXPECT_EQ(hanFormFor(U"拼圖", "zh-Hant"), HanForm::traditional);
  EXPECT_EQ(hanFormFor(U"拼圖", "zh_Hant_TW"), HanForm::traditional);
  EXPECT_EQ(hanFormFor(U"設定", "ja"), HanForm::japanese);
  EXPECT_EQ(hanFormFor(U"パズルの設定", "en"), HanForm::japanese);
  EXPECT_EQ(hanFormFor(U"퍼즐 설정", "en"), HanForm::korean);
  EXPECT_EQ(hanFormFor(U"设置", "en"), HanForm::simplified);
}

TEST(TextRuns, DecodeBrokenUtf8AsReplacementCharacters) {
  EXPECT_EQ(decodeUtf8("a\xC3\xA9z"), U"a\u00E9z");
  EXPECT_EQ(decodeUtf8("\xFF\xC3"), U"\uFFFD\uFFFD");
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong '/'
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
  EXPECT_EQ(encodeUtf8(decodeUtf8("Größe 拼图 🧩")), "Größe 拼图 🧩");
}

TEST(Fonts, TheGamesFontNamesMapToInstalledFacesOfLikeCharacter) {
  FontLibrary fonts;
  struct Case {
    std::string name;
    Writing writing;
    std::u32string run;
    std::string family;
    std::string fileHas;
  };
  const Case cases[] = {
      {"PrintBold", Writing::alphabetic, U"Save", "Comic Neue", "Bold"},
      {"CoolveticaRg-Regular", Writing::alphabetic, U"Pieces", "DejaVu Sans", "Condensed"},
      {"Helvetica", Writing::alphabetic, U"Hello", "Noto Sans", "Regular"},
      {"", Writing::alphabetic, U"Hold for 3 seconds", "Noto Sans", "Regular"},
      {std::string(kSystemFontBold), Writing::alphabetic, U"Exit App", "Noto Sans", "Bold"},
      // The hand-printed face has no Cyrillic: a face that has it stands in, still bold.
      {"PrintBold", Writing::alphabetic, U"Сохранить", "Noto Sans", "Bold"},
      {"PrintBold", Writing::arabic, U"حفظ", "Noto Sans Arabic", "Bold"},
      {"CoolveticaRg-Regular", Writing::cjk, U"保存", "Noto Sans CJK SC", "CJK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + c.family);
    const auto face = fonts.faceFor(c.name, c.writing, HanForm::simplified, c.run);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->family, c.family);
    EXPECT_NE(face->file.find(c.fileHas), std::string::npos) << face->file;
  }
  const auto japanese = fonts.faceFor("", Writing::cjk, HanForm::japanese, U"設定");
  const auto traditional = fonts.faceFor("", Writing::cjk, HanForm::traditional, U"設定");
  ASSERT_TRUE(japanese && traditional);
  EXPECT_EQ(japanese->family, "Noto Sans CJK JP");
  EXPECT_EQ(traditional->family, "Noto Sans CJK TC");
}

TEST(Fonts, AnUnknownNameFallsBackToTheSystemFontAndSaysSo) {
  FontLibrary fonts;
  CaptureStderr();
  const auto face =
      fonts.faceFor("Marker Felt Wide", Writing::alphabetic, HanForm::simplified, U"Hi");
  fonts.faceFor("Marker Felt Wide", Writing::alphabetic, HanForm::simplified, U"Hi again");
  const std::string err = GetCapturedStderr();
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->family, "Noto Sans");
  EXPECT_NE(err.find("Marker Felt Wide"), std::string::npos);
  EXPECT_EQ(err.find("Marker Felt Wide"), err.rfind("Marker Felt Wide")) << "said once";
}

TEST_F(TextTest, DrawsAgainOnlyWhenTextFontOrSizeChange) {
  auto text = newText(rt, "Save", {"PrintBold", 12, {1, 1, 1}});
  text->setAnchor(0, 0.5);
  text->setPosition(100, 50);
  const double width12 = text->width();
  const int drawn = text->renderCount();

  text->setColour(0.2, 0.4, 0.3);
  text->setText("Save");
  text->setFontSize(12);
  text->setFontSize(-3);
  text->setFontSize(std::nan(""));
  EXPECT_EQ(text->renderCount(), drawn);
  EXPECT_EQ(text->tint(), (Tint{0.2, 0.4, 0.3}));

  text->setFontSize(24);
  EXPECT_EQ(text->renderCount(), drawn + 1);
  EXPECT_NEAR(text->width(), 2 * width12, 0.15 * width12);
  EXPECT_DOUBLE_EQ(text->x(), 100);
  EXPECT_DOUBLE_EQ(text->y(), 50);
  EXPECT_DOUBLE_EQ(text->fontSize(), 24);

  text->setText("Save!");
  EXPECT_EQ(text->renderCount(), drawn + 2);
  text->setFont("CoolveticaRg-Regular");
  EXPECT_EQ(text->renderCount(), drawn + 3);
}

TEST_F(TextTest, AnEmptyTextHasItsFontsHeightAndNoWidth) {
  auto text = newText(rt, "", {"", 20, {}});
  EXPECT_EQ(text->width(), 0);
  EXPECT_GT(text->height(), 20);
  EXPECT_EQ(text->frame().texture, nullptr);
  text->setText("Hi");
  EXPECT_GT(text->width(), 0);
  EXPECT_NE(text->frame().texture, nullptr);
}

TEST(TextDensity, IsDrawnAtTheScreensPixelsAndMeasuredInContentUnits) {
  HeadlessHost base;
  HeadlessHost doubled({.width = 960, .height = 640});
  auto small = newText(base.runtime(), "Hold for 3 seconds", {"", 12, {}});
  auto sharp = newText(doubled.runtime(), "Hold for 3 seconds", {"", 12, {}});
  EXPECT_NEAR(sharp->width(), small->width(), 0.06 * small->width());
  EXPECT_NEAR(sharp->height(), small->height(), 0.1 * small->height());
  ASSERT_NE(sharp->frame().texture, nullptr);
  EXPECT_NEAR(sharp->frame().texture->width(), 2 * sharp->width(), 1);
  EXPECT_NEAR(sharp->frame().texture->height(), 2 * sharp->height(), 1);
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenChineseOrJapaneseCharacters) {
  const TextStyle style{"", 15, {}};
  const auto english =
      wrapText(rt, "Please support us and encourage continued updates by rating it", style, 150);
  ASSERT_GT(english.size(), 2u);
  std::string joined;
  for (const auto& line : english) {
    EXPECT_LE(measureText(rt, line, style), 150) << line;
    EXPECT_NE(line.front(), ' ');
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, "Please support us and encourage continued updates by rating it");

  const auto japanese =
      wrapText(rt, "よろしければアプリストアで評価をお願いします。今後", style, 100);
  ASSERT_GT(japanese.size(), 2u);
  for (const auto& line : japanese) {
    EXPECT_LE(measureText(rt, line, style), 100) << line;
    EXPECT_FALSE(line.starts_with("。")) << line;
  }

  EXPECT_EQ(wrapText(rt, "Supercalifragilistic ok", style, 40),
            (std::vector<std::string>{"Supercalifragilistic", "ok"}));
  EXPECT_EQ(wrapText(rt, "one\ntwo", style, 400), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(wrapText(rt, "", style, 400), (std::vector<std::string>{""}));
}

// At every width, by the rules of the text's language: a Latin word among Chinese or Japanese
// is never split, and no line opens with a mark that closes the one before.
TEST_F(TextTest, ChineseAndJapaneseLinesNeverBreakInsideAWordOrBeforeAClosingMark) {
  const TextStyle style{"", 15, {}};
  struct Case {
    std::string language, text;
  };
  const Case cases[] = {
      {"ja", "Orvanne Puzzles を楽しんでいますか？"},
      {"ja", "よろしければアプリストアで評価をお願いします。今後のアップデートの励みになります"},
      {"zh-Hans", "喜欢 Orvanne Puzzles 吗？"},
      {"zh-Hant", "請在應用程式商店為我們評分，支持我們並鼓勵我們繼續更新"},
  };
  for (const auto& c : cases) {
    textEngine(rt).setLanguage(c.language);
    for (double width = 40; width <= 240; width += 10) {
      SCOPED_TRACE(c.text + " at " + std::to_string(width));
      std::string joined;
      const auto lines = wrapText(rt, c.text, style, width);
      for (const auto& line : lines) {
        for (const char* closer : {"？", "。", "，", "、", "っ", "ー"}) {
          EXPECT_FALSE(line.starts_with(closer)) << line;
        }
        joined += line;
      }
      for (const char* word : {"Orvanne", "Puzzles"}) {
        if (c.text.find(word) == std::string::npos) continue;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                  return line.find(word) != std::string::npos;
                                }),
                  1)
            << word;
      }
      // Nothing lost but the spaces at the breaks.
      std::string compact = c.text;
      std::erase(compact, ' ');
      std::erase(joined, ' ');
      EXPECT_EQ(joined, compact);
    }
  }
  textEngine(rt).setLanguage("en");
}

}  // namespace
}  // namespace quindle::platform

// Words drawn into images: the outline leaves counters open, and the advert texts are set in one
// size, centred in the free part of the banner, broken only between words or phrases.
#include "textimages.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generator.h"
#include "inkbox.h"
#include "registry.h"
#include "text.h"

namespace assetgen {
namespace {

using testing::inkBox;

TEST(TextImages, BoldOutlineLeavesTheCounterOpen) {
  // An outline as wide as the hole of the "o" would fill it if it were stroked inside too.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 160);
  cairo_t* cr = cairo_create(s);
  drawTextInBox(cr, "o", {"DejaVu Sans", true, 90}, 0, 0, 160, 160, kWhite, kInk, 12);
  cairo_destroy(cr);
  auto box = inkBox(s);
  ASSERT_FALSE(box.empty());
  const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  const auto* px = cairo_image_surface_get_data(s);
  EXPECT_EQ(px[cy * cairo_image_surface_get_stride(s) + cx * 4 + 3], 0)
      << "the middle of the \"o\" is painted";
  cairo_surface_destroy(s);
}

// The phrases a line of these languages may break between.
const std::map<std::string, std::vector<std::string>> kPhrases = {
    {"ja", {"小さな", "子どもが", "楽しめる", "ゲームが", "もっと！"}},
    {"zh-Hans", {"更多", "适合", "小朋友的", "趣味游戏！"}},
    {"zh-Hant", {"更多", "適合", "小朋友的", "趣味遊戲！"}},
};

bool wholePhrases(std::string line, const std::vector<std::string>& phrases) {
  while (!line.empty()) {
    bool found = false;
    for (const auto& p : phrases) {
      if (line.rfind(p, 0) == 0) {
        line.erase(0, p.size());
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

TEST(TextImages, AdvertLinesBreakOnlyBetweenWords) {
  for (const auto& ad : layoutAdverts()) {
    SCOPED_TRACE(ad.code);
    std::string joined;
    for (const auto& line : ad.fit.lines) joined += line;
    EXPECT_EQ(joined, ad.text);
    ASSERT_LE(ad.fit.lines.size(), 3u);
    auto phrases = kPhrases.find(ad.code);
    for (size_t i = 0; i < ad.fit.lines.size(); ++i) {
      const auto& line = ad.fit.lines[i];
      if (phrases != kPhrases.end()) {
        EXPECT_TRUE(wholePhrases(line, phrases->second)) << "line \"" << line << "\"";
      } else if (i + 1 < ad.fit.lines.size()) {
        EXPECT_EQ(line.back(), ' ') << "line \"" << line << "\" ends inside a word";
      }
    }
  }
}

TEST(TextImages, AdvertsShareOneSize) {
  auto ads = layoutAdverts();
  ASSERT_FALSE(ads.empty());
  const double english = ads.front().fit.size;
  int same = 0;
  for (const auto& ad : ads) {
    EXPECT_LE(ad.fit.size, english + 1e-9) << ad.code;
    if (ad.fit.size == english) ++same;
  }
  // Only a text too long for the banner at that size is set smaller.
  EXPECT_GE(same * 4, static_cast<int>(ads.size()) * 3);
}

TEST(TextImages, AdvertTextsAreCentredInTheirPlace) {
  if (images().empty()) registerAll();
  const double centre = kAdvertTextX + kAdvertTextW / 2;
  int seen = 0;
  for (const auto& img : images()) {
    if (img.name.rfind("ad1-", 0) != 0) continue;
    ++seen;
    SCOPED_TRACE(img.name);
    cairo_surface_t* s = renderImage(img, 1);
    auto box = inkBox(s, 40);
    cairo_surface_destroy(s);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.x0 + box.x1) / 2.0, centre, 2.0);
    EXPECT_GE(box.x0, kAdvertTextX - 1);
    EXPECT_LE(box.x1, kAdvertTextX + kAdvertTextW + 1);
    EXPECT_GE(box.y0, kAdvertTextY - 1);
    EXPECT_LE(box.y1, kAdvertTextY + kAdvertTextH + 1);
  }
  EXPECT_EQ(seen, 17);
}

}  // namespace
}  // namespace assetgen

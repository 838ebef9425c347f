// The reward fronts over the twelve reward pictures as the rows stack them: the eggs lying under
// the front stay in sight, the back-layer characters peek over it, and the sun stays clear.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "generator.h"
#include "kit.h"
#include "landscapes.h"
#include "registered.h"
#include "registry.h"
#include "scenes/puzzle/puzzleconfig.h"

namespace assetgen {
namespace {

namespace puzzle = quindle::scenes::puzzle;

// The reward picture stands at x 95 of the content area.
constexpr double kPictureLeft = 95;
constexpr int kW = 385, kH = 320;

using testing::registeredImage;

// A picture-sized surface with `draw` drawn on it in picture units.
struct Layer {
  cairo_surface_t* s;
  explicit Layer(const std::function<void(cairo_t*)>& draw)
      : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH)) {
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
  }
  ~Layer() { cairo_surface_destroy(s); }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  int alpha(int x, int y) const {
    return cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x * 4 + 3];
  }
};

// A registered image drawn centred on (cx, cy) of the picture at `scale`.
Layer placed(std::string_view name, double cx, double cy, double scale) {
  const ImageAsset& img = registeredImage(name);
  return Layer([&](cairo_t* cr) {
    cairo_surface_t* pic = renderImage(img, 1);
    cairo_translate(cr, cx - img.width * scale / 2, cy - img.height * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(pic);
  });
}

struct Cover {
  int ink = 0, covered = 0, topInk = 0, topCovered = 0;
  double fraction() const { return ink ? double(covered) / ink : 0; }
  double topFraction() const { return topInk ? double(topCovered) / topInk : 0; }
};

// How much of the thing's ink the front hides; "top" is the upper half of its ink.
Cover coverOf(const Layer& thing, const Layer& front) {
  int y0 = kH, y1 = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (thing.alpha(x, y) > 128) {
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  Cover c;
  for (int y = y0; y <= y1; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (thing.alpha(x, y) <= 128) continue;
      bool hidden = front.alpha(x, y) > 128, top = y < (y0 + y1) / 2;
      ++c.ink;
      c.covered += hidden;
      c.topInk += top;
      c.topCovered += top && hidden;
    }
  }
  return c;
}

void drawCharacter(cairo_t* cr, puzzle::Character who, const puzzle::CharacterPlace& at) {
  const double x = at.x - kPictureLeft;
  switch (who) {
    case puzzle::Character::bunny1:
    case puzzle::Character::bunny2:
      bunny(cr, x, at.y, at.scale, BunnyLook{});
      break;
    case puzzle::Character::chick1:
      chick(cr, x, at.y, at.scale, ChickLook{});
      break;
    case puzzle::Character::chick2:
      chickSide(cr, x, at.y, at.scale, ChickLook{});
      break;
    case puzzle::Character::chick3:
      hatchingChick(cr, x, at.y, at.scale, ChickLook{});
      break;
  }
}

TEST(RewardFronts, EggsStayInSightAndBackCharactersPeekOver) {
  int backCharacters = 0;
  for (int n = 1; n <= puzzle::kPuzzleCount; ++n) {
    const auto& row = puzzle::puzzlerow(n);
    SCOPED_TRACE("puzzle" + std::to_string(n) + " " + std::string(row.frontimage));
    Layer front = placed(row.frontimage, kW / 2.0, kH / 2.0, 1);
    for (size_t e = 0; e < row.eggs.size(); ++e) {
      const auto& egg = row.eggs[e];
      if (!egg.on) continue;
      Layer shown = placed(puzzle::eggcolours[e].file, egg.x - kPictureLeft, egg.y, row.eggscale);
      EXPECT_LE(coverOf(shown, front).fraction(), 0.2) << puzzle::eggcolours[e].name << " egg";
    }
    // The characters raised before the front lie behind it.
    for (auto item : row.reveal()) {
      if (item == puzzle::RevealItem::front) break;
      if (item == puzzle::RevealItem::basket) continue;
      auto who = static_cast<puzzle::Character>(static_cast<int>(item) + 1);
      if (!row.on(who)) continue;
      ++backCharacters;
      Layer shown([&](cairo_t* cr) { drawCharacter(cr, who, row.character(who)); });
      Cover c = coverOf(shown, front);
      const auto name = puzzle::kCharacterNames[static_cast<size_t>(who) - 1];
      EXPECT_LE(c.topFraction(), 0.01) << name << "'s head is hidden";
      EXPECT_LE(c.fraction(), 0.25) << name << " is hidden";
    }
  }
  EXPECT_EQ(backCharacters, 4);  // rows 1, 2, 4 and 7
}

TEST(RewardFronts, NothingCoversTheSun) {
  const std::map<std::string, std::pair<std::string, SunPlace>> suns = {
      {"farmback.jpg", {"farmfront.png", kFarmSun}},
      {"fenceback.jpg", {"fencefront.png", kFenceSun}},
      {"meadowback.jpg", {"meadowfront.png", kMeadowSun}},
      {"sunriseback.jpg", {"sunrisefront.png", kSunriseSun}},
  };
  for (const auto& [back, front] : suns) {
    SCOPED_TRACE(front.first);
    Layer shown = placed(front.first, kW / 2.0, kH / 2.0, 1);
    const SunPlace sun = front.second;
    const double reach = sun.r * 1.6;  // the tips of its rays
    int covered = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        double dx = x + 0.5 - sun.x, dy = y + 0.5 - sun.y;
        if (dx * dx + dy * dy <= reach * reach && shown.alpha(x, y) > 0) ++covered;
      }
    }
    EXPECT_EQ(covered, 0);
  }
}

}  // namespace
}  // namespace assetgen

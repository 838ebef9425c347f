#include "scenes/puzzle/pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "sheets/piececuts.h"
#include "sheets/piecesheets.h"

namespace quindle::scenes::puzzle {
namespace {

using platform::HeadlessHost;
using platform::Point;

// A puzzle's pieces built as the scene builds them, into a group of their own.
struct Built {
  explicit Built(HeadlessHost& host, int count, const PieceSet& set = kSet2x) : set(set) {
    auto& runtime = host.runtime();
    group = runtime.newGroup();
    pieces.reset(count);
    pieces.cut(set);
    sheet = loadPieceSheet(runtime, "puzzle1", count, set);
    pieces.build(runtime, sheet, set, trayScale(count), *group);
  }
  void placeAllAtHome() {
    for (PuzzlePiece& p : pieces) {
      p.image->setScale(set.resscale);
      p.image->setPosition(p.homex, p.homey);
    }
  }
  PieceSet set;
  std::shared_ptr<platform::Group> group;
  std::shared_ptr<platform::ImageSheet> sheet;
  Pieces pieces;
};

const sheets::Frame& baseFrame(int count, int piece) {
  return sheets::findSheetTable(sheets::pieceSheetName(count, 1))
      ->getSheet()
      .frames[static_cast<std::size_t>(piece - 1)];
}

TEST(Pieces, BuildsExactlyTheCountInOrderAtTraySize) {
  HeadlessHost host;
  for (int count : sheets::kPieceCounts) {
    Built built(host, count);
    ASSERT_EQ(built.pieces.count(), count);
    ASSERT_EQ(built.group->numChildren(), static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) {
      const PuzzlePiece& p = built.pieces[k];
      EXPECT_EQ(built.group->child(static_cast<std::size_t>(k - 1)), p.image);
      EXPECT_EQ(p.image->name, "piece" + std::to_string(k));
      EXPECT_DOUBLE_EQ(p.image->xScale(), trayScale(count) * 0.5);
      EXPECT_FALSE(p.picked || p.held || p.placed);
      // The image is the frame at the sheet's resolution.
      EXPECT_DOUBLE_EQ(p.image->width(), 2.0 * baseFrame(count, k).width);
    }
  }
}

// Placed home at full size, every piece covers its own part of the guide picture (95.5 .. 480.5
// across): exactly down, within half a unit across (piece 24 of 24 by design 1.5 units right),
// and its home lies on the picture.
TEST(Pieces, PlacedHomeTheyTileTheGuidePicture) {
  HeadlessHost host;
  for (int count : sheets::kPieceCounts) {
    Built built(host, count);
    built.placeAllAtHome();
    for (const PuzzlePiece& p : built.pieces) {
      const sheets::Frame& f = baseFrame(count, p.number);
      const Point corner =
          p.image->localToContent({-p.anchorx * p.image->width(), -p.anchory * p.image->height()});
      const double slack = count == 24 && p.number == 24 ? 1.5 : 0.5;
      EXPECT_NEAR(corner.x, 95.5 + f.x, slack + 1e-9) << count << "p" << p.number;
      EXPECT_NEAR(corner.y, f.y, 1e-9) << count << "p" << p.number;
      EXPECT_GE(p.homex, 95.5);
      EXPECT_LE(p.homex, 480.5);
      EXPECT_GE(p.homey, 0);
      EXPECT_LE(p.homey, 320);
    }
    // Every point of the picture lies on some piece's shape. Where two neighbours' homes put
    // them a unit apart across (the outline's line runs there), the seam may open by that unit.
    for (double y = 1; y < 320; y += 3) {
      for (double x = 97; x < 480; x += 3) {
        bool covered = false;
        for (const PuzzlePiece& p : built.pieces) {
          for (double dx : {-0.75, 0.0, 0.75}) {
            covered = covered || p.image->hitsLocal(p.image->contentToLocal({x + dx, y}));
          }
        }
        ASSERT_TRUE(covered) << count << " pieces leave a hole at " << x << ", " << y;
      }
    }
  }
}

// The mask's centre is the image's centre moved by the offset times resfactor, and the anchor
// moves the mask nowhere against the picture.
TEST(Pieces, MasksSitAtTheImageCentrePlusTheScaledOffsetWhateverTheAnchor) {
  HeadlessHost host;
  auto& renderer = host.runtime().renderer();
  struct Case {
    int count, piece;
    const PieceSet* set;
  };
  const Case cases[] = {{9, 1, &kSet2x},   {12, 8, &kSet2x},  {20, 16, &kSet2x},
                        {24, 24, &kSet2x}, {9, 5, &kBaseSet}, {16, 6, &kSet4x}};
  for (const Case& c : cases) {
    Built built(host, c.count, *c.set);
    PuzzlePiece& p = built.pieces[c.piece];
    auto maskTexture = renderer.textures().loadExactTexture(p.mask);
    ASSERT_TRUE(maskTexture) << p.mask;
    auto mask = renderer.textures().pixelsOf(*maskTexture);
    ASSERT_TRUE(mask);
    const double cx = p.image->width() / 2 + p.maskoffsetx * c.set->resfactor;
    const double cy = p.image->height() / 2 + p.maskoffsety * c.set->resfactor;
    for (const auto& anchor : {std::pair{p.anchorx, p.anchory}, {0.0, 0.0}, {1.0, 1.0}}) {
      p.image->setAnchor(anchor.first, anchor.second);
      int inside = 0, outside = 0;
      const int step = std::max(1, mask->width() / 40);
      for (int my = 0; my < mask->height(); my += step) {
        for (int mx = 0; mx < mask->width(); mx += step) {
          const auto px = mask->at(mx, my);
          const bool solid = px.a == 255 && px.r > 250;
          const bool clear = px.a == 0;
          if (!solid && !clear) continue;
          const double u = cx + (mx + 0.5 - mask->width() / 2.0);
          const double v = cy + (my + 0.5 - mask->height() / 2.0);
          if (u < 1 || v < 1 || u > p.image->width() - 1 || v > p.image->height() - 1) continue;
          const Point local{u - anchor.first * p.image->width(),
                            v - anchor.second * p.image->height()};
          EXPECT_EQ(p.image->hitsLocal(local), solid)
              << c.count << "p" << c.piece << " mask pixel " << mx << ", " << my;
          (solid ? inside : outside) += 1;
        }
      }
      EXPECT_GT(inside, 100) << c.count << "p" << c.piece;
      EXPECT_GT(outside, 10) << c.count << "p" << c.piece;
    }
  }
}

TEST(Pieces, ATouchOnATransparentCornerReachesThePieceBelow) {
  HeadlessHost host;
  Built built(host, 9);
  built.placeAllAtHome();
  host.runtime().stage().insert(built.group);
  std::vector<std::string> log;
  for (int k : {1, 2}) {
    built.pieces[k].image->addTouchListener([&log, k](const platform::TouchEvent& e) {
      if (e.phase == platform::TouchPhase::began) log.push_back("piece" + std::to_string(k));
      return true;
    });
  }
  // Piece 2 lies above piece 1; find a point in its frame but off its shape, on piece 1's.
  const PuzzlePiece& upper = built.pieces[2];
  const PuzzlePiece& lower = built.pieces[1];
  std::optional<Point> spot;
  for (double y = 5; y < 150 && !spot; y += 2) {
    for (double x = 170; x < 250 && !spot; x += 2) {
      const Point l = upper.image->contentToLocal({x, y});
      const bool inUpperBox = upper.image->platform::DisplayObject::hitsLocal(l);
      if (inUpperBox && !upper.image->hitsLocal(l) &&
          lower.image->hitsLocal(lower.image->contentToLocal({x, y}))) {
        spot = Point{x, y};
      }
    }
  }
  ASSERT_TRUE(spot);
  host.tap(spot->x, spot->y);
  EXPECT_EQ(log, (std::vector<std::string>{"piece1"}));
}

}  // namespace
}  // namespace quindle::scenes::puzzle

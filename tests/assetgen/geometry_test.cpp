#include "geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "sheets/piecesheets.h"

namespace assetgen {
namespace {

using quindle::sheets::Frame;
using quindle::sheets::kPieceCounts;

// An image drawn by its callback at one resolution factor, kept as alpha in [0, 1].
struct Alpha {
  int width = 0;
  int height = 0;
  std::vector<float> a;
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return a[static_cast<std::size_t>(y * width + x)];
  }
};

Alpha render(int width, int height, int factor, const std::function<void(cairo_t*)>& draw) {
  Alpha out{width * factor, height * factor, {}};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, factor, factor);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  out.a.resize(static_cast<std::size_t>(out.width * out.height));
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < out.width; ++x) {
      out.a[static_cast<std::size_t>(y * out.width + x)] =
          static_cast<float>(row[x] >> 24) / 255.0f;
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

const ImageAsset& asset(const std::string& name) {
  static const std::vector<ImageAsset> all = geometryAssets();
  for (const ImageAsset& a : all) {
    if (a.name == name) return a;
  }
  throw std::runtime_error("not registered: " + name);
}

Alpha renderAsset(const std::string& name, int factor) {
  const ImageAsset& a = asset(name);
  return render(a.width, a.height, factor, a.draw);
}

// The masks of one cut laid over the picture as the game lays them: each mask's centre on its
// frame's centre moved by the offset, and only what falls inside the frame counted.
struct Placed {
  int factor = 1;
  int width = 0;
  int height = 0;
  std::vector<float> total;
  std::vector<float> best;  // the highest single mask's alpha
  std::vector<int> owner;   // the piece with that alpha, 0 where none shows
};

Placed place(int count, int factor) {
  const Jigsaw& j = jigsaw(count);
  Placed p{factor, 385 * factor, 320 * factor, {}, {}, {}};
  const auto size = static_cast<std::size_t>(p.width * p.height);
  p.total.assign(size, 0.0f);
  p.best.assign(size, 0.0f);
  p.owner.assign(size, 0);
  for (int piece = 1; piece <= count; ++piece) {
    const Alpha mask = renderAsset(quindle::sheets::maskBaseName(count, piece) + ".png", factor);
    const Frame& f = j.frame(piece);
    const Point origin = j.maskOrigin(piece);
    for (int my = 0; my < mask.height; ++my) {
      for (int mx = 0; mx < mask.width; ++mx) {
        const float a = mask.at(mx, my);
        if (a == 0.0f) continue;
        const int x = mx + static_cast<int>(origin.x) * factor;
        const int y = my + static_cast<int>(origin.y) * factor;
        const bool inFrame = x >= f.x * factor && x < (f.x + f.width) * factor &&
                             y >= f.y * factor && y < (f.y + f.height) * factor;
        if (!inFrame || x >= p.width || y >= p.height) continue;
        const auto i = static_cast<std::size_t>(y * p.width + x);
        p.total[i] += a;
        if (a > p.best[i]) {
          p.best[i] = a;
          p.owner[i] = piece;
        }
      }
    }
  }
  return p;
}

TEST(GeometryTest, EveryMaskHasItsFrameSizeAndTwins) {
  for (int count : kPieceCounts) {
    for (int piece = 1; piece <= count; ++piece) {
      const ImageAsset& a = asset(quindle::sheets::maskBaseName(count, piece) + ".png");
      const Frame& f = jigsaw(count).frame(piece);
      EXPECT_EQ(a.width, f.width) << a.name;
      EXPECT_EQ(a.height, f.height) << a.name;
      EXPECT_TRUE(a.twins) << a.name;
    }
  }
}

// A mask shows only white, and nothing of it falls outside its frame or below the picture,
// where the piece's image has nothing to show.
TEST(GeometryTest, EveryMaskLiesInsideItsFrame) {
  for (int count : kPieceCounts) {
    const Jigsaw& j = jigsaw(count);
    for (int piece = 1; piece <= count; ++piece) {
      const std::string name = quindle::sheets::maskBaseName(count, piece);
      const Alpha mask = renderAsset(name + ".png", 1);
      const Frame& f = j.frame(piece);
      const Point origin = j.maskOrigin(piece);
      int outside = 0;
      int shown = 0;
      for (int my = 0; my < mask.height; ++my) {
        for (int mx = 0; mx < mask.width; ++mx) {
          if (mask.at(mx, my) == 0.0f) continue;
          ++shown;
          const int x = mx + static_cast<int>(origin.x);
          const int y = my + static_cast<int>(origin.y);
          if (x < f.x || x >= f.x + f.width || y < f.y || y >= f.y + f.height || y >= 320)
            ++outside;
        }
      }
      EXPECT_EQ(outside, 0) << name;
      // Knobs and sockets about balance, so a piece shows roughly its cell's area, grown all
      // round by the mask's reach past its seams.
      const double cell =
          (385.0 / j.cut().columns + 2 * kMaskGrowth) * (320.0 / j.cut().rows + 2 * kMaskGrowth);
      EXPECT_GT(shown, 0.75 * cell) << name;
      EXPECT_LT(shown, 1.25 * cell) << name;
    }
  }
}

double seamLength(const Seam& seam) {
  double length = 0;
  for (std::size_t i = 1; i < seam.points.size(); ++i) {
    length += std::hypot(seam.points[i].x - seam.points[i - 1].x,
                         seam.points[i].y - seam.points[i - 1].y);
  }
  return length;
}

// Laid out together, the masks of a cut cover every pixel of the picture, and cover it twice
// only in a band along the seams, as wide as both neighbours reach past them.
TEST(GeometryTest, PlacedMasksCoverThePictureAndOverlapAlongTheSeams) {
  for (int count : kPieceCounts) {
    double seams = 0;
    for (const Seam& seam : jigsaw(count).seams()) seams += seamLength(seam);
    for (int factor : {1, 2}) {
      const Placed p = place(count, factor);
      int gaps = 0;
      int overlaps = 0;
      for (float t : p.total) {
        if (t < 0.9f) ++gaps;
        if (t > 1.1f) ++overlaps;
      }
      // The band in pixels, and at most one pixel wider for the smoothed edges on either side.
      const double band = seams * factor * 2 * kMaskGrowth * factor;
      const double smoothed = seams * factor * (2 * kMaskGrowth * factor + 1);
      std::printf("cut %2d at x%d: uncovered %d, double-covered %d of %zu pixels, band %.0f\n",
                  count, factor, gaps, overlaps, p.total.size(), band);
      EXPECT_EQ(gaps, 0) << count << " x" << factor;
      EXPECT_GT(overlaps, band) << count << " x" << factor;
      EXPECT_LT(overlaps, smoothed) << count << " x" << factor;
    }
  }
}

// Each piece shows the middle of its own cell, so the masks are numbered as the frames are.
TEST(GeometryTest, EachPieceShowsItsOwnCell) {
  for (int count : kPieceCounts) {
    const Placed p = place(count, 1);
    const quindle::sheets::Cut& cut = jigsaw(count).cut();
    for (int piece = 1; piece <= count; ++piece) {
      const int x = static_cast<int>(((piece - 1) % cut.columns + 0.5) * 385.0 / cut.columns);
      const int y = static_cast<int>(((piece - 1) / cut.columns + 0.5) * 320.0 / cut.rows);
      const auto i = static_cast<std::size_t>(y * p.width + x);
      EXPECT_EQ(p.owner[i], piece) << count << " piece " << piece;
      EXPECT_EQ(p.best[i], 1.0f) << count << " piece " << piece;
    }
  }
}

// Every inner edge between two pieces carries a knob: somewhere along it, one piece reaches
// well into its neighbour's cell.
TEST(GeometryTest, InnerEdgesHaveKnobs) {
  for (int count : kPieceCounts) {
    const Jigsaw& j = jigsaw(count);
    const std::size_t inner = static_cast<std::size_t>((j.cut().columns - 1) * j.cut().rows +
                                                       (j.cut().rows - 1) * j.cut().columns);
    ASSERT_EQ(j.seams().size(), inner) << count;
    for (const Seam& seam : j.seams()) {
      const bool vertical = seam.points.front().x == seam.points.back().x;
      double reach = 0;
      for (const Point& pt : seam.points) {
        reach = std::max(reach, vertical ? std::abs(pt.x - seam.points.front().x)
                                         : std::abs(pt.y - seam.points.front().y));
      }
      EXPECT_GT(reach, 12.0) << count << " seam " << seam.first << "/" << seam.second;
    }
  }
}

// The outline's lines fall on the edges the masks cut, where the pieces lie once home, and
// nowhere else: between the lines it stays see-through.
TEST(GeometryTest, OutlineTracesTheMaskEdges) {
  for (int count : kPieceCounts) {
    const Jigsaw& j = jigsaw(count);
    const Placed p = place(count, 1);
    const Alpha outline = renderAsset(quindle::sheets::outlineFileName(count), 1);
    ASSERT_EQ(outline.width, 388);
    ASSERT_EQ(outline.height, 320);
    std::vector<char> nearSeam(static_cast<std::size_t>(outline.width * outline.height), 0);
    int samples = 0;
    int onLine = 0;
    auto check = [&](int x, int y, int nx, int ny) {
      const int a = p.owner[static_cast<std::size_t>(y * p.width + x)];
      const int b = p.owner[static_cast<std::size_t>(ny * p.width + nx)];
      if (a == 0 || b == 0 || a == b) return;
      const double shift = (j.homeShiftX(a) + j.homeShiftX(b)) / 2.0 - kOutlineLeft;
      // The edge lies between the two pixel centres.
      const double ex = (x + nx) / 2.0 + 0.5 + shift;
      const double ey = (y + ny) / 2.0 + 0.5;
      ++samples;
      const int ox = static_cast<int>(std::floor(ex));
      const int oy = static_cast<int>(std::floor(ey));
      float strongest = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx)
          strongest = std::max(strongest, outline.at(ox + dx, oy + dy));
      }
      if (strongest > 0.6f) ++onLine;
      for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
          const int qx = ox + dx;
          const int qy = oy + dy;
          if (qx >= 0 && qy >= 0 && qx < outline.width && qy < outline.height) {
            nearSeam[static_cast<std::size_t>(qy * outline.width + qx)] = 1;
          }
        }
      }
    };
    for (int y = 0; y + 1 < p.height; ++y) {
      for (int x = 0; x + 1 < p.width; ++x) {
        check(x, y, x + 1, y);
        check(x, y, x, y + 1);
      }
    }
    int stray = 0;
    for (int y = 0; y < outline.height; ++y) {
      for (int x = 0; x < outline.width; ++x) {
        if (outline.at(x, y) > 0.05f && !nearSeam[static_cast<std::size_t>(y * outline.width + x)])
          ++stray;
      }
    }
    ASSERT_GT(samples, 0) << count;
    EXPECT_GE(static_cast<double>(onLine) / samples, 0.99)
        << count << ": " << onLine << " of " << samples;
    EXPECT_EQ(stray, 0) << count;
  }
}

// The frame is solid everywhere but over the picture, which it leaves open.
TEST(GeometryTest, BoardFrameLeavesThePictureOpen) {
  const Alpha frame = renderAsset("puzzleback2.png", 1);
  ASSERT_EQ(frame.width, 693);
  ASSERT_EQ(frame.height, 360);
  int closed = 0;
  int leaks = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const double cx = x + 0.5;
      const double cy = y + 0.5;
      const bool open =
          cx > kOpeningLeft && cx < kOpeningRight && cy > kOpeningTop && cy < kOpeningBottom;
      const bool besideOpening = cx > kOpeningLeft - 1 && cx < kOpeningRight + 1 &&
                                 cy > kOpeningTop - 1 && cy < kOpeningBottom + 1;
      if (open && frame.at(x, y) > 0.0f) ++leaks;
      if (!besideOpening && frame.at(x, y) < 1.0f) ++closed;
    }
  }
  EXPECT_EQ(leaks, 0);
  EXPECT_EQ(closed, 0);
  EXPECT_DOUBLE_EQ(kOpeningLeft + kFrameLeft, 95.0);
  EXPECT_DOUBLE_EQ(kOpeningRight + kFrameLeft, 480.0);
}

TEST(GeometryTest, BoardImagesHaveTheirSizes) {
  EXPECT_EQ(asset("back.jpg").width, 387);
  EXPECT_EQ(asset("back.jpg").height, 322);
  const Alpha back = renderAsset("back.jpg", 2);
  EXPECT_EQ(*std::min_element(back.a.begin(), back.a.end()), 1.0f);
  for (int count : kPieceCounts) {
    const ImageAsset& a = asset(quindle::sheets::outlineFileName(count));
    EXPECT_EQ(a.width, 388);
    EXPECT_EQ(a.height, 320);
  }
}

}  // namespace
}  // namespace assetgen

#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "sheets/piecesheets.h"

namespace assetgen {
namespace {

using quindle::sheets::Frame;

constexpr double kPi = 3.14159265358979323846;

// A repeatable number in [-1, 1] per seam, so every run cuts the same puzzle.
double jitter(int count, int seam, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(count) * 73856093u ^
                    static_cast<std::uint32_t>(seam) * 19349663u ^
                    static_cast<std::uint32_t>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<double>(h % 20001u) / 10000.0 - 1.0;
}

// One half of a knob as three cubic segments, in units of the knob's depth, measured from the
// knob's middle along the seam (u) and out from it (v). The other half is its mirror image.
constexpr Point kKnobHalf[] = {
    {-0.95, 0.0},  {-0.38, 0.0},  {-0.22, 0.12}, {-0.28, 0.36},
    {-0.36, 0.60}, {-0.56, 1.00}, {0.0, 1.00},
};

Point bezier(Point a, Point b, Point c, Point d, double t) {
  const double s = 1.0 - t;
  return {s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x + t * t * t * d.x,
          s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y + t * t * t * d.y};
}

// The knob's profile in seam coordinates (u along, v across), from one end of the seam to the
// other: flat, the knob round its middle, flat again.
Polyline seamProfile(double length, double middle, double depth, double wave) {
  Polyline profile;
  auto flat = [&](double from, double to) {
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / 1.0)));
    for (int i = 0; i < steps; ++i) profile.push_back({from + (to - from) * i / steps, 0.0});
  };
  flat(0.0, middle + kKnobHalf[0].x * depth);
  Point half[7];
  for (int i = 0; i < 7; ++i) half[i] = {middle + kKnobHalf[i].x * depth, kKnobHalf[i].y * depth};
  Point mirrored[7];
  for (int i = 0; i < 7; ++i) {
    mirrored[i] = {2 * middle - half[6 - i].x, half[6 - i].y};
  }
  constexpr int kSteps = 40;
  for (const Point* p : {half, half + 3, mirrored, mirrored + 3}) {
    for (int i = 0; i < kSteps; ++i)
      profile.push_back(bezier(p[0], p[1], p[2], p[3], 1.0 * i / kSteps));
  }
  flat(middle - kKnobHalf[0].x * depth, length);
  profile.push_back({length, 0.0});
  // A gentle S along the whole seam, zero at both ends so the corners stay put.
  for (Point& p : profile) p.y += wave * std::sin(2 * kPi * p.x / length);
  return profile;
}

// The part of the picture a piece can show: its frame, cut down to its mask image.
struct Box {
  double left, top, right, bottom;
};

}  // namespace

Jigsaw::Jigsaw(int count) : cut_(quindle::sheets::findCut(count)), sheet_(nullptr) {
  if (cut_ == nullptr)
    throw std::invalid_argument("no cut of " + std::to_string(count) + " pieces");
  sheet_ = &quindle::sheets::findSheetTable(quindle::sheets::pieceSheetName(count, 1))->getSheet();
  const int columns = cut_->columns;
  const int rows = cut_->rows;
  const double cellWidth = static_cast<double>(quindle::sheets::kPictureWidth) / columns;
  const double cellHeight = static_cast<double>(quindle::sheets::kPictureHeight) / rows;
  const double knobDepth = 0.27 * std::min(cellWidth, cellHeight);
  // Knobs keep this far from the edges of what their piece can show, past the mask's growth.
  constexpr double kMargin = 2.0;
  static_assert(kMargin > kMaskGrowth);

  auto usable = [&](int piece) {
    const Frame& f = frame(piece);
    const Point m = maskOrigin(piece);
    return Box{std::max<double>(f.x, m.x), std::max<double>(f.y, m.y),
               std::min<double>(f.x + f.width, m.x + f.width),
               std::min<double>(f.y + f.height, m.y + f.height)};
  };

  // Each seam's knob points into whichever neighbour a checkerboard picks, unless the piece
  // that would carry it cannot show that far; then the other way, and smaller only if neither
  // side has room.
  auto addSeam = [&](int first, int second, Point start, Point along, double length,
                     double roomFirst, double roomSecond, bool preferSecond) {
    const int index = static_cast<int>(seams_.size());
    const double middle = length * (0.5 + 0.05 * jitter(count, index, 1));
    double depth = knobDepth * (1.0 + 0.06 * jitter(count, index, 2));
    const double wave = 0.018 * length * (index % 2 == 0 ? 1.0 : -1.0);
    for (;;) {
      for (bool towardSecond : {preferSecond, !preferSecond}) {
        Polyline profile = seamProfile(length, middle, depth, wave);
        double most = 0, least = 0;
        for (Point& p : profile) {
          if (!towardSecond) p.y = -p.y;
          most = std::max(most, p.y);
          least = std::min(least, p.y);
        }
        if (most > roomFirst - kMargin || -least > roomSecond - kMargin) continue;
        Seam seam{first, second, {}};
        // Across a seam means toward its second piece: right of a vertical seam running
        // down, below a horizontal one running right.
        for (const Point& p : profile) {
          seam.points.push_back(
              {start.x + along.x * p.x + along.y * p.y, start.y + along.y * p.x + along.x * p.y});
        }
        seams_.push_back(std::move(seam));
        return index;
      }
      depth *= 0.9;
      if (depth < 1.0)
        throw std::logic_error("no room for a knob in the cut of " + std::to_string(count));
    }
  };

  horizontal_.assign(static_cast<std::size_t>(rows * columns), -1);
  vertical_.assign(static_cast<std::size_t>(rows * columns), -1);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int piece = row * columns + column + 1;
      const std::size_t cell = static_cast<std::size_t>(piece - 1);
      if (column > 0) {
        const int left = piece - 1;
        const double x = column * cellWidth;
        vertical_[cell] =
            addSeam(left, piece, {x, row * cellHeight}, {0, 1}, cellHeight, usable(left).right - x,
                    x - usable(piece).left, (row + column) % 2 == 0);
      }
      if (row > 0) {
        const int above = piece - columns;
        const double y = row * cellHeight;
        horizontal_[cell] =
            addSeam(above, piece, {column * cellWidth, y}, {1, 0}, cellWidth,
                    usable(above).bottom - y, y - usable(piece).top, (row + column) % 2 == 1);
      }
    }
  }
}

const Frame& Jigsaw::frame(int piece) const {
  return sheet_->frames[static_cast<std::size_t>(piece - 1)];
}

const Polyline& Jigsaw::horizontalSeam(int row, int column) const {
  return seams_[static_cast<std::size_t>(
                    horizontal_[static_cast<std::size_t>(row * cut_->columns + column)])]
      .points;
}

const Polyline& Jigsaw::verticalSeam(int row, int column) const {
  return seams_[static_cast<std::size_t>(
                    vertical_[static_cast<std::size_t>(row * cut_->columns + column)])]
      .points;
}

Polyline Jigsaw::outline(int piece) const {
  const int columns = cut_->columns;
  const int rows = cut_->rows;
  const int row = (piece - 1) / columns;
  const int column = (piece - 1) % columns;
  const double cellWidth = static_cast<double>(quindle::sheets::kPictureWidth) / columns;
  const double cellHeight = static_cast<double>(quindle::sheets::kPictureHeight) / rows;
  const double left = column * cellWidth;
  const double right = column + 1 == columns ? quindle::sheets::kPictureWidth : left + cellWidth;
  const double top = row * cellHeight;
  const double bottom = row + 1 == rows ? quindle::sheets::kPictureHeight : top + cellHeight;

  // Each side runs from one corner to the next; the closing point of a side is the next
  // side's first, so it is left out.
  Polyline shape;
  auto forward = [&](const Polyline& side) {
    shape.insert(shape.end(), side.begin(), side.end() - 1);
  };
  auto backward = [&](const Polyline& side) {
    shape.insert(shape.end(), side.rbegin(), side.rend() - 1);
  };
  if (row == 0) {
    shape.push_back({left, top});
  } else {
    forward(horizontalSeam(row, column));
  }
  if (column + 1 == columns) {
    shape.push_back({right, top});
  } else {
    forward(verticalSeam(row, column + 1));
  }
  if (row + 1 == rows) {
    shape.push_back({right, bottom});
  } else {
    backward(horizontalSeam(row + 1, column));
  }
  if (column == 0) {
    shape.push_back({left, bottom});
  } else {
    backward(verticalSeam(row, column));
  }
  return shape;
}

Point Jigsaw::maskOrigin(int piece) const {
  const Frame& f = frame(piece);
  const quindle::sheets::PieceCut& p = cut_->piece(piece);
  return {static_cast<double>(f.x + p.maskOffsetX), static_cast<double>(f.y + p.maskOffsetY)};
}

int Jigsaw::homeShiftX(int piece) const {
  const quindle::sheets::PieceCut& p = cut_->piece(piece);
  return p.homeX - p.anchorX.numerator - frame(piece).x;
}

const Jigsaw& jigsaw(int count) {
  static const std::vector<Jigsaw> all = [] {
    std::vector<Jigsaw> list;
    for (int n : quindle::sheets::kPieceCounts) list.emplace_back(n);
    return list;
  }();
  for (const Jigsaw& j : all) {
    if (j.count() == count) return j;
  }
  throw std::invalid_argument("no cut of " + std::to_string(count) + " pieces");
}

namespace {

void tracePolyline(cairo_t* cr, const Polyline& points, double dx, double dy) {
  cairo_move_to(cr, points.front().x + dx, points.front().y + dy);
  for (std::size_t i = 1; i < points.size(); ++i) {
    cairo_line_to(cr, points[i].x + dx, points[i].y + dy);
  }
}

}  // namespace

// The shape grown by kMaskGrowth all round, but never past the picture's own edges.
void drawMask(cairo_t* cr, int count, int piece) {
  const Jigsaw& j = jigsaw(count);
  const Point origin = j.maskOrigin(piece);
  cairo_save(cr);
  cairo_rectangle(cr, -origin.x, -origin.y, quindle::sheets::kPictureWidth,
                  quindle::sheets::kPictureHeight);
  cairo_clip(cr);
  tracePolyline(cr, j.outline(piece), -origin.x, -origin.y);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2 * kMaskGrowth);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Each seam is drawn where the two pieces beside it lie once home; where their places differ
// by a unit the line runs between them. The lines stop a unit short of the picture's edges,
// where they would run onto the frame's lip, and where a placed piece drawn from a fraction of
// a pixel may leave the last row of pixels to the board.
void drawOutline(cairo_t* cr, int count) {
  const Jigsaw& j = jigsaw(count);
  constexpr double kInset = 1.0;
  cairo_save(cr);
  cairo_rectangle(cr, kPictureLeft + kInset - kOutlineLeft, kInset,
                  quindle::sheets::kPictureWidth - 2 * kInset,
                  quindle::sheets::kPictureHeight - 2 * kInset);
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (const Seam& seam : j.seams()) {
      const double shift =
          (j.homeShiftX(seam.first) + j.homeShiftX(seam.second)) / 2.0 - kOutlineLeft;
      tracePolyline(cr, seam.points, shift, 0.0);
    }
    if (pass == 0) {
      // A soft light halo keeps the line readable over dark parts of the guide picture.
      cairo_set_source_rgba(cr, 1.0, 0.98, 0.9, 0.55);
      cairo_set_line_width(cr, 4.6);
    } else {
      cairo_set_source_rgba(cr, 0.42, 0.25, 0.55, 0.9);
      cairo_set_line_width(cr, 2.2);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

std::vector<ImageAsset> geometryAssets() {
  std::vector<ImageAsset> list;
  for (int count : quindle::sheets::kPieceCounts) {
    const Jigsaw& j = jigsaw(count);
    for (int piece = 1; piece <= count; ++piece) {
      const Frame& f = j.frame(piece);
      list.push_back({quindle::sheets::maskBaseName(count, piece) + ".png", f.width, f.height, true,
                      [count, piece](cairo_t* cr) { drawMask(cr, count, piece); }});
    }
  }
  for (int count : quindle::sheets::kPieceCounts) {
    list.push_back({quindle::sheets::outlineFileName(count), kOutlineWidth, kOutlineHeight, true,
                    [count](cairo_t* cr) { drawOutline(cr, count); }});
  }
  list.push_back({"back.jpg", 387, 322, true, drawBoardBack});
  list.push_back({"puzzleback2.png", 693, 360, true, drawBoardFrame});
  return list;
}

void registerGeometryAssets() {
  for (ImageAsset& asset : geometryAssets()) addImage(std::move(asset));
}

}  // namespace assetgen

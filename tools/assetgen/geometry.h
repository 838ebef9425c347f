// The jigsaw cut of the puzzle picture as shapes: one closed outline per piece, built from
// seams that neighbouring pieces share point for point, so the masks tile the picture and the
// outline images trace exactly the edges the masks cut.
#pragma once

#include <cairo.h>

#include <vector>

#include "registry.h"
#include "sheets/piececuts.h"
#include "sheets/sheettable.h"

namespace assetgen {

struct Point {
  double x = 0;
  double y = 0;
};
using Polyline = std::vector<Point>;

struct Seam {
  int first = 0;   // the piece left of or above the seam
  int second = 0;  // the piece right of or below it
  Polyline points;
};

class Jigsaw {
 public:
  explicit Jigsaw(int count);

  int count() const { return cut_->count; }
  const quindle::sheets::Cut& cut() const { return *cut_; }
  // The piece's rectangle in the base picture.
  const quindle::sheets::Frame& frame(int piece) const;
  // The piece's shape in picture units, clockwise; the frame's units at the base resolution.
  Polyline outline(int piece) const;
  const std::vector<Seam>& seams() const { return seams_; }
  // Where the mask image's top-left corner falls in the picture: the mask is the frame's size
  // and its centre sits at the frame's centre moved by the piece's offset.
  Point maskOrigin(int piece) const;
  // How far right of its place in the picture a piece lies once it is home, in content units.
  int homeShiftX(int piece) const;

 private:
  const Polyline& horizontalSeam(int row, int column) const;  // top edge of a cell
  const Polyline& verticalSeam(int row, int column) const;    // left edge of a cell

  const quindle::sheets::Cut* cut_;
  const quindle::sheets::Sheet* sheet_;
  std::vector<Seam> seams_;
  std::vector<int> horizontal_;  // index into seams_ by row * columns + column, -1 on the edge
  std::vector<int> vertical_;
};

// One shared model per count; nullptr-free: the count must be one of the five.
const Jigsaw& jigsaw(int count);

// The outline image's left edge in content units; the picture is placed from 95.5. The frame's
// opening starts at kPictureLeft, and so do the pieces home, shifted by up to two units.
inline constexpr double kOutlineLeft = 96.0;
inline constexpr double kPictureLeft = 95.0;
inline constexpr int kOutlineWidth = 388;
inline constexpr int kOutlineHeight = 320;

// How far a mask reaches past the seams it is cut along, in base units. Neighbours' homes lie
// up to two units further apart than their parts of the picture, so each piece reaches past
// half that gap, and placed neighbours still overlap by a unit and a half: enough that no seam
// lets the outline or the board through between them, also where a piece's edges fall on
// fractions of a pixel. The knobs keep more room than this to their frame's edges.
inline constexpr double kMaskGrowth = 1.75;

void drawMask(cairo_t* cr, int count, int piece);
void drawOutline(cairo_t* cr, int count);
// The board's ground under the picture (387 x 322) and the full-screen frame around it
// (693 x 360) whose opening over the picture is see-through.
void drawBoardBack(cairo_t* cr);
void drawBoardFrame(cairo_t* cr);

// The board frame's opening in its own image units: the picture area (95, 0) - (480, 320) of
// the content area, the frame being placed at (-106.5, -20).
inline constexpr double kFrameLeft = -106.5;
inline constexpr double kFrameTop = -20.0;
inline constexpr double kOpeningLeft = kPictureLeft - kFrameLeft;
inline constexpr double kOpeningTop = 0.0 - kFrameTop;
inline constexpr double kOpeningRight = 480.0 - kFrameLeft;
inline constexpr double kOpeningBottom = 320.0 - kFrameTop;

// Every file this module writes, in registration order.
std::vector<ImageAsset> geometryAssets();

}  // namespace assetgen

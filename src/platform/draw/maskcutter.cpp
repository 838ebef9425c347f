/*
 * Keeps the part of a picture that a mask lets through, working in box texels at the picture's own
 * resolution. A first pass stores the mask's coverage for the texels it can reach and finds the
 * bounds of what is kept. A second pass copies the picture's colours within those bounds, scaling
 * their alpha by the stored coverage. MaskImage supplies that coverage from a table for white
 * masks or from full colours otherwise.
 */
#include "platform/draw/maskcutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace quindle::platform {

namespace {

// Alpha times brightness, bilinear between texel centres, 0 outside the mask.
double maskCoverage(const MaskImage& mask, double x, double y) {
  // Texel centres lie at halves: x = 0.5 reads column 0 alone, while x = 0 mixes it half and half
  // with the clear column -1, so the mask's edges fade out.
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  const double top =
      mask.coverageOrClear(x0, y0) * (1 - tx) + mask.coverageOrClear(x0 + 1, y0) * tx;
  const double bottom =
      mask.coverageOrClear(x0, y0 + 1) * (1 - tx) + mask.coverageOrClear(x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

}  // namespace

// Fills either alpha_ or colour_, never both; coverage() tells them apart by colour_ being empty.
MaskImage::MaskImage(const PixelImage& pixels) : width_(pixels.width()), height_(pixels.height()) {
  const Rgba* texel = pixels.data();
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // A clear texel keeps nothing whatever its colour.
  const bool white = std::all_of(texel, texel + count, [](Rgba c) {
    return c.a == 0 || (c.r == 255 && c.g == 255 && c.b == 255);
  });
  if (!white) {
    colour_ = pixels;
    return;
  }
  alpha_.resize(count);
  std::transform(texel, texel + count, alpha_.begin(), [](Rgba c) { return c.a; });
}

double MaskImage::whiteCoverage(std::uint8_t alpha) {
  // Built once, on the first call; the language makes that initialisation safe between threads,
  // which cutting on any thread needs.
  static const auto table = [] {
    std::array<double, 256> out{};
    for (int a = 0; a < 256; ++a)
      out[a] = coverageOf({255, 255, 255, static_cast<std::uint8_t>(a)});
    return out;
  }();
  return table[alpha];
}

MaskCut cutByMask(const PixelImage& picture, const MaskImage& mask, const MaskPlacement& at) {
  // Texels of the box at the picture's own resolution; box texel i's centre lies at mask
  // texel coordinate (i + 0.5) * scale + shift.
  const double rx = at.source.w / at.placement.w;
  // Texels per unit: a source 200 texels wide placed over 100 units gives rx = 2, so a 150-unit
  // box is 300 texels wide.
  const double ry = at.source.h / at.placement.h;
  const int boxW = std::max(1, static_cast<int>(std::lround(at.imageWidth * rx)));
  const int boxH = std::max(1, static_cast<int>(std::lround(at.imageHeight * ry)));
  // Scale is mask texels per box texel, shift the mask coordinate of the box's edge. With that
  // box, a mask 100 wide, maskUnits 2 and no offset, scaleX is 1 and shiftX is 50 - 150 = -100, so
  // box texels 100 to 199 meet the mask.
  const double scaleX = at.maskUnits / rx, scaleY = at.maskUnits / ry;
  const double shiftX = mask.width() / 2.0 - (at.imageWidth / 2 + at.offsetX) * at.maskUnits;
  const double shiftY = mask.height() / 2.0 - (at.imageHeight / 2 + at.offsetY) * at.maskUnits;
  // Mask and picture share a resolution and the mask sits on whole texels: each box texel is
  // one mask texel, no blending between them.
  const bool texelForTexel =
      std::abs(scaleX - 1) < 1e-9 && std::abs(scaleY - 1) < 1e-9 && whole(shiftX) && whole(shiftY);
  const int dx = static_cast<int>(std::lround(shiftX)), dy = static_cast<int>(std::lround(shiftY));

  // Only the box texels the mask can reach are looked at.
  auto reach = [](double shift, double scale, int size, int count, int& from, int& to) {
    // Blending reaches half a texel past the mask, so the range is widened before clamping. The
    // scale must be positive, or the two ends would swap.
    from = std::clamp(static_cast<int>(std::floor((-1 - shift) / scale)) - 1, 0, count);
    to = std::clamp(static_cast<int>(std::ceil((size + 1 - shift) / scale)) + 1, 0, count);
  };
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  if (texelForTexel) {
    i0 = std::clamp(-dx, 0, boxW);
    i1 = std::clamp(mask.width() - dx, 0, boxW);
    j0 = std::clamp(-dy, 0, boxH);
    j1 = std::clamp(mask.height() - dy, 0, boxH);
  } else {
    reach(shiftX, scaleX, mask.width(), boxW, i0, i1);
    reach(shiftY, scaleY, mask.height(), boxH, j0, j1);
  }
  const int reachW = std::max(0, i1 - i0), reachH = std::max(0, j1 - j0);
  std::vector<double> coverage(static_cast<std::size_t>(reachW) * static_cast<std::size_t>(reachH));
  // The bounds of what the mask keeps, in box texels.
  int left = boxW, top = boxH, right = -1, bottom = -1;
  for (int j = j0; j < j1; ++j) {
    for (int i = i0; i < i1; ++i) {
      double c = 0;
      if (texelForTexel) {
        // Within the mask, by the reach above.
        c = mask.coverage(i + dx, j + dy);
        if (c == 0) continue;
      } else {
        c = maskCoverage(mask, (i + 0.5) * scaleX + shiftX, (j + 0.5) * scaleY + shiftY);
      }
      // Coverage below half a byte step counts as nothing, the same test as in the second pass, so
      // the bounds fit the shape exactly.
      if (channelByte(c) == 0) continue;
      coverage[static_cast<std::size_t>(j - j0) * static_cast<std::size_t>(reachW) +
               static_cast<std::size_t>(i - i0)] = c;
      left = std::min(left, i);
      right = std::max(right, i);
      top = std::min(top, j);
      bottom = std::max(bottom, j);
    }
  }
  // Nothing kept: one clear texel that nothing touches.
  if (right < left) left = right = top = bottom = 0;
  const int outW = right - left + 1, outH = bottom - top + 1;

  PixelImage out(outW, outH);
  std::vector<std::uint8_t> shape(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
  for (int j = top; j <= bottom; ++j) {
    const double uy = (j + 0.5) / ry;
    const int sy = static_cast<int>(std::floor(at.source.y + (uy - at.placement.y) * ry));
    for (int i = left; i <= right; ++i) {
      // When nothing was kept, texel (0, 0) may lie outside the reach, where coverage has no entry
      // to index.
      if (i < i0 || i >= i1 || j < j0 || j >= j1) continue;
      const double c =
          coverage[static_cast<std::size_t>(j - j0) * static_cast<std::size_t>(reachW) +
                   static_cast<std::size_t>(i - i0)];
      const std::uint8_t kept = channelByte(c);
      if (kept == 0) continue;
      const auto k = static_cast<std::size_t>(j - top) * static_cast<std::size_t>(outW) +
                     static_cast<std::size_t>(i - left);
      // Written before the picture is looked at, so the shape records the mask even where the
      // picture is clear.
      shape[k] = kept;
      const double ux = (i + 0.5) / rx;
      const int sx = static_cast<int>(std::floor(at.source.x + (ux - at.placement.x) * rx));
      // Without this test, texels of the picture beyond the source rectangle would show around the
      // frame.
      const bool inPlacement = ux >= at.placement.x && uy >= at.placement.y &&
                               ux < at.placement.x + at.placement.w &&
                               uy < at.placement.y + at.placement.h;
      Rgba colour = inPlacement ? picture.atOrClear(sx, sy) : Rgba{};
      // Uses the unrounded coverage, so rounding happens once: alpha 200 at 0.5 gives 100. The
      // colour channels stay unmultiplied.
      colour.a = static_cast<std::uint8_t>(colour.a * c + 0.5);
      out.set(i - left, j - top, colour);
    }
  }
  return {std::move(out), std::move(shape), left, top, rx, ry};
}

}  // namespace quindle::platform

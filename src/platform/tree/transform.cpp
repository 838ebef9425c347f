/*
 * Builds, applies, inverts and combines 2D affine maps as plain values, leaving the operands
 * unchanged.
 */
#include "platform/tree/transform.h"

#include <cmath>
#include <numbers>

namespace quindle::platform {

Affine Affine::translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

Affine Affine::scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

Affine Affine::rotationDegrees(double degrees) {
  // Exact quarter turns keep axis-aligned images on whole pixels.
  const double turns = degrees / 90.0;
  if (turns == std::floor(turns)) {
    static constexpr double sines[] = {0, 1, 0, -1};
    static constexpr double cosines[] = {1, 0, -1, 0};
    // Adding 4 brings negative turns into 0 to 3: -90 degrees is turn -1, which becomes 3, with
    // sine -1 and cosine 0.
    const int q = static_cast<int>(((static_cast<long long>(turns) % 4) + 4) % 4);
    return {cosines[q], sines[q], -sines[q], cosines[q], 0, 0};
  }
  const double r = degrees * std::numbers::pi / 180.0;
  const double s = std::sin(r);
  const double k = std::cos(r);
  return {k, s, -s, k, 0, 0};
}

Point Affine::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Affine Affine::inverse() const {
  const double det = determinant();
  // A scale of zero flattens the plane and cannot be undone; dividing by its determinant would
  // spread infinities or NaN.
  if (det == 0 || !std::isfinite(det)) return {};
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The offset is passed through the inverted linear part and negated: scaling by 2 with tx 10
  // inverts to 0.5 with tx -5.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine operator*(const Affine& l, const Affine& r) {
  return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,          l.a * r.c + l.c * r.d,
          l.b * r.c + l.d * r.d, l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
}

}  // namespace quindle::platform

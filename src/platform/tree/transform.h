#pragma once

namespace quindle::platform {

struct Point {
  double x = 0;
  double y = 0;
};

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translation(double x, double y);
  static Affine scaling(double sx, double sy);
  static Affine rotationDegrees(double degrees);

  Point apply(Point p) const;
  double determinant() const { return a * d - b * c; }
  // Meaningful only when determinant() is non-zero; the identity otherwise.
  Affine inverse() const;
};

// (l * r) applies r first, then l.
Affine operator*(const Affine& l, const Affine& r);

}  // namespace quindle::platform

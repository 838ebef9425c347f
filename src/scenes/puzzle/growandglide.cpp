#include "scenes/puzzle/growandglide.h"

namespace quindle::scenes::puzzle {

namespace {

// The eight tests in turn, each on the position the ones before it left: both tests of one side
// can fire in a frame (a move of 16), never a test of the other side.
double glide(double position, double target) {
  if (position - target > 15) position -= 15;
  if (const double d = position - target; d <= 15 && d > 1) position -= 1;
  return position;
}

double glideUp(double position, double target) {
  if (position - target < -15) position += 15;
  if (const double d = position - target; d >= -15 && d < -1) position += 1;
  return position;
}

}  // namespace

PieceMotion growandglide(PieceMotion piece, bool held, double trayx, double trayy, double traysize,
                         double fullsize) {
  if (held) {
    if (piece.scale < fullsize) {
      piece.scale += 0.2 * fullsize;
      if (piece.scale > fullsize) piece.scale = fullsize;
    }
    return piece;
  }
  if (piece.scale > traysize) {
    piece.scale -= 0.1 * fullsize;
    if (piece.scale < traysize) piece.scale = traysize;
  }
  // x down, y down, then x up, y up: the order the tests run in.
  piece.x = glide(piece.x, trayx);
  piece.y = glide(piece.y, trayy);
  piece.x = glideUp(piece.x, trayx);
  piece.y = glideUp(piece.y, trayy);
  return piece;
}

}  // namespace quindle::scenes::puzzle

// A piece let go shrinks back to tray size and glides home to its tray place, fast from afar and
// a unit a frame over the last stretch; a held piece grows to full size.
#pragma once

namespace quindle::scenes::puzzle {

struct PieceMotion {
  double x = 0, y = 0;
  double scale = 0;
};

// One frame of the step for a piece not placed. traysize is trayscale x resscale, fullsize is
// resscale.
PieceMotion growandglide(PieceMotion piece, bool held, double trayx, double trayy, double traysize,
                         double fullsize);

}  // namespace quindle::scenes::puzzle

// The twelve puzzle pictures, 385 x 320, each a scenery with a clear subject.
#pragma once

#include <cairo.h>

namespace assetgen {

// Draws puzzle picture `number` (1 to 12) at 385 x 320.
void drawPuzzle(cairo_t* cr, int number);

}  // namespace assetgen

// Pictures shared by the title scene and the parents' page.
#pragma once

#include <cairo.h>

#include "kit.h"

namespace assetgen {

// A picture of one of the maker's apps, 170 x 144: a figure in a little landscape.
void drawAppPicture(cairo_t* cr, const char* figure, Rgb top, Rgb bottom);

}  // namespace assetgen

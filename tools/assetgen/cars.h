// The vehicle figures of "carsprites/": their sheets, painted from the very tables the game cuts
// them with, their wheels and the tractor's puff of smoke.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

namespace assetgen {

// Draws the part that a frame names ("fire siren 2", "penguin wave 1") in the figure's
// untrimmed source box, origin at the box's top-left corner.
void drawCarPart(cairo_t* cr, std::string_view figure, std::string_view frameName);

// Paints every frame of the figure's table at its rectangle.
void paintCarSheet(cairo_t* cr, std::string_view figure);

// A figure as a picture: body, eyes and wheels, centred on (cx, cy).
void drawFigure(cairo_t* cr, const std::string& figure, double cx, double cy, double scale);

}  // namespace assetgen

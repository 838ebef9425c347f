// The six sceneries of the game, 385 x 320: the reward backdrops are these, and the puzzle
// pictures are composed over them.
#pragma once

#include <cairo.h>

namespace assetgen {

inline constexpr double kPictureW = 385, kPictureH = 320;
// Where the farm windmill's hub sits in the picture: the spinner turns over it.
inline constexpr double kWindmillHubX = 332 - 95, kWindmillHubY = 77;

void farmLand(cairo_t* cr, bool sails);
void forestLand(cairo_t* cr);
void fenceLand(cairo_t* cr);
void meadowLand(cairo_t* cr);
void springLand(cairo_t* cr);
void sunriseLand(cairo_t* cr);

}  // namespace assetgen

// The six sceneries of the game, 385 x 320: the reward backdrops are these, and the puzzle
// pictures are composed over them.
#pragma once

#include <cairo.h>

namespace assetgen {

inline constexpr double kPictureW = 385, kPictureH = 320;
// Where the farm windmill's hub sits in the picture: the spinner turns over it.
inline constexpr double kWindmillHubX = 332 - 95, kWindmillHubY = 77;

// Where the sceneries' suns stand; the reward fronts keep clear of them.
struct SunPlace {
  double x, y, r;
};
inline constexpr SunPlace kFarmSun{48, 44, 24}, kFenceSun{330, 46, 22}, kMeadowSun{336, 50, 26},
    kSunriseSun{192, 138, 40};

void farmLand(cairo_t* cr, bool sails);
void forestLand(cairo_t* cr);
void fenceLand(cairo_t* cr);
void meadowLand(cairo_t* cr);
void springLand(cairo_t* cr);
void sunriseLand(cairo_t* cr);

}  // namespace assetgen

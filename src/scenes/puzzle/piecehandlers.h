// The drag-and-snap handlers of the pieces (members of the visit); here what they share.
#pragma once

#include "platform/display.h"

namespace quindle::scenes::puzzle {

// A let-go piece snaps home when its anchor lies strictly within margin of home on both axes.
bool snapsHome(double x, double y, double homex, double homey, double margin);

// Whether the centre of a piece's box lies on the content area, where a finger can reach it.
bool onscreen(const platform::Image& piece);

}  // namespace quindle::scenes::puzzle

// The drag-and-snap handlers of the pieces (members of the visit); here what they share.
#pragma once

namespace quindle::scenes::puzzle {

// A let-go piece snaps home when its anchor lies strictly within margin of home on both axes.
bool snapsHome(double x, double y, double homex, double homey, double margin);

}  // namespace quindle::scenes::puzzle

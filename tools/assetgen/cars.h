// The vehicle figures of "carsprites/": their sheets, wheels and the tractor's puff of smoke.
// No sheet table of the game describes these sheets, so their frame layout is kept here:
// every frame is the figure's whole box, laid out in rows, parts drawn at their place in it.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct CarFrame {
  std::string name;
  int x, y;  // top-left corner in the sheet; the frame is the figure's whole box
};
struct CarSheet {
  std::string figure;  // "fire" for "carsprites/fire.png"
  int boxWidth, boxHeight;
  int sheetWidth, sheetHeight;
  std::vector<CarFrame> frames;  // frame n is frames[n - 1]
};
const std::vector<CarSheet>& carSheets();

// A figure as a picture: body, eyes and wheels, centred on (cx, cy).
void drawFigure(cairo_t* cr, const std::string& figure, double cx, double cy, double scale);

}  // namespace assetgen

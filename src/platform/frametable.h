// The frame table of an image sheet, as the engine cuts sheets by it. The game's sheet tables
// are written in this type.
#pragma once

#include <vector>

namespace quindle::platform {

// One rectangle of a sheet, in pixels of the sheet image. A trimmed frame also says where its
// rectangle belongs inside the untrimmed source box it was cut from.
struct SheetFrame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool trimmed = false;
  int sourceX = 0;
  int sourceY = 0;
  int sourceWidth = 0;
  int sourceHeight = 0;

  friend bool operator==(const SheetFrame&, const SheetFrame&) = default;
};

struct FrameTable {
  std::vector<SheetFrame> frames;  // frame n is frames[n - 1]
  // The whole sheet in the units of its frames; content units in a base table.
  int contentWidth = 0;
  int contentHeight = 0;
};

}  // namespace quindle::platform

// The frame table of an image sheet: where each frame lies in the sheet image. Plain data, so
// the sheet tables, assetgen and the engine, which cuts sheets by it, can all share it.
#pragma once

#include <vector>

namespace quindle::sheets {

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

}  // namespace quindle::sheets

// The frame tables of the game's image sheets: plain constant data that the game hands to the
// display list and that assetgen draws the sheet images from.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/frametable.h"

namespace quindle::sheets {

// The tables are written in the frame-table types the engine cuts sheets by.
using Frame = SheetFrame;
using Sheet = FrameTable;

using FrameIndex = std::map<std::string, int, std::less<>>;

class SheetTable {
 public:
  SheetTable(std::string name, Sheet sheet, FrameIndex frameIndex = {});
  SheetTable(const SheetTable&) = delete;
  SheetTable& operator=(const SheetTable&) = delete;
  SheetTable(SheetTable&&) = default;
  SheetTable& operator=(SheetTable&&) = default;

  const std::string& name() const { return name_; }
  // The table's own sheet, the same object on every call.
  const Sheet& getSheet() const { return sheet_; }
  // Frame name to its 1-based number; empty for piece tables.
  const FrameIndex& frameIndex() const { return frameIndex_; }
  std::optional<int> getFrameIndex(std::string_view frameName) const;

 private:
  std::string name_;
  Sheet sheet_;
  FrameIndex frameIndex_;
};

// A trimmed frame as a table's source lists it: its name after the figure's words, its
// rectangle in the sheet, and the rectangle's left and top in the source box.
struct TrimmedFrame {
  std::string_view name;
  int x, y, width, height, sourceX, sourceY;
};

// A table of trimmed frames that share one source box, numbered in the order given. Rectangles
// are multiplied by `factor`; the sheet and box sizes are given as the table holds them. Each
// frame is named "WORDS NAME".
SheetTable trimmedTable(std::string name, std::string_view words,
                        std::span<const TrimmedFrame> frames, int factor, int sheetWidth,
                        int sheetHeight, int sourceWidth, int sourceHeight);

// Any table by its name: "24piece2x", "brimselsprites.bunny1", "brimselsprites.chick3@4x".
// Returns nullptr for a name that no table has.
const SheetTable* findSheetTable(std::string_view name);

}  // namespace quindle::sheets

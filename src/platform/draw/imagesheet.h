#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/draw/frametable.h"
#include "platform/draw/texture.h"
#include "platform/tree/display.h"

namespace quindle::platform {

class Runtime;

// Frame `number` (from 1) of a table cutting a picture of that size in texels: its rectangle in
// the picture, where that lies in the frame's box, and the box in the table's units, as an image
// of the frame takes them. Nothing for a number the table lacks.
struct SheetFrameRects {
  Rect source, placement;
  double boxWidth = 0, boxHeight = 0;
};
std::optional<SheetFrameRects> sheetFrameRects(const FrameTable& table, int pictureWidth,
                                               int pictureHeight, int number);

// One picture and the frame table that cuts it. Images and sprites made from a sheet hold it
// (or its texture) themselves, so a scene dropping its own reference frees nothing on screen.
class ImageSheet {
 public:
  // The table's rectangles are read in its own units; a picture larger than the table's content
  // size (a "@2x" or "@4x" twin) is read with them scaled by the ratio of the two sizes.
  ImageSheet(TextureRef texture, const FrameTable& table);

  // The picture by name, by the resolution-suffix rule (a table in base units).
  static std::shared_ptr<ImageSheet> load(Runtime& runtime, std::string_view file,
                                          const FrameTable& table);
  // Exactly that picture file, for a table written at the picture's own resolution.
  static std::shared_ptr<ImageSheet> loadExact(Runtime& runtime, std::string_view file,
                                               const FrameTable& table);

  const TextureRef& texture() const { return texture_; }
  int frameCount() const { return static_cast<int>(table_.frames.size()); }
  bool hasFrame(int number) const { return number >= 1 && number <= frameCount(); }

  // Frame `number` (from 1) as an image draws it: the box a trimmed frame was cut from, or the
  // rectangle itself, with the rectangle at its place in the box. Beyond the picture's edge a
  // frame draws nothing but keeps its size. A number the table lacks gives an empty frame.
  ImageFrame imageFrame(int number) const;
  // The size of that box in the table's units.
  double boxWidth(int number) const;
  double boxHeight(int number) const;

 private:
  std::optional<SheetFrameRects> rects(int number) const;

  TextureRef texture_;
  FrameTable table_;
};

using ImageSheetRef = std::shared_ptr<ImageSheet>;

// An image of one frame at the frame's size (the whole box of a trimmed frame).
std::shared_ptr<Image> newImageFromSheet(Runtime& runtime, const ImageSheetRef& sheet, int frame,
                                         Group* parent = nullptr);

}  // namespace quindle::platform

/*
 * Turns a frame number into the rectangles an image draws it by, and makes images from them. Each
 * lookup works them out anew from the table and the picture's size, so nothing has to be kept in
 * step. Source rectangles are in texels, while places and boxes stay in the table's units.
 */
#include "platform/draw/imagesheet.h"

#include <cstdio>

#include "platform/runtime.h"

namespace quindle::platform {

std::optional<SheetFrameRects> sheetFrameRects(const FrameTable& table, int pictureWidth,
                                               int pictureHeight, int number) {
  // Tested before the index below, which takes one off because numbers start at 1.
  if (number < 1 || number > static_cast<int>(table.frames.size())) return std::nullopt;
  double texelsPerUnitX = 1, texelsPerUnitY = 1;
  // If a size is missing the scale stays 1, which also avoids dividing by zero; the table's units
  // are then read as texels.
  if (pictureWidth > 0 && pictureHeight > 0 && table.contentWidth > 0 && table.contentHeight > 0) {
    texelsPerUnitX = static_cast<double>(pictureWidth) / table.contentWidth;
    texelsPerUnitY = static_cast<double>(pictureHeight) / table.contentHeight;
  }
  const SheetFrame& f = table.frames[static_cast<std::size_t>(number - 1)];
  SheetFrameRects out;
  // With a picture 2048 wide and a content width of 1024, a frame at x 10 and 50 wide is read from
  // texel 20, 100 wide, yet still placed 50 wide.
  out.source = {f.x * texelsPerUnitX, f.y * texelsPerUnitY, f.width * texelsPerUnitX,
                f.height * texelsPerUnitY};
  out.placement = f.trimmed
                      ? Rect{static_cast<double>(f.sourceX), static_cast<double>(f.sourceY),
                             static_cast<double>(f.width), static_cast<double>(f.height)}
                      : Rect{0, 0, static_cast<double>(f.width), static_cast<double>(f.height)};
  out.boxWidth = f.trimmed ? f.sourceWidth : f.width;
  out.boxHeight = f.trimmed ? f.sourceHeight : f.height;
  return out;
}

ImageSheet::ImageSheet(TextureRef texture, const FrameTable& table)
    : texture_(std::move(texture)), table_(table) {}

std::shared_ptr<ImageSheet> ImageSheet::load(Runtime& runtime, std::string_view file,
                                             const FrameTable& table) {
  return std::make_shared<ImageSheet>(runtime.renderer().textures().loadTexture(file).texture,
                                      table);
}

std::shared_ptr<ImageSheet> ImageSheet::loadExact(Runtime& runtime, std::string_view file,
                                                  const FrameTable& table) {
  return std::make_shared<ImageSheet>(runtime.renderer().textures().loadExactTexture(file), table);
}

std::optional<SheetFrameRects> ImageSheet::rects(int number) const {
  // A sheet without a texture passes zero sizes, so its frames still have their boxes.
  return sheetFrameRects(table_, texture_ ? texture_->width() : 0,
                         texture_ ? texture_->height() : 0, number);
}

ImageFrame ImageSheet::imageFrame(int number) const {
  const auto r = rects(number);
  if (!r) return {};
  return {texture_, r->source, r->placement};
}

double ImageSheet::boxWidth(int number) const {
  const auto r = rects(number);
  return r ? r->boxWidth : 0;
}

double ImageSheet::boxHeight(int number) const {
  const auto r = rects(number);
  return r ? r->boxHeight : 0;
}

std::shared_ptr<Image> newImageFromSheet(Runtime& runtime, const ImageSheetRef& sheet, int frame,
                                         Group* parent) {
  // The caller gets an image in any case: with no sheet or an unknown frame it is 0 by 0 and still
  // joins the tree. Only the unknown frame is reported.
  const bool known = sheet && sheet->hasFrame(frame);
  auto image = std::make_shared<Image>(known ? sheet->boxWidth(frame) : 0,
                                       known ? sheet->boxHeight(frame) : 0);
  if (known) {
    image->setFrame(sheet->imageFrame(frame));
  } else if (sheet) {
    std::fprintf(stderr, "quindle: an image sheet has no frame %d\n", frame);
  }
  runtime.adopt(image, parent);
  return image;
}

}  // namespace quindle::platform

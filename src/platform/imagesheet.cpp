/*
 * Cuts numbered frames out of one texture and builds images that show them. The frame table is in
 * content units, so the constructor works out how many texels a unit covers, and imageFrame uses
 * that ratio to find a frame's source rectangle in the loaded texture. newImageFromSheet sizes an
 * image by its frame's box and hands it to the runtime.
 */
#include "platform/imagesheet.h"

#include <cstdio>

#include "platform/runtime.h"

namespace quindle::platform {

ImageSheet::ImageSheet(TextureRef texture, const FrameTable& table)
    : texture_(std::move(texture)), frames_(table.frames) {
  // The parameter has been moved from by now, so the member is tested. A texture 512 texels wide
  // for a table 1024 units wide gives 0.5: a frame at x 100 starts at texel 50.
  if (texture_ && table.contentWidth > 0 && table.contentHeight > 0) {
    texelsPerUnitX_ = static_cast<double>(texture_->width()) / table.contentWidth;
    texelsPerUnitY_ = static_cast<double>(texture_->height()) / table.contentHeight;
  }
}

std::shared_ptr<ImageSheet> ImageSheet::load(Runtime& runtime, std::string_view file,
                                             const FrameTable& table) {
  return std::make_shared<ImageSheet>(runtime.renderer().textures().loadTexture(file).texture,
                                      table);
}

std::shared_ptr<ImageSheet> ImageSheet::loadExact(Runtime& runtime, std::string_view file,
                                                  const FrameTable& table) {
  return std::make_shared<ImageSheet>(runtime.renderer().textures().loadExactTexture(file), table);
}

ImageFrame ImageSheet::imageFrame(int number) const {
  if (!hasFrame(number)) return {};
  // Frames count from 1; without the check above, 0 would wrap to a huge index.
  const SheetFrame& f = frames_[static_cast<std::size_t>(number - 1)];
  const Rect source{f.x * texelsPerUnitX_, f.y * texelsPerUnitY_, f.width * texelsPerUnitX_,
                    f.height * texelsPerUnitY_};
  // A trimmed frame keeps its place in the untrimmed box: 40 units left of 64, with sourceX 12,
  // span 12 to 52, while boxWidth still gives 64.
  const Rect placement =
      f.trimmed ? Rect{static_cast<double>(f.sourceX), static_cast<double>(f.sourceY),
                       static_cast<double>(f.width), static_cast<double>(f.height)}
                : Rect{0, 0, static_cast<double>(f.width), static_cast<double>(f.height)};
  return {texture_, source, placement};
}

double ImageSheet::boxWidth(int number) const {
  if (!hasFrame(number)) return 0;
  const SheetFrame& f = frames_[static_cast<std::size_t>(number - 1)];
  return f.trimmed ? f.sourceWidth : f.width;
}

double ImageSheet::boxHeight(int number) const {
  if (!hasFrame(number)) return 0;
  const SheetFrame& f = frames_[static_cast<std::size_t>(number - 1)];
  return f.trimmed ? f.sourceHeight : f.height;
}

std::shared_ptr<Image> newImageFromSheet(Runtime& runtime, const ImageSheetRef& sheet, int frame,
                                         Group* parent) {
  // Without a sheet or a known frame the image is still made and adopted, 0 by 0 and with no frame
  // set, so the caller never gets null.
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

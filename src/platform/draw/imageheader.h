#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quindle::platform {

// Far above every picture the game ships; a 20000 px square would take gigabytes to decode.
inline constexpr int kLargestImageSide = 8192;

enum class ImageKind { png, jpeg };

struct ImageSize {
  int width = 0;
  int height = 0;
  // Decoded as this kind only: a decoder that guesses the kind from the content could take the
  // file for another kind, of another size.
  ImageKind kind = ImageKind::png;
};

// The size and kind a PNG or JPEG file's header gives, from the file's first bytes; none for
// another kind of file or a header cut short.
std::optional<ImageSize> imageSizeFromHeader(std::string_view bytes);

// Why an image file beginning with these bytes is not decoded: not a PNG or JPEG whose header
// can be read, or larger than kLargestImageSide on a side. None when it may be decoded.
std::optional<std::string> imageHeaderRefusal(std::string_view bytes);

// Why a whole image file is not decoded: its header's refusal, or the first damage found by
// walking it from end to end before any decoder sees it. A PNG is whole when its chunks, IHDR
// first, lie end to end within the file, each with its check sum right, up to an IEND after image
// data; a JPEG when its segments lie within the file, each scan's data ends at a marker and the
// end marker comes after image data. What follows the end is not read. None when it may be
// decoded. Safe on any thread.
std::optional<std::string> imageFileRefusal(std::string_view file);

}  // namespace quindle::platform

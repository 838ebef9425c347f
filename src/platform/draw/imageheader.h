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

}  // namespace quindle::platform

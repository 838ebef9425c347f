#include "platform/draw/imageheader.h"

#include <algorithm>
#include <cstdint>

namespace quindle::platform {

namespace {

unsigned byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

unsigned bigEndian16(std::string_view bytes, std::size_t at) {
  return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bigEndian16(bytes, at)) << 16 | bigEndian16(bytes, at + 2);
}

std::optional<ImageSize> pngSize(std::string_view bytes) {
  // The signature, then IHDR first of all chunks: its width and height lead it.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  auto side = [&](std::size_t at) {
    return static_cast<int>(std::min<std::uint32_t>(bigEndian32(bytes, at), 0x7fffffff));
  };
  return ImageSize{side(16), side(20), ImageKind::png};
}

// A start-of-frame marker: 0xC0 to 0xCF but for the tables (C4, CC) and the reserved C8.
bool startOfFrame(unsigned marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<ImageSize> jpegSize(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (byteAt(bytes, at) != 0xff) return std::nullopt;
    const unsigned marker = byteAt(bytes, at + 1);
    if (marker == 0xff) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // markers without a length
      at += 2;
      continue;
    }
    // The scan begins, or the image ends, before any frame said its size.
    if (marker == 0xda || marker == 0xd9) return std::nullopt;
    const std::size_t length = bigEndian16(bytes, at + 2);
    if (length < 2) return std::nullopt;
    if (startOfFrame(marker)) {
      if (at + 9 > bytes.size() || length < 7) return std::nullopt;
      return ImageSize{static_cast<int>(bigEndian16(bytes, at + 7)),
                       static_cast<int>(bigEndian16(bytes, at + 5)), ImageKind::jpeg};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> imageSizeFromHeader(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return pngSize(bytes);
  if (bytes.starts_with("\xff\xd8")) return jpegSize(bytes);
  return std::nullopt;
}

std::optional<std::string> imageHeaderRefusal(std::string_view bytes) {
  const std::optional<ImageSize> size = imageSizeFromHeader(bytes);
  if (!size) return "not a PNG or JPEG image whose size can be read";
  if (size->width > kLargestImageSide || size->height > kLargestImageSide) {
    return "the image is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
           " pixels, more than the " + std::to_string(kLargestImageSide) +
           " a side may have; it is not decoded";
  }
  return std::nullopt;
}

}  // namespace quindle::platform

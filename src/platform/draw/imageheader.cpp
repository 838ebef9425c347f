/*
 * Reads a picture's kind and size from its leading bytes, and puts into words why a file should
 * not be decoded. No pixel is decoded here: the walk over a whole file steps from chunk to chunk
 * or from segment to segment, and zlib serves for the check sums alone. The whole-file check reads
 * the header first, and the walkers lean on that, starting past the signature without looking at
 * it again. No state is kept between calls, and an empty result from a refusal means no objection.
 */
#include "platform/draw/imageheader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace quindle::platform {

namespace {

// The cast keeps bytes from 0x80 up from turning negative where char is signed; 0xff would then
// never match. The index is not checked, so callers test the size first.
unsigned byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

unsigned bigEndian16(std::string_view bytes, std::size_t at) {
  return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bigEndian16(bytes, at)) << 16 | bigEndian16(bytes, at + 2);
}

// The 24 bytes are 8 of signature, 4 of length, 4 of name and 4 for each side, so side(20) still
// ends within them. The chunk's length and check sum are left to pngDamage().
std::optional<ImageSize> pngSize(std::string_view bytes) {
  // The signature, then IHDR first of all chunks: its width and height lead it.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  // Held at the largest int, a huge side stays positive and so fails the size limit instead of
  // slipping below it as a negative number.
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
  // Four bytes hold a marker and its length; a header that ends sooner falls out of the loop and
  // gives no size.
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
    // The length counts its own two bytes but not the marker's.
    if (length < 2) return std::nullopt;
    if (startOfFrame(marker)) {
      // From the marker on: 2 bytes of marker, 2 of length, 1 of precision, 2 of height, 2 of
      // width. That makes nine, of which the length counts seven. Height comes before width.
      if (at + 9 > bytes.size() || length < 7) return std::nullopt;
      return ImageSize{static_cast<int>(bigEndian16(bytes, at + 7)),
                       static_cast<int>(bigEndian16(bytes, at + 5)), ImageKind::jpeg};
    }
    // A segment at byte 2 of length 16 leads to byte 20.
    at += 2 + length;
  }
  return std::nullopt;
}

std::string atByte(std::size_t offset) { return " at byte " + std::to_string(offset); }

// A chunk's name: four ASCII letters.
bool chunkName(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Needs a file whose header has been read, so at least 24 bytes. `start` never passes the file's
// end, as each step is checked against what is left; otherwise the unsigned subtractions would
// wrap.
std::optional<std::string> pngDamage(std::string_view file) {
  constexpr std::size_t kChunkFrame = 12;  // length, name and check sum
  constexpr std::uint32_t kLongestChunk = 0x7fffffff;
  bool imageData = false;
  for (std::size_t start = 8;;) {
    if (start == file.size()) return "cut short: the file ends" + atByte(start) + " before IEND";
    if (file.size() - start < 8) return "cut short: the file ends inside a chunk" + atByte(start);
    const std::string_view name = file.substr(start + 4, 4);
    if (!chunkName(name)) return "damaged: the chunk" + atByte(start) + " has no name";
    const std::string chunk = "chunk " + std::string(name) + atByte(start);
    const std::uint32_t length = bigEndian32(file, start);
    // Testing the length alone first keeps the sum with the 12 other bytes from wrapping where
    // size_t has 32 bits.
    if (length > kLongestChunk || length + kChunkFrame > file.size() - start) {
      return "cut short or damaged: " + chunk + " is " + std::to_string(length + kChunkFrame) +
             " bytes long, the file ends " + std::to_string(file.size() - start) + " bytes into it";
    }
    if (start == 8 && (name != "IHDR" || length != 13)) {
      return "damaged: its first chunk is not a 13-byte IHDR";
    }
    // The check sum covers the name and the data but not the length, hence 4 bytes in and 4 bytes
    // more. The sum stored after them is within the file by the test above.
    const auto* named = reinterpret_cast<const Bytef*>(file.data() + start + 4);
    const uLong sum = crc32(crc32(0, nullptr, 0), named, static_cast<uInt>(length + 4));
    if (sum != bigEndian32(file, start + 8 + length)) {
      return "damaged: " + chunk + " fails its check sum";
    }
    if (name == "IDAT") imageData = true;
    if (name == "IEND") {
      if (!imageData) return "damaged: it ends" + atByte(start) + " before any image data (IDAT)";
      return std::nullopt;
    }
    // The 13-byte IHDR at byte 8 takes 25 bytes, so the next chunk starts at 33.
    start += length + kChunkFrame;
  }
}

std::string marker(unsigned code) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("FF") + kHex[code >> 4] + kHex[code & 0xf];
}

// Unlike jpegSize(), this goes on past the frame and through every scan to the end marker. It
// starts after the two signature bytes, and `start` stays at or before the file's end.
std::optional<std::string> jpegDamage(std::string_view file) {
  bool imageData = false;
  std::size_t start = 2;
  for (;;) {
    if (start == file.size()) return "cut short: the file ends" + atByte(start) + " before FFD9";
    if (byteAt(file, start) != 0xff) return "damaged: no marker" + atByte(start);
    if (file.size() - start < 2) return "cut short: the file ends inside a marker" + atByte(start);
    const unsigned code = byteAt(file, start + 1);
    if (code == 0xff) {  // fill byte before a marker
      ++start;
      continue;
    }
    if (code == 0xd9) {
      if (!imageData) return "damaged: it ends" + atByte(start) + " before any image data (FFDA)";
      return std::nullopt;
    }
    if (code == 0x01 || (code >= 0xd0 && code <= 0xd8)) {  // markers without a length
      start += 2;
      continue;
    }
    if (code < 0xc0) return "damaged: no marker" + atByte(start);
    const std::string segment = "segment " + marker(code) + atByte(start);
    if (file.size() - start < 4) return "cut short: the file ends inside " + segment;
    const std::size_t length = bigEndian16(file, start + 2);
    if (length < 2) {
      return "damaged: " + segment + " says it is " + std::to_string(length) + " bytes long";
    }
    if (length + 2 > file.size() - start) {
      return "cut short or damaged: " + segment + " is " + std::to_string(length + 2) +
             " bytes long, the file ends " + std::to_string(file.size() - start) + " bytes into it";
    }
    start += 2 + length;
    // Only a scan's header is followed by data that no length covers; it has to be searched for
    // its end.
    if (code != 0xda) continue;
    // The scan's data, up to the next marker but a restart; FF 00 is a data byte FF.
    const std::size_t scan = start;
    for (;; ++start) {
      // A marker takes two bytes, so a single byte left over, even FF, means the end marker is
      // lacking.
      if (file.size() - start < 2) {
        return "cut short: the file ends inside the image data from byte " + std::to_string(scan);
      }
      if (byteAt(file, start) != 0xff) continue;
      const unsigned next = byteAt(file, start + 1);
      // This step and the loop's own pass both bytes: after FF 00 at byte 100 the search goes on
      // at 102. FF FF ends the scan, and the outer loop steps over the fill byte.
      if (next == 0x00 || (next >= 0xd0 && next <= 0xd7)) {
        ++start;
        continue;
      }
      break;
    }
    imageData = true;
  }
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
  // A side of 8192 passes and 8193 does not.
  if (size->width > kLargestImageSide || size->height > kLargestImageSide) {
    return "the image is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
           " pixels, more than the " + std::to_string(kLargestImageSide) +
           " a side may have; it is not decoded";
  }
  return std::nullopt;
}

std::optional<std::string> imageFileRefusal(std::string_view file) {
  if (auto refusal = imageHeaderRefusal(file)) return refusal;
  // The size can be read without a test, since a file without one was refused just above.
  return imageSizeFromHeader(file)->kind == ImageKind::png ? pngDamage(file) : jpegDamage(file);
}

}  // namespace quindle::platform

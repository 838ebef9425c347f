// Any bytes as a whole picture's file, from small whole pictures on: the walk through the file
// ends on every input, a file it refuses is not decoded, and one it lets through decodes to the
// size its header said or is refused by the decoder, in bounded time (libFuzzer's timeout
// catches a decoder that reads on past the end). A PNG's check sums are made right on a copy
// too, so that damage inside its chunks reaches libpng rather than stopping at the check.
//
// The seeds: splasheyes.png and splasheyesclosed.png as the asset generator draws them (a bKGD
// before the image data), and a baseline and a progressive JPEG of 24 x 16 pixels.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "fuzzpicture.h"
#include "platform/draw/imageheader.h"

namespace {

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The same PNG with the check sum of every chunk that lies whole in it made right.
std::string withCheckSumsRight(std::string png) {
  for (std::size_t start = 8; png.size() - start >= 12;) {
    const std::uint32_t length = bigEndian32(png, start);
    if (length > png.size() - start - 12) break;
    const auto* named = reinterpret_cast<const Bytef*>(png.data() + start + 4);
    const uLong sum = crc32(crc32(0, nullptr, 0), named, length + 4);
    for (std::size_t i = 0; i < 4; ++i) {
      png[start + 8 + length + i] = static_cast<char>(sum >> (24 - 8 * i));
    }
    start += length + 12;
  }
  return png;
}

void check(std::string_view bytes) {
  using namespace quindle::platform;
  const auto refusal = imageFileRefusal(bytes);
  QUINDLE_FUZZ_CHECK(!refusal || !refusal->empty());
  const auto header = imageSizeFromHeader(bytes);
  QUINDLE_FUZZ_CHECK(header || refusal);
  QUINDLE_FUZZ_CHECK(!imageHeaderRefusal(bytes) || refusal);
  if (!header || header->width > kDecodedSide || header->height > kDecodedSide) return;
  const auto decoded = decodedAsAFile(bytes);
  if (refusal) QUINDLE_FUZZ_CHECK(!decoded);
  if (decoded) {
    QUINDLE_FUZZ_CHECK(decoded->width() == header->width && decoded->height() == header->height);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
    const std::string mended = withCheckSumsRight(std::string(bytes));
    if (mended != bytes) check(mended);
  }
  return 0;
}

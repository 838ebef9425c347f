// Any bytes as a picture's file: the header is read without a fault, and where it lets a small
// picture through, the loader makes a picture of exactly the size the header said, so no file
// can pass the check with one size and decode to another.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "fuzzpicture.h"
#include "platform/draw/imageheader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quindle::platform;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto header = imageSizeFromHeader(bytes);
  const auto refusal = imageHeaderRefusal(bytes);
  QUINDLE_FUZZ_CHECK(!refusal || !refusal->empty());
  if (!header) {
    QUINDLE_FUZZ_CHECK(refusal);
    return 0;
  }
  QUINDLE_FUZZ_CHECK(header->width >= 0 && header->height >= 0);
  const bool withinLimit =
      header->width <= kLargestImageSide && header->height <= kLargestImageSide;
  QUINDLE_FUZZ_CHECK(withinLimit == !refusal);
  if (header->width > kDecodedSide || header->height > kDecodedSide) return 0;
  if (const auto decoded = decodedAsAFile(bytes)) {
    QUINDLE_FUZZ_CHECK(decoded->width() == header->width && decoded->height() == header->height);
  }
  return 0;
}

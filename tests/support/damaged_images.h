#pragma once

// Pictures the splash loads, damaged as a copy cut short, a bad disk or a careless editor leaves
// them, each with what its refusal must say. Every shipped PNG has an ancillary chunk (bKGD)
// before its image data, which libpng only warns about when it is damaged.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_folder.h"

namespace quindle::testing {

struct DamagedImage {
  std::string what;
  std::string file;  // its name in the asset folder
  std::string bytes;
  std::string said;  // part of the refusal
};

inline std::vector<DamagedImage> damagedImages(const std::filesystem::path& assets) {
  const std::string png = platform::readRaw(assets / "splasheyes.png");
  const std::string jpeg = platform::readRaw(assets / "splashscreen.jpg");
  auto cut = [](const std::string& bytes, std::size_t size) { return bytes.substr(0, size); };
  auto put = [](std::string bytes, std::size_t at, std::string_view part) {
    return bytes.replace(at, part.size(), part);
  };
  auto flip = [](std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
  };
  // The signature and IHDR take 33 bytes, bKGD 18 more; IDAT follows.
  const std::string bKGD = "chunk bKGD at byte 33 ";
  const std::string IDAT = "chunk IDAT at byte 51";
  // Its first Huffman table follows the frame, which gives the size the header check reads.
  const std::size_t huffman = jpeg.find("\xff\xc4");
  return {
      {"a PNG cut to 41 bytes, at the end of bKGD's header", "splasheyes.png", cut(png, 41),
       bKGD + "is 18 bytes long, the file ends 8 bytes into it"},
      {"a PNG cut to 44 bytes, inside bKGD", "splasheyes.png", cut(png, 44),
       bKGD + "is 18 bytes long, the file ends 11 bytes into it"},
      {"a PNG whose bKGD says 0x8006 bytes", "splasheyes.png",
       put(png, 33, std::string("\0\0\x80\x06", 4)), bKGD + "is 32786 bytes long"},
      {"a PNG cut inside its image data", "splasheyes.png", cut(png, 300), IDAT},
      {"a PNG without its IEND", "splasheyes.png", cut(png, png.size() - 12), "before IEND"},
      {"a PNG with a byte of bKGD changed", "splasheyes.png", flip(png, 43),
       bKGD + "fails its check sum"},
      {"a PNG with a byte of its image data changed", "splasheyes.png", flip(png, 200),
       IDAT + " fails its check sum"},
      {"a JPEG cut in half", "splashscreen.jpg", cut(jpeg, jpeg.size() / 2),
       "the file ends inside the image data"},
      {"a JPEG without its end marker", "splashscreen.jpg", cut(jpeg, jpeg.size() - 2),
       "the file ends inside the image data"},
      {"a JPEG cut inside a Huffman table", "splashscreen.jpg", cut(jpeg, huffman + 10),
       "segment FFC4 at byte " + std::to_string(huffman) +
           " is 33 bytes long, the file ends 10 "
           "bytes into it"},
      {"a JPEG whose Huffman table says 4 bytes", "splashscreen.jpg",
       put(jpeg, huffman + 2, std::string("\0\x04", 2)),
       "no marker at byte " + std::to_string(huffman + 6)},
  };
}

}  // namespace quindle::testing

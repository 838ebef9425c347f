#pragma once

// Bytes decoded as the game decodes a picture's file: written to a scratch file of their own and
// read back by readImageFile, quietly.

#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/pixels.h"
#include "support/scratch_folder.h"

// Decoding what the header check lets through at its full 8192 px would make every input slow:
// a harness decodes pictures up to this side.
inline constexpr int kDecodedSide = 1024;

inline std::optional<quindle::platform::PixelImage> decodedAsAFile(std::string_view bytes) {
  static const quindle::platform::ScratchFolder scratch;
  static const std::string file = (scratch.path() / "picture").string();
  quindle::platform::writeRaw(file, bytes);
  return quindle::platform::readImageFile(file, false);
}

// The frame table of an image sheet, as the engine cuts sheets by it. The game's sheet tables
// are written in this type.
#pragma once

#include "sheets/frametable.h"

namespace quindle::platform {

using sheets::FrameTable;
using sheets::SheetFrame;

}  // namespace quindle::platform

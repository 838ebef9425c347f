// The five character sheets, painted from the very tables the game cuts them with.
#pragma once

#include <cairo.h>

#include <functional>
#include <string_view>

#include "sheets/sheettable.h"

namespace assetgen {

// Draws the part that a frame names ("bunny arm 2", "chick 3 topon") in the character's
// untrimmed source box, origin at the box's top-left corner.
void drawCharacterPart(cairo_t* cr, std::string_view character, std::string_view frameName);

// Paints every frame of a table at its rectangle: the part its name says, drawn in the source
// box and cut to the rectangle. Shared by every sheet drawn from a table.
void paintSheetFrames(cairo_t* cr, const quindle::sheets::SheetTable& table,
                      const std::function<void(cairo_t*, std::string_view)>& drawPart);

// Paints every frame of the character's base table at its rectangle, in base units.
void paintCharacterSheet(cairo_t* cr, std::string_view character);

}  // namespace assetgen

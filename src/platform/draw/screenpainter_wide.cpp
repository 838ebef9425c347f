// ScreenPainter's pixel work built for AVX2, eight pixels at a time; compiled with AVX2 enabled
// (src/CMakeLists.txt) and called only on machines that have it.
#include "platform/draw/screenkernel.h"

namespace quindle::platform {

void paintTrianglesWide(const PixelRows& screen, bool screenHasAlpha, const PixelBox& clip,
                        const PixelRows& texels, const PixelBox& visible,
                        const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                        ScreenPainter::Colour colour, bool additive) {
  paintTriangles(screen, screenHasAlpha, clip, texels, visible, vertices, indices, colour,
                 additive);
}

}  // namespace quindle::platform

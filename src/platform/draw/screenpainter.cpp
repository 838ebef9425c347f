#include "platform/draw/screenpainter.h"

#include "platform/draw/screenkernel.h"
#include "platform/sdl.h"

namespace quindle::platform {

#if QUINDLE_WIDE_PIXELS
// The same work eight pixels at a time, built for AVX2 in screenpainter_wide.cpp.
void paintTrianglesWide(const PixelRows& screen, bool screenHasAlpha, const PixelBox& clip,
                        const PixelRows& texels, const PixelBox& visible,
                        const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                        ScreenPainter::Colour colour, bool additive);

namespace {
bool hasAvx2() {
  // Filled in before any constructor of ours as a rule; asked for here to be sure of it.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
}  // namespace

bool ScreenPainter::wide_ = hasAvx2();
#else
bool ScreenPainter::wide_ = false;
#endif

bool ScreenPainter::useWidePixels(bool wide) {
#if QUINDLE_WIDE_PIXELS
  wide_ = wide && hasAvx2();
#else
  (void)wide;
#endif
  return wide_;
}

namespace {
bool linkedSdlMirrored() {
  SDL_version linked{};
  SDL_GetVersion(&linked);
  return ScreenPainter::mirrors(linked.major, linked.minor, linked.patch);
}
}  // namespace

bool ScreenPainter::mirrored_ = linkedSdlMirrored();
std::atomic<std::uint64_t> ScreenPainter::paints_{0};

bool ScreenPainter::mirrors(int major, int minor, int patch) {
  // Where each pixel of a triangle takes its texel and how a blend rounds change between
  // releases; this is the release checked pixel for pixel against SDL's own drawing.
  return major == 2 && minor == 26 && patch == 5;
}

void ScreenPainter::forceSdlDrawing(bool force) { mirrored_ = !force && linkedSdlMirrored(); }

bool ScreenPainter::pixelsOf(SDL_Surface* screen, PixelRows& rows, bool& hasAlpha) {
  if (!mirrored_ || !screen || !screen->pixels || SDL_MUSTLOCK(screen) ||
      screen->format->BytesPerPixel != 4 || screen->pitch % 4 != 0) {
    return false;
  }
  const Uint32 format = screen->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  rows = {static_cast<std::uint32_t*>(screen->pixels), screen->pitch / 4, screen->w, screen->h};
  hasAlpha = format == SDL_PIXELFORMAT_ARGB8888;
  return true;
}

bool ScreenPainter::hasRectangle(const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices) {
  // SDL looks at each triangle with the one before it; when they share an edge and both have a
  // right angle on the screen's axes at their third corners, it copies the pair as a rectangle.
  auto rectangular = [&](int a, int b, int c) {
    const SDL_FPoint p = vertices[static_cast<std::size_t>(a)].position,
                     q = vertices[static_cast<std::size_t>(b)].position,
                     r = vertices[static_cast<std::size_t>(c)].position;
    return (p.x == r.x && q.y == r.y) || (p.y == r.y && q.x == r.x);
  };
  for (std::size_t i = 3; i + 2 < indices.size(); i += 3) {
    const int* prev = &indices[i - 3];
    const int* cur = &indices[i];
    int shared = 0;
    for (int j = 0; j < 3; ++j)
      shared += (prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2]);
    if (shared != 2) continue;
    // Any corner pairing that SDL might pick: test every one, erring towards SDL.
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        if (a == b) continue;
        const int c = 3 - a - b;
        if (rectangular(cur[a], cur[b], cur[c])) return true;
      }
    }
  }
  return false;
}

void ScreenPainter::paint(const PixelRows& screen, bool screenHasAlpha, const PixelBox& clip,
                          const PixelRows& texels, const PixelBox& visible,
                          const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                          Colour colour, bool additive) {
  paints_.fetch_add(1, std::memory_order_relaxed);
#if QUINDLE_WIDE_PIXELS
  if (wide_) {
    paintTrianglesWide(screen, screenHasAlpha, clip, texels, visible, vertices, indices, colour,
                       additive);
    return;
  }
#endif
  paintTriangles(screen, screenHasAlpha, clip, texels, visible, vertices, indices, colour,
                 additive);
}

}  // namespace quindle::platform

#include "platform/draw/screenpainter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void ScreenPainter::stretchSamples(int texels, int pixels, int from, int to,
                                   std::vector<Sample>& out) {
  // SDL's steps in 16.16 fixed point: the first pixel's centre is half a step in, less half a
  // texel; pixels before the first texel's centre take it alone, and those past the last but
  // one texel the last alone. The weight keeps the fraction's top seven bits.
  const auto step = static_cast<std::int64_t>((static_cast<std::uint32_t>(texels) << 16) /
                                              static_cast<std::uint32_t>(pixels));
  const std::int64_t first = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
  out.clear();
  for (int i = from; i < to; ++i) {
    const std::int64_t at = first + step * i;
    if (at < 0) {
      out.push_back({0, 0});
    } else if ((at >> 16) > texels - 2) {
      out.push_back({texels - 1, 0});
    } else {
      out.push_back({static_cast<int>(at >> 16), static_cast<int>((at >> 9) & 127)});
    }
  }
}

void ScreenPainter::stretch(const PixelRows& texels, int width, int height, const PixelBox& part,
                            const PixelRows& out) {
  thread_local std::vector<Sample> columns, rows;
  stretchSamples(texels.width, width, part.x0, part.x1, columns);
  stretchSamples(texels.height, height, part.y0, part.y1, rows);
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const Sample row = rows[j];
    const std::uint32_t* above =
        texels.pixels + static_cast<std::ptrdiff_t>(row.texel) * texels.pitch;
    // A weight of nothing reads no row beyond: the one above is weighed in full.
    const std::uint32_t* below = row.weight ? above + texels.pitch : above;
    const std::uint32_t up = 128 - static_cast<std::uint32_t>(row.weight),
                        down = static_cast<std::uint32_t>(row.weight);
    std::uint32_t* to = out.pixels + static_cast<std::ptrdiff_t>(j) * out.pitch;
    std::size_t i = 0;
#if defined(__SSE2__)
    // The same sums a pixel at a time, its four channels in 16-bit lanes: down the column for
    // both texels at once, then across with one multiply-add.
    const __m128i zero = _mm_setzero_si128();
    const __m128i upWeight = _mm_set1_epi16(static_cast<short>(up));
    const __m128i downWeight = _mm_set1_epi16(static_cast<short>(down));
    for (; i < columns.size(); ++i) {
      const Sample column = columns[i];
      const int next = column.weight ? column.texel + 1 : column.texel;
      const __m128i top =
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(above[column.texel])),
                             _mm_cvtsi32_si128(static_cast<int>(above[next])));
      const __m128i bottom =
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(below[column.texel])),
                             _mm_cvtsi32_si128(static_cast<int>(below[next])));
      // Lanes 0-3 the first texel's channels, 4-7 the second's.
      const __m128i down2 =
          _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), upWeight),
                        _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), downWeight));
      // Each channel of the first beside the same of the second, weighed left and right.
      const __m128i pairs = _mm_unpacklo_epi16(down2, _mm_srli_si128(down2, 8));
      const short left = static_cast<short>(128 - column.weight),
                  right = static_cast<short>(column.weight);
      const __m128i across =
          _mm_madd_epi16(pairs, _mm_set_epi16(right, left, right, left, right, left, right, left));
      const __m128i bytes = _mm_srli_epi32(across, 14);
      const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), zero);
      to[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed));
    }
#endif
    for (; i < columns.size(); ++i) {
      const Sample column = columns[i];
      const int next = column.weight ? column.texel + 1 : column.texel;
      const std::uint32_t a = above[column.texel], b = below[column.texel];
      const std::uint32_t c = above[next], d = below[next];
      const std::uint32_t left = 128 - static_cast<std::uint32_t>(column.weight),
                          right = static_cast<std::uint32_t>(column.weight);
      // Down the column first, kept at full precision, then across, each channel on its own.
      std::uint32_t pixel = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t first = ((a >> shift) & 0xff) * up + ((b >> shift) & 0xff) * down;
        const std::uint32_t second = ((c >> shift) & 0xff) * up + ((d >> shift) & 0xff) * down;
        pixel |= ((first * left + second * right) >> 14) << shift;
      }
      to[i] = pixel;
    }
  }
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

#pragma once

// The engine's own: it names SDL types, so only the engine's sources include it.

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/draw/pixels.h"

struct SDL_Surface;
struct SDL_Vertex;

namespace quindle::platform {

// 32-bit pixels, 0xAARRGGBB, rows `pitch` pixels apart.
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

// Draws textured triangles straight into the software renderer's screen, pixel for pixel as
// SDL's own software triangles would (the same corners rounded the same way, the same texel
// for every pixel, the same blending arithmetic), but a row at a time over just the span each
// triangle covers, and passing over fully transparent texels, which change nothing.
class ScreenPainter {
 public:
  // Whether SDL of this version draws its software triangles and blends by the rules this
  // mirrors. On any other, SDL's own calls draw everything.
  static bool mirrors(int major, int minor, int patch);
  // Whether the SDL this runs on, asked once at start, is one this mirrors.
  static bool mirrorsLinkedSdl() { return mirrored_; }
  // For the tests: drawing as though the linked SDL were one this does not mirror (true), or
  // by the linked SDL's version again (false).
  static void forceSdlDrawing(bool force);

  // The screen's pixels when its format is one this draws into (32-bit RGB with or without
  // alpha) and it mirrors the linked SDL; none otherwise.
  static bool pixelsOf(SDL_Surface* screen, PixelRows& rows, bool& hasAlpha);

  // Whether SDL would take some pair of these triangles for an upright rectangle and copy it
  // as one instead of drawing its triangles; then the caller leaves the item to SDL.
  static bool hasRectangle(const std::vector<SDL_Vertex>& vertices,
                           const std::vector<int>& indices);

  struct Colour {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
  };
  // The triangles, three indices each, textured from `texels` (ARGB, its own size) with the
  // colour's modulation, blended or (additive) added, within `clip` (where drawing may land).
  // Every texel outside the block `visible` is clear: pixels whose texels fall there are not
  // visited.
  static void paint(const PixelRows& screen, bool screenHasAlpha, const PixelBox& clip,
                    const PixelRows& texels, const PixelBox& visible,
                    const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                    Colour colour, bool additive);

  // Where SDL's bilinear stretch of `texels` texels over `pixels` pixels samples along one axis,
  // for the pixels from `from` to `to`: each pixel's first texel and the weight, out of 128, of
  // the one after it (none beyond the last texel).
  struct Sample {
    int texel = 0, weight = 0;
  };
  static void stretchSamples(int texels, int pixels, int from, int to, std::vector<Sample>& out);
  // The block `part` (in pixels from the corner of the destination) of SDL's bilinear stretch of
  // all of `texels` to a destination `width` x `height` pixels, into `out` (as large as the
  // block): texel for texel what SDL's software renderer makes of a scaled copy before it
  // blends it, however the destination is cut.
  static void stretch(const PixelRows& texels, int width, int height, const PixelBox& part,
                      const PixelRows& out);

  // Eight pixels at a time where the machine has AVX2 (the default there), else four; true
  // when eight. Both give the same pixels: the tests draw each way.
  static bool useWidePixels(bool wide);
  // How many times paint() has drawn since the start, for the tests to see which way items went.
  static std::uint64_t paints() { return paints_.load(std::memory_order_relaxed); }

 private:
  static bool wide_;
  static bool mirrored_;
  static std::atomic<std::uint64_t> paints_;
};

}  // namespace quindle::platform

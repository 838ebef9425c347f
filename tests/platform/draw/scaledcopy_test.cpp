// Scaled copies cut to a part of the screen: the part of SDL's own stretch that lands there, made
// by the saving drawing, must be SDL's pixels exactly, however the copy is cut, blended, tinted,
// faded, or placed past the edges of what it is drawn into.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/draw/itempainter.h"
#include "platform/draw/screenpainter.h"
#include "platform/host/host.h"
#include "platform/sdl.h"

namespace quindle::platform {
namespace {

std::vector<std::uint32_t> randomTexels(std::mt19937& random, int w, int h, bool opaque) {
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::uint32_t& t : texels) {
    t = random();
    // Runs of the same texel and of clear ones, as pictures have, beside noise.
    if (random() % 4 == 0) t = 0;
    if (opaque) t |= 0xff000000u;
  }
  return texels;
}

// SDL_SoftStretchLinear is what SDL's software renderer scales copies with; a part of the
// stretch made on its own is that part of SDL's whole, for enlarging, shrinking, sizes of one
// texel or pixel and the game's uneven scales.
TEST(ScaledCopy, AStretchedPartIsThatPartOfSdlsWholeStretch) {
  struct Size {
    int texelsW, texelsH, pixelsW, pixelsH;
  };
  const Size sizes[] = {{40, 30, 67, 51}, {64, 64, 54, 54},     {128, 96, 108, 81},
                        {1, 1, 9, 7},     {1, 20, 5, 17},       {20, 1, 33, 3},
                        {7, 5, 1, 1},     {2, 2, 3, 3},         {300, 200, 253, 169},
                        {50, 40, 17, 13}, {2772, 12, 2339, 10}, {33, 65, 100, 101},
                        {97, 53, 97, 120}};
  std::mt19937 random(5);
  for (const Size& s : sizes) {
    std::vector<std::uint32_t> texels = randomTexels(random, s.texelsW, s.texelsH, false);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), s.texelsW, s.texelsH, 32,
                                                           s.texelsW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* whole =
        SDL_CreateRGBSurfaceWithFormat(0, s.pixelsW, s.pixelsH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(from && whole);
    ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, whole, nullptr), 0) << SDL_GetError();
    const PixelRows source{texels.data(), s.texelsW, s.texelsW, s.texelsH};
    for (int cut = 0; cut < 6; ++cut) {
      const int x0 = cut == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(s.pixelsW));
      const int y0 = cut == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(s.pixelsH));
      const int x1 =
          cut == 0 ? s.pixelsW
                   : x0 + 1 + static_cast<int>(random() % static_cast<unsigned>(s.pixelsW - x0));
      const int y1 =
          cut == 0 ? s.pixelsH
                   : y0 + 1 + static_cast<int>(random() % static_cast<unsigned>(s.pixelsH - y0));
      std::vector<std::uint32_t> part(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
      ScreenPainter::stretch(source, s.pixelsW, s.pixelsH, {x0, y0, x1, y1},
                             {part.data(), x1 - x0, x1 - x0, y1 - y0});
      long wrong = 0;
      std::string first;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const std::uint32_t sdl = static_cast<const std::uint32_t*>(
              whole->pixels)[static_cast<std::ptrdiff_t>(y) * (whole->pitch / 4) + x];
          const std::uint32_t ours = part[static_cast<std::size_t>((y - y0) * (x1 - x0) + x - x0)];
          if (sdl != ours && wrong++ == 0) {
            first = " first at " + std::to_string(x) + "," + std::to_string(y);
          }
        }
      }
      EXPECT_EQ(wrong, 0) << s.texelsW << "x" << s.texelsH << " to " << s.pixelsW << "x"
                          << s.pixelsH << " cut " << x0 << "," << y0 << "-" << x1 << "," << y1
                          << first;
    }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(from);
  }
}

// What an SDL renderer's target holds, 0xAARRGGBB.
std::vector<std::uint32_t> targetPixels(SDL_Renderer* renderer, int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
  return pixels;
}

// Items drawn whole by SDL against the same items drawn only within a box of the target by the
// saving drawing, on targets with and without alpha, at their own size and scaled, their opaque
// texels copied rather than blended: inside the box every pixel is SDL's, and outside it nothing
// changed.
TEST(ScaledCopy, AnItemDrawnWithinABoxIsSdlsWholeCopyThereAndNothingElsewhere) {
  if (!ScreenPainter::mirrorsLinkedSdl()) GTEST_SKIP() << "SDL's own drawing throughout";
  HeadlessHost host({.width = 480, .height = 320});
  SDL_Renderer* renderer = sdl(host.runtime().renderer().handle());
  ItemPainter painter(renderer, true);
  std::mt19937 random(11);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  constexpr int kW = 200, kH = 150;
  long checked = 0;
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Texture* whole = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, kW, kH);
    SDL_Texture* cut = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, kW, kH);
    ASSERT_TRUE(whole && cut);
    const std::vector<std::uint32_t> ground = randomTexels(random, kW, kH, false);
    for (int n = 0; n < 400; ++n) {
      const int tw = 1 + static_cast<int>(random() % 90), th = 1 + static_cast<int>(random() % 70);
      // Opaque all over, or opaque within a frame of any texels (a picture with a rounded
      // border), or any texels.
      const bool opaque = n % 3 == 0, framed = n % 3 == 2;
      PixelImage picture(tw, th);
      std::vector<std::uint32_t> texels = randomTexels(random, tw, th, opaque);
      PixelBox core;
      if (framed) {
        const int border = static_cast<int>(random() % 6);
        core = {border, border, tw - border, th - border};
        for (int y = core.y0; y < core.y1; ++y) {
          for (int x = core.x0; x < core.x1; ++x)
            texels[static_cast<std::size_t>(y * tw + x)] |= 0xff000000u;
        }
      }
      for (int i = 0; i < tw * th; ++i) {
        const std::uint32_t t = texels[static_cast<std::size_t>(i)];
        picture.data()[i] = {static_cast<std::uint8_t>(t >> 16), static_cast<std::uint8_t>(t >> 8),
                             static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(t >> 24)};
      }
      DrawItem item;
      item.texture = host.runtime().renderer().textures().makeTexture(picture);
      ASSERT_TRUE(item.texture);
      item.texture->setAdditive(n % 7 == 3);
      // Mostly the whole texture, now and then a part of it, between texels.
      item.s0x = n % 5 == 1 ? uniform(0, tw / 2.0) : 0;
      item.s0y = n % 5 == 1 ? uniform(0, th / 2.0) : 0;
      item.s1x = n % 5 == 1 ? uniform(tw / 2.0, tw) : tw;
      item.s1y = n % 5 == 1 ? uniform(th / 2.0, th) : th;
      item.x0 = 0;
      item.y0 = 0;
      item.x1 = item.s1x - item.s0x;
      item.y1 = item.s1y - item.s0y;
      // The game's scales between its twins, and any other; placed over the edges now and then.
      const double scales[] = {0.84375, 0.68, 1.6875, 0.711, 3.375, 1, uniform(0.05, 4)};
      const double sx = scales[static_cast<std::size_t>(n) % 7],
                   sy = n % 4 == 0 ? uniform(0.05, 4) : sx;
      item.m = Affine::translation(uniform(-60, kW + 10), uniform(-60, kH + 10)) *
               Affine::scaling(sx, sy);
      item.a = n % 3 == 1 ? static_cast<std::uint8_t>(random()) : 255;
      if (n % 4 == 2) {
        item.r = static_cast<std::uint8_t>(random());
        item.g = static_cast<std::uint8_t>(random());
        item.b = static_cast<std::uint8_t>(random());
      }
      item.additive = item.texture->additive();
      for (SDL_Texture* target : {whole, cut}) {
        SDL_UpdateTexture(target, nullptr, ground.data(), kW * 4);
      }
      SDL_SetRenderTarget(renderer, whole);
      painter.paint(item);
      const std::vector<std::uint32_t> sdlWhole = targetPixels(renderer, kW, kH);
      SDL_SetRenderTarget(renderer, cut);
      const int x0 = static_cast<int>(random() % kW), y0 = static_cast<int>(random() % kH);
      const PixelBox area{x0, y0, x0 + 1 + static_cast<int>(random() % (kW - x0)),
                          y0 + 1 + static_cast<int>(random() % (kH - y0))};
      if (!painter.paintWithin(item, area, core)) {
        // Left to paint(): only what SDL draws nothing of, shrunk to no whole pixel.
        EXPECT_EQ(sdlWhole, targetPixels(renderer, kW, kH)) << "item " << n;
        SDL_SetRenderTarget(renderer, nullptr);
        continue;
      }
      const std::vector<std::uint32_t> ours = targetPixels(renderer, kW, kH);
      SDL_SetRenderTarget(renderer, nullptr);
      const std::vector<std::uint32_t> before = [&] {
        std::vector<std::uint32_t> p = ground;
        if (format == SDL_PIXELFORMAT_RGB888) {
          for (std::uint32_t& v : p) v |= 0xff000000u;
        }
        return p;
      }();
      long wrong = 0;
      std::string first;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * kW + x);
          const bool inside = x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
          const std::uint32_t want = inside ? sdlWhole[i] : before[i];
          if (ours[i] != want && wrong++ == 0) {
            first = " first at " + std::to_string(x) + "," + std::to_string(y) +
                    (inside ? " inside" : " outside");
          }
        }
      }
      ++checked;
      EXPECT_EQ(wrong, 0) << "item " << n << (format == SDL_PIXELFORMAT_RGB888 ? " RGB" : " ARGB")
                          << " " << tw << "x" << th << " scaled " << sx << "," << sy << " alpha "
                          << int{item.a} << (item.additive ? " added" : "")
                          << (opaque ? " opaque" : "") << (framed ? " framed" : "") << first;
    }
    SDL_DestroyTexture(whole);
    SDL_DestroyTexture(cut);
  }
  EXPECT_GT(checked, 600);
}

}  // namespace
}  // namespace quindle::platform

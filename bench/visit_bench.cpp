// A puzzle's build from the generated asset tree, at "@2x" (960 x 640) and "@4x" (1920 x 1280):
// - the second visit's build (the frame, the board, two buttons and 24 pieces cut by masks from
//   the picture), with the file cache and without it;
// - baking the 24 pieces' masks alone, the way it was done before (every texel of the box,
//   bilinear, the mask uploaded as a texture and read back) and the way it is done now.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace quindle::platform {
namespace {

using Bake = std::function<bool(Runtime&, Image&, const std::string& mask)>;

// Makes the same applyMask call as buildPuzzle, wrapped to fit Bake so that BM_BakeMasks can time
// it against bakeTheOldWay.
bool bakeNow(Runtime& rt, Image& piece, const std::string& mask) {
  return rt.applyMask(piece, mask, 0, 0);
}

// The way masks were baked before, kept here to be measured against.
bool bakeTheOldWay(Runtime& rt, Image& image, const std::string& maskFile) {
  Renderer& renderer = rt.renderer();
  const ImageFrame frame = image.frame();
  // The placement's width and height are divisors for rx and ry below, so an empty placement is
  // refused here.
  if (!frame.texture || frame.placement.w <= 0 || frame.placement.h <= 0) return false;
  const auto picture = renderer.textures().pixelsOf(*frame.texture);
  const LoadedTexture loaded = renderer.textures().loadTexture(maskFile);
  const auto mask = loaded.texture ? renderer.textures().pixelsOf(*loaded.texture) : nullptr;
  if (!picture || !mask) return false;
  const double maskUnits = loaded.pixelsPerUnit;
  auto at = [&](int px, int py) {
    const Rgba c = mask->atOrClear(px, py);
    // Coverage runs from 0 to 1 as alpha times luma: opaque white gives 1, opaque black 0, opaque
    // grey 128 about 0.5.
    return c.a / 255.0 * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
  };
  auto coverageAt = [&](double x, double y) {
    // Texel centres lie at halves: x = 10.5 reads texel 10 alone, x = 11 blends texels 10 and 11
    // equally.
    const double fx = x - 0.5, fy = y - 0.5;
    // Floor, not a plain cast: at x = 0.2, fx is -0.3, which must give texel -1 with tx = 0.7. A
    // cast would give texel 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    const double top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    const double bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
  };
  // Source texels per unit of the image: 240 texels placed over 120 units give 2. The output takes
  // this density, whatever the mask's own.
  const double rx = frame.source.w / frame.placement.w;
  const double ry = frame.source.h / frame.placement.h;
  const int outW = std::max(1, static_cast<int>(std::lround(image.width() * rx)));
  const int outH = std::max(1, static_cast<int>(std::lround(image.height() * ry)));
  PixelImage out(outW, outH);
  std::vector<std::uint8_t> shape(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
  const double centreX = image.width() / 2, centreY = image.height() / 2;
  for (int j = 0; j < outH; ++j) {
    const double uy = (j + 0.5) / ry;
    // The mask is centred on the image at its own density. With 120 units, 2 mask pixels per unit
    // and a 240-pixel mask, uy = 0.25 gives -59.75 * 2 + 120 = 0.5, the centre of the first row.
    const double my = (uy - centreY) * maskUnits + mask->height() / 2.0;
    const int sy = static_cast<int>(std::floor(frame.source.y + (uy - frame.placement.y) * ry));
    for (int i = 0; i < outW; ++i) {
      const double ux = (i + 0.5) / rx;
      const double mx = (ux - centreX) * maskUnits + mask->width() / 2.0;
      const double coverage = coverageAt(mx, my);
      const auto k = static_cast<std::size_t>(j) * static_cast<std::size_t>(outW) +
                     static_cast<std::size_t>(i);
      // The shape is written before the skip, so it has an entry for every pixel, zeros included.
      // Only the picture lookup is saved where nothing shows.
      shape[k] = channelByte(coverage);
      if (shape[k] == 0) continue;
      const int sx = static_cast<int>(std::floor(frame.source.x + (ux - frame.placement.x) * rx));
      Rgba c = picture->atOrClear(sx, sy);
      // Only alpha is scaled and the colour stays as it was: alpha 255 at coverage 0.5 becomes
      // 128.
      c.a = static_cast<std::uint8_t>(std::lround(c.a * coverage));
      out.set(i, j, c);
    }
  }
  auto texture = renderer.textures().makeTexture(out, TextureCache::Pixels::drop);
  if (!texture) return false;
  texture->setShape(std::move(shape));
  image.setTexture(std::move(texture));
  return true;
}

// The 24 pieces of the picture, each cut by its mask.
void cutPieces(Runtime& rt, Group& scene, const TextureRef& texture, const Bake& bake) {
  const double ppu = texture->width() / 385.0;
  for (int n = 0; n < 24; ++n) {
    // A 6 x 4 grid; each mask is 120 units square around its piece.
    const double cx = (n % 6 + 0.5) * 385.0 / 6, cy = (n / 6 + 0.5) * 320.0 / 4;
    // The box is larger than its grid cell (about 64 x 80 units), so neighbours overlap and edge
    // pieces reach past the picture. For n = 0 the centre is (32.1, 40) and the source starts at
    // about (-27.9, -20) units.
    auto piece = rt.newImage(texture, {(cx - 60) * ppu, (cy - 60) * ppu, 120 * ppu, 120 * ppu}, 120,
                             120, &scene);
    // Mask names count from 1, row by row: n = 7, the second piece of the second row, takes
    // 24p8.png.
    bake(rt, *piece, "24p" + std::to_string(n + 1) + ".png");
  }
}

bool haveAssets(benchmark::State& state, Runtime& rt) {
  // One file stands for the whole tree. Callers must return on false, before they enter the timing
  // loop.
  if (std::filesystem::exists(rt.renderer().textures().assetRoot() + "/puzzle3.jpg")) return true;
  state.SkipWithError("no generated asset tree: build the default preset first");
  return false;
}

void BM_BakeMasks(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const bool now = state.range(1) != 0;
  // Against the 480 x 320 content area these sizes give scales of exactly 2 and 4.
  HeadlessHost host({.width = width, .height = width * 2 / 3});
  Runtime& rt = host.runtime();
  if (!haveAssets(state, rt)) return;
  // Loaded once ahead of the loop, so that the timed part is the cutting and not the loading of
  // the picture.
  auto picture = rt.newImage("puzzle3.jpg", 385, 320);
  const TextureRef texture = picture->frame().texture;
  for (auto _ : state) {
    auto scene = rt.newGroup();
    cutPieces(rt, *scene, texture, now ? Bake(bakeNow) : Bake(bakeTheOldWay));
    // The count of texture bytes is bookkeeping and stays out of the measured time.
    state.PauseTiming();
    std::size_t bytes = 0;
    for (const auto& piece : scene->children()) {
      // The cast throws if a child is not an Image; cutPieces puts nothing else into the scene.
      const auto& t = dynamic_cast<const Image&>(*piece).frame().texture;
      bytes += static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4;
    }
    // Overwritten in each iteration, so the last one's figure is reported. Twenty-four textures of
    // 240 x 240 at 4 bytes a texel would show as about 5.27.
    state.counters["texture_MiB"] = static_cast<double>(bytes) / (1 << 20);
    scene->removeSelf();
    state.ResumeTiming();
  }
  state.SetLabel(now ? "now" : "before");
}
BENCHMARK(BM_BakeMasks)
    ->ArgNames({"width", "now"})
    ->Args({960, 0})
    ->Args({960, 1})
    ->Args({1920, 0})
    ->Args({1920, 1})
    ->Unit(benchmark::kMillisecond);

void buildPuzzle(Runtime& rt) {
  auto scene = rt.newGroup();
  rt.newImage("puzzleback2.png", 693, 360, scene.get())->setAnchor(0, 0);
  rt.newImage("meadowback.jpg", 693, 360, scene.get())->setAnchor(0, 0);
  rt.newImage("backbutton.png", 50, 50, scene.get());
  rt.newImage("randomize.png", 50, 50, scene.get());
  auto picture = rt.newImage("puzzle3.jpg", 385, 320, scene.get());
  // Hidden, as this image only supplies the texture that the pieces are cut from.
  picture->setVisible(false);
  const TextureRef texture = picture->frame().texture;
  // Without a texture there is no width to derive ppu from, and the scene is left without pieces.
  if (!texture) return;
  const double ppu = texture->width() / 385.0;
  for (int n = 0; n < 24; ++n) {
    // A 6 x 4 grid; each mask is 120 units square around its piece.
    const double cx = (n % 6 + 0.5) * 385.0 / 6, cy = (n / 6 + 0.5) * 320.0 / 4;
    auto piece = rt.newImage(texture, {(cx - 60) * ppu, (cy - 60) * ppu, 120 * ppu, 120 * ppu}, 120,
                             120, scene.get());
    rt.applyMask(*piece, "24p" + std::to_string(n + 1) + ".png", 0, 0);
  }
}

void BM_SecondVisitBuild(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const bool cached = state.range(1) != 0;
  HeadlessHost host({.width = width, .height = width * 2 / 3});
  Runtime& rt = host.runtime();
  if (!haveAssets(state, rt)) return;
  // Set before the first visit, so that visit already runs under the setting being measured.
  rt.renderer().textures().setFileCacheBytes(cached ? TextureCache::defaultFileCacheBytes : 0);
  auto visit = [&] {
    VisitRef v = rt.beginVisit("puzzle3");
    {
      // The inner block closes the scope before the visit is returned, so callers end the visit
      // from outside it.
      auto scope = rt.enterVisit(v);
      buildPuzzle(rt);
    }
    return v;
  };
  // The first visit, and the change away from it.
  rt.endVisit(visit());
  host.frames(1);
  for (auto _ : state) {
    VisitRef v = visit();
    // Only the build is timed; ending the visit and running a frame happen while the clock is
    // paused.
    state.PauseTiming();
    rt.endVisit(v);
    host.frames(1);
    state.ResumeTiming();
  }
  state.SetLabel(cached ? "with the cache" : "without");
}
BENCHMARK(BM_SecondVisitBuild)
    ->ArgNames({"width", "cache"})
    ->Args({960, 0})
    ->Args({960, 1})
    ->Args({1920, 0})
    ->Args({1920, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quindle::platform

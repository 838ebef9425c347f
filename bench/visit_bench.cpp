// The build of a puzzle visited for the second time, with the file cache and without it: the
// frame, the board, two buttons and 24 pieces cut by masks from the picture, from the generated
// asset tree, at "@2x" (960 x 640) and "@4x" (1920 x 1280).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/host.h"

namespace quindle::platform {
namespace {

void buildPuzzle(Runtime& rt) {
  auto scene = rt.newGroup();
  rt.newImage("puzzleback2.png", 693, 360, scene.get())->setAnchor(0, 0);
  rt.newImage("meadowback.jpg", 693, 360, scene.get())->setAnchor(0, 0);
  rt.newImage("backbutton.png", 50, 50, scene.get());
  rt.newImage("randomize.png", 50, 50, scene.get());
  auto picture = rt.newImage("puzzle3.jpg", 385, 320, scene.get());
  picture->setVisible(false);
  const TextureRef texture = picture->frame().texture;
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
  if (!std::filesystem::exists(rt.renderer().assetRoot() + "/puzzle3.jpg")) {
    state.SkipWithError("no generated asset tree: build the default preset first");
    return;
  }
  rt.renderer().setFileCacheBytes(cached ? Renderer::defaultFileCacheBytes : 0);
  auto visit = [&] {
    VisitRef v = rt.beginVisit("puzzle3");
    {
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

// Changes of scene as the game makes them, drawn naively and with the saving drawing in the same
// run, at 960 x 640 ("@2x") and 1920 x 1280 ("@4x"), with the software renderer:
// - crossfadeAgainstNaive: every frame of the crossfades from the title to a scene and back
//   (the parents' page, or puzzle 1 with 24 pieces), wall time of each frame; the mean and the
//   worst, both ways, and the saving drawing's mean over the naive one's;
// - sceneBuilds: the frame that builds a scene, wall time: the title, puzzle 1's first visit
//   (every file decoded), the title again and puzzle 1 again (its files in the run's cache),
//   and the first frame of that last fade, which draws the scene's picture; then, in a fresh
//   run, the title and puzzle 1 the way the game comes to them: the title's pictures begun
//   during the splash's last 2000 ms, the puzzle's during a tap's 100 ms wait;
// - memoryAfterScenes: the game played the way a child goes through it, at 960 x 640, 1920 x 1080
//   and 1920 x 1280: the title after the splash, each puzzle after a tap and the title again,
//   the parents' page and the title; after each scene the process's resident memory and its
//   peak since the run began, and what the textures and the texture cache hold. The process's
//   own figures mean most when the benchmark runs alone
//   (quindle_bench --benchmark_filter=memoryAfterScenes/width:1920/height:1080).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/host.h"
#include "platform/services/devswitches.h"
#include "platform/services/files.h"
#include "platform/services/random.h"
#include "platform/services/scenes.h"
#include "platform/services/store.h"
#include "scenes/parents/credits2.h"
#include "scenes/puzzle/puzzlescene.h"
#include "scenes/title/title.h"
#include "shell/globals.h"
#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

double wallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The game's scenes in a headless host of the given size, the title shown.
class SceneGame {
 public:
  SceneGame(int width, int height, Renderer::DrawMode mode)
      : host_({.width = width, .height = height}) {
    rt().service<DataFolder>() = DataFolder(folder_.path());
    openBox(rt(), shell::kSettingsBoxName)->store("numberofpieces", 24.0);
    randomSource(rt()).seed(1);
    rt().renderer().setDrawMode(mode);
    auto& scenes = rt().service<SceneManager>();
    scenes::registerTitle(scenes, shell::StoreFlavour::kGoogle);
    scenes::puzzle::registerPuzzles(scenes);
    scenes::parents::registerCredits2(scenes, {});
  }

  Runtime& rt() { return host_.runtime(); }

  struct Change {
    double buildMs = 0;
    std::vector<double> fadeMs;
  };
  // The change to the scene: the frame that builds it, then each frame of its crossfade.
  Change change(const std::string& scene) {
    auto& scenes = rt().service<SceneManager>();
    scenes.gotoScene(scene);
    return build();
  }
  // The same, with the scene's pictures begun that long before, the frames between paced in
  // wall time as a window paces them.
  Change changeAfterLead(const std::string& scene, double leadMs) {
    auto& scenes = rt().service<SceneManager>();
    const double began = wallMs(), virtualBegan = host_.nowMs();
    scenes.preload(scene);
    while (host_.nowMs() - virtualBegan < leadMs - 1e-9) {
      host_.frames(1);
      const double ahead = (host_.nowMs() - virtualBegan) - (wallMs() - began);
      if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ahead));
    }
    scenes.gotoScene(scene);
    return build();
  }

 private:
  Change build() {
    Change out;
    auto& scenes = rt().service<SceneManager>();
    double began = wallMs();
    host_.frames(1);
    out.buildMs = wallMs() - began;
    while (scenes.changing()) {
      began = wallMs();
      host_.frames(1);
      out.fadeMs.push_back(wallMs() - began);
    }
    // The scene as it stands, before the next change.
    host_.advanceMs(500);
    return out;
  }

  ScratchFolder folder_;
  HeadlessHost host_;
};

struct FadeFigures {
  double meanMs = 0, worstMs = 0;
};

// The crossfades to the scene and back to the title, twice (the second time from the cache).
FadeFigures fades(int width, int height, Renderer::DrawMode mode, const std::string& scene) {
  SceneGame game(width, height, mode);
  game.change("title");
  std::vector<double> all;
  for (int round = 0; round < 2; ++round) {
    for (const std::string& to : {scene, std::string("title")}) {
      const auto change = game.change(to);
      all.insert(all.end(), change.fadeMs.begin(), change.fadeMs.end());
    }
  }
  FadeFigures out;
  if (all.empty()) return out;
  out.meanMs = std::accumulate(all.begin(), all.end(), 0.0) / static_cast<double>(all.size());
  out.worstMs = *std::max_element(all.begin(), all.end());
  return out;
}

const char* const kScenes[] = {"credits2", "puzzle1"};

void crossfadeAgainstNaive(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 2 / 3;
  const std::string scene = kScenes[state.range(1)];
  FadeFigures naive, saving;
  for (auto _ : state) {
    naive = fades(w, h, Renderer::DrawMode::naive, scene);
    saving = fades(w, h, Renderer::DrawMode::saving, scene);
  }
  state.counters["naive_ms"] = naive.meanMs;
  state.counters["naive_worst_ms"] = naive.worstMs;
  state.counters["saving_ms"] = saving.meanMs;
  state.counters["saving_worst_ms"] = saving.worstMs;
  state.counters["ratio"] = naive.meanMs > 0 ? saving.meanMs / naive.meanMs : 0;
  state.SetLabel("title and " + scene + ", " + std::to_string(w) + "x" + std::to_string(h));
}
// Both sizes, each with either value of the second argument, one run apiece.
void atTwoSizes(benchmark::internal::Benchmark* b) {
  for (const int width : {960, 1920}) b->Args({width, 0})->Args({width, 1});
  b->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(crossfadeAgainstNaive)->ArgNames({"width", "scene"})->Apply(atTwoSizes);

void sceneBuilds(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 2 / 3;
  const auto mode = state.range(1) ? Renderer::DrawMode::naive : Renderer::DrawMode::saving;
  double title = 0, first = 0, titleAgain = 0, revisit = 0, revisitFade = 0, afterSplash = 0,
         afterTap = 0;
  for (auto _ : state) {
    {
      SceneGame game(w, h, mode);
      title = game.change("title").buildMs;
      first = game.change("puzzle1").buildMs;
      titleAgain = game.change("title").buildMs;
      const auto again = game.change("puzzle1");
      revisit = again.buildMs;
      revisitFade = again.fadeMs.empty() ? 0 : again.fadeMs.front();
    }
    SceneGame game(w, h, mode);
    afterSplash = game.changeAfterLead("title", 2000).buildMs;
    afterTap = game.changeAfterLead("puzzle1", 100).buildMs;
  }
  state.counters["title_ms"] = title;
  state.counters["puzzle_first_ms"] = first;
  state.counters["title_again_ms"] = titleAgain;
  state.counters["puzzle_again_ms"] = revisit;
  state.counters["puzzle_again_first_fade_ms"] = revisitFade;
  state.counters["title_after_splash_ms"] = afterSplash;
  state.counters["puzzle_after_tap_ms"] = afterTap;
  state.SetLabel(std::string(state.range(1) ? "naive" : "saving") + ", " + std::to_string(w) + "x" +
                 std::to_string(h));
}
BENCHMARK(sceneBuilds)->ArgNames({"width", "naive"})->Apply(atTwoSizes);

// The process's resident memory and its peak, in MB.
struct Resident {
  double nowMb = 0, peakMb = 0;
};
Resident resident() {
  Resident out;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    const double kb = std::atof(line.c_str() + std::min<std::size_t>(line.size(), 6));
    if (line.starts_with("VmRSS:")) out.nowMb = kb / 1024;
    if (line.starts_with("VmHWM:")) out.peakMb = kb / 1024;
  }
  return out;
}
// The peak starts again from what is resident now.
void restartPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double mb(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

void memoryAfterScenes(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  double peak = 0, last = 0;
  for (auto _ : state) {
    restartPeak();
    SceneGame game(w, h, Renderer::DrawMode::saving);
    std::printf(
        "%dx%d          resident  peak  textures  files' textures (unused)  files' pixels"
        "  decoded ahead  cuts ahead (MB)\n",
        w, h);
    auto after = [&](const std::string& scene) {
      const Resident now = resident();
      const auto held = game.rt().renderer().textures().holdings();
      std::printf("  %-10s %9.0f %5.0f %9.0f %16.0f %9.0f %14.0f %14.0f %11.0f\n", scene.c_str(),
                  now.nowMb, now.peakMb, mb(Texture::bytesAlive()), mb(held.fileTextures),
                  mb(held.unusedFileTextures), mb(held.filePixels), mb(held.preloaded),
                  mb(held.cutsAhead));
      peak = now.peakMb;
      last = now.nowMb;
    };
    game.changeAfterLead("title", 2000);
    after("title");
    for (int k = 1; k <= 12; ++k) {
      const std::string puzzle = "puzzle" + std::to_string(k);
      game.changeAfterLead(puzzle, 100);
      after(puzzle);
      game.change("title");
      after("title");
    }
    game.change("credits2");
    after("credits2");
    game.change("title");
    after("title");
  }
  state.counters["peak_mb"] = peak;
  state.counters["resident_mb"] = last;
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(memoryAfterScenes)
    ->ArgNames({"width", "height"})
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Args({1920, 1280})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quindle::platform

// The real puzzle scene at its busiest, drawn naively and with the saving drawing in the same
// run: the same frames, from the same seed, first one way and then the other. Each row's time is
// the saving drawing's; naive_ms is the naive drawing's for the same frames and ratio the one
// over the other. One frame is everything the runtime does in it: input, timers, the particle
// update, the scene's frame loop and the drawing.
//
// gameFrameTimes plays a whole 9-piece game and its reward as a child would and tells the
// distribution of its frame times.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/framedrawer.h"
#include "platform/host/host.h"
#include "platform/services/devswitches.h"
#include "platform/services/files.h"
#include "platform/services/particles.h"
#include "platform/services/random.h"
#include "platform/services/scenes.h"
#include "platform/services/store.h"
#include "scenes/puzzle/particletypes.h"
#include "scenes/puzzle/puzzlescene.h"
#include "scenes/title/title.h"
#include "sheets/piececuts.h"
#include "shell/globals.h"
#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The game's title and puzzles in a headless host of the given size, with a settings box of its
// own, showing `scene`.
class PuzzleGame {
 public:
  PuzzleGame(int width, int height, Renderer::DrawMode mode, int pieces, bool solved,
             const std::string& scene = "puzzle1")
      : host_({.width = width, .height = height}) {
    rt().service<DataFolder>() = DataFolder(folder_.path());
    openBox(rt(), shell::kSettingsBoxName)->store("numberofpieces", static_cast<double>(pieces));
    if (solved) setDevSwitches(rt(), {"startsolved"});
    randomSource(rt()).seed(1);
    rt().renderer().setDrawMode(mode);
    auto& scenes = rt().service<SceneManager>();
    scenes::registerTitle(scenes, shell::StoreFlavour::kGoogle);
    scenes::puzzle::registerPuzzles(scenes);
    scenes.gotoScene(scene);
    host_.frames(1);
    host_.advanceMs(SceneManager::crossfadeMs + 100);
  }
  Runtime& rt() { return host_.runtime(); }
  HeadlessHost& host() { return host_; }

  // Named objects of the stage, wherever they sit.
  std::vector<std::shared_ptr<DisplayObject>> named(const std::string& prefix) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
      if (o.name.starts_with(prefix) && o.visible()) {
        out.push_back(std::const_pointer_cast<DisplayObject>(o.shared_from_this()));
      }
      if (const auto* g = dynamic_cast<const Group*>(&o)) {
        for (const auto& c : g->children()) walk(*c);
      }
    };
    walk(rt().stage());
    return out;
  }

 private:
  ScratchFolder folder_;
  HeadlessHost host_;
};

// The reward's busiest moment: the solved puzzle's picture with the sparkle going off every half
// second, a confetti burst every quarter and twenty stars falling and turning over it.
class RewardRush {
 public:
  RewardRush(int width, int height, Renderer::DrawMode mode) : game_(width, height, mode, 9, true) {
    Runtime& rt = game_.rt();
    auto& fx = rt.service<Particles>();
    auto group = rt.newGroup();
    e1_ = fx.newEmitter("BenchE1", 10, 20, 0, false, false);
    fx.defineType("BenchDust", scenes::puzzle::fairyDust());
    fx.attach("BenchE1", "BenchDust", 10, 500, 0);
    e3_ = fx.newEmitter("BenchE3", -100, -100, 0, false, false);
    fx.defineType("BenchSplat", scenes::puzzle::bigSplat());
    fx.attach("BenchE3", "BenchSplat", 6, 500, 0);
    fx.setScale("BenchE3", 0.45);
    group->insert(e1_);
    group->insert(e3_);
    for (int i = 0; i < 20; ++i) {
      auto star = rt.newImage("star.png", 32, 32, group.get());
      star->setPosition(150 + 12.5 * i, 15.0 * i);
      stars_.push_back(star);
    }
    rt.addFrameListener([this, &fx](const FrameEvent& frame) {
      Random& random = randomSource(game_.rt());
      if (frame.frame % 15 == 0) {
        e1_->setPosition(60 + random.real() * 360, 40 + random.real() * 240);
        fx.start("BenchE1");
      }
      if (frame.frame % 8 == 0) {
        e3_->setRotation(random.real() * 360);
        e3_->setPosition(60 + random.real() * 360, 40 + random.real() * 240);
        e3_->toFront();
        fx.start("BenchE3", true);
      }
      for (std::size_t i = 0; i < stars_.size(); ++i) {
        stars_[i]->setY(std::fmod(stars_[i]->y() + 20.5 + 0.025 * static_cast<double>(i), 340) -
                        20);
        stars_[i]->setRotation(stars_[i]->rotation() + 1.5);
        stars_[i]->toFront();
      }
    });
    game_.host().advanceMs(8000);
  }
  void frame() { game_.host().frames(1); }
  Runtime& rt() { return game_.rt(); }

 private:
  PuzzleGame game_;
  std::shared_ptr<Group> e1_, e3_;
  std::vector<std::shared_ptr<Image>> stars_;
};

// A 24-piece board in play: a piece held and moved by the finger every frame, let go now and then
// to glide back to the tray while the next one is picked up.
class BoardInPlay {
 public:
  BoardInPlay(int width, int height, Renderer::DrawMode mode)
      : game_(width, height, mode, 24, false) {
    pick();
  }
  void frame() {
    ++frame_;
    if (frame_ % 45 == 0) {
      game_.host().up(x_, y_);
      pick();
      return;
    }
    x_ = 200 + std::cos(frame_ * 0.07) * 80;
    y_ = 160 + std::sin(frame_ * 0.05) * 60;
    game_.host().move(x_, y_);
  }
  Runtime& rt() { return game_.rt(); }

 private:
  void pick() {
    auto pieces = game_.named("piece");
    if (pieces.empty()) return;
    const auto& piece = pieces[static_cast<std::size_t>(frame_ / 45) % pieces.size()];
    const Point at = piece->localToContent({0, 0});
    x_ = at.x;
    y_ = at.y;
    game_.host().down(x_, y_);
  }

  PuzzleGame game_;
  int frame_ = 0;
  double x_ = 0, y_ = 0;
};

// The title's strip of puzzle pictures held and dragged to and fro, two seconds each way.
class StripDrag {
 public:
  StripDrag(int width, int height, Renderer::DrawMode mode)
      : game_(width, height, mode, 9, false, "title") {
    game_.host().down(at(0), kStripY);
  }
  void frame() { game_.host().move(at(++frame_), kStripY); }
  Runtime& rt() { return game_.rt(); }

 private:
  static constexpr double kStripY = 161;
  static double at(int frame) {
    double f = (frame % 120) / 60.0;
    if (f > 1) f = 2 - f;
    return 380 - 280 * f;
  }

  PuzzleGame game_;
  int frame_ = 0;
};

constexpr int kFrames = 60;

// The naive drawing's figure first, then the saving drawing's in the benchmark's own loop.
template <typename Scene>
void againstNaive(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  double naiveMs = 0;
  {
    Scene naive(w, h, Renderer::DrawMode::naive);
    const double began = cpuMs();
    for (int i = 0; i < kFrames; ++i) naive.frame();
    naiveMs = (cpuMs() - began) / kFrames;
  }
  Scene saving(w, h, Renderer::DrawMode::saving);
  const FrameDrawer::Counts before = saving.rt().renderer().frameDrawer().counts();
  const double began = cpuMs();
  for (auto _ : state) saving.frame();
  const double savingMs = (cpuMs() - began) / static_cast<double>(state.iterations());
  const FrameDrawer::Counts& after = saving.rt().renderer().frameDrawer().counts();
  // The share of the frames drawn that were drawn only where they changed.
  state.counters["repaired"] =
      static_cast<double>(after.repairs - before.repairs) /
      static_cast<double>(std::max<std::uint64_t>(
          1, after.frames - after.skipped - before.frames + before.skipped));
  state.counters["naive_ms"] = naiveMs;
  state.counters["saving_ms"] = savingMs;
  state.counters["ratio"] = savingMs / naiveMs;
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}

void rewardAgainstNaive(benchmark::State& state) { againstNaive<RewardRush>(state); }
void boardAgainstNaive(benchmark::State& state) { againstNaive<BoardInPlay>(state); }
void stripAgainstNaive(benchmark::State& state) { againstNaive<StripDrag>(state); }

// The content's own size, the twins' scales 2 and 4, and the screens monitors and laptops have,
// where the pictures fall on no whole scale; kFrames saving frames each.
void atEverySize(benchmark::internal::Benchmark* b) {
  for (const auto& [w, h] : {std::pair{480, 320}, std::pair{960, 640}, std::pair{1920, 1280},
                             std::pair{1280, 800}, std::pair{1366, 768}, std::pair{1920, 1080},
                             std::pair{2560, 1440}, std::pair{3840, 2160}}) {
    b->Args({w, h});
  }
  b->Iterations(kFrames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}
BENCHMARK(rewardAgainstNaive)->Apply(atEverySize);
BENCHMARK(boardAgainstNaive)->Apply(atEverySize);
BENCHMARK(stripAgainstNaive)->Apply(atEverySize);

// Every frame of a child's 9-piece game at 960 x 640: each piece dragged home in turn, then ten
// seconds of the reward. Median, 95th percentile and worst frame, for either drawing.
void gameFrameTimes(benchmark::State& state) {
  const auto mode = state.range(0) ? Renderer::DrawMode::naive : Renderer::DrawMode::saving;
  std::vector<double> times;
  int placed = 0;
  for (auto _ : state) {
    PuzzleGame game(960, 640, mode, 9, false);
    double last = -1;
    game.rt().addFrameWork([&](const FrameEvent&) {
      const double now = cpuMs();
      if (last >= 0) times.push_back(now - last);
      last = now;
    });
    const sheets::Cut* cut = sheets::findCut(9);
    for (placed = 0; cut && placed < 9; ++placed) {
      auto pieces = game.named("piece");
      std::shared_ptr<DisplayObject> piece;
      for (const auto& p : pieces) {
        const auto hits = objectsAt(game.rt().stage(), p->localToContent({0, 0}));
        if (!hits.empty() && hits.front() == p && p->hasTouchListeners()) piece = p;
      }
      if (!piece) break;
      const int k = std::stoi(piece->name.substr(5));
      const Point at = piece->localToContent({0, 0});
      const sheets::PieceCut& home = cut->piece(k);
      game.host().drag(at.x, at.y, home.homeX, home.homeY, 600);
      game.host().advanceMs(300);
    }
    game.host().advanceMs(10000);
    last = -1;
  }
  std::sort(times.begin(), times.end());
  if (times.empty()) return;
  auto at = [&](double q) {
    return times[std::min(times.size() - 1,
                          static_cast<std::size_t>(q * static_cast<double>(times.size())))];
  };
  state.counters["frames"] = static_cast<double>(times.size());
  state.counters["placed"] = placed;
  state.counters["median_ms"] = at(0.5);
  state.counters["p95_ms"] = at(0.95);
  state.counters["worst_ms"] = times.back();
  state.SetLabel(mode == Renderer::DrawMode::naive ? "naive" : "saving");
}
BENCHMARK(gameFrameTimes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quindle::platform

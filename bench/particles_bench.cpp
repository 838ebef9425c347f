// The busiest moment of a puzzle's reward: the sparkle going off again and again while stars
// burst into confetti and twenty stars fall, at 960 x 640. One iteration is one whole frame:
// the particle update and the drawing of the screen.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/host/host.h"
#include "platform/services/particles.h"
#include "platform/services/random.h"
#include "scenes/puzzle/particletypes.h"

namespace quindle::platform {
namespace {

std::vector<std::pair<double, double>> starPoints(double cx, double cy, double outer) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : outer * 0.45;
    const double a = i * std::numbers::pi / 5 - std::numbers::pi / 2;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return points;
}

// Stand-ins for the generated pictures, at the "@2x" size that 960 x 640 loads.
PixelImage colouredStars() {
  PixelImage image(256, 256);
  const Rgba colours[] = {{255, 80, 110, 255}, {255, 210, 60, 255}, {80, 195, 245, 255}};
  for (int i = 0; i < 3; ++i)
    image.fillPolygon(starPoints(70 + i * 60, 80 + i * 50, 50), colours[i]);
  return image;
}

PixelImage confetti() {
  PixelImage image(64, 64);
  const Rgba colours[] = {{255, 80, 110, 255}, {255, 210, 60, 255}, {120, 225, 120, 255}};
  for (int i = 0; i < 9; ++i)
    image.fillRect(8 + (i % 3) * 18, 8 + (i / 3) * 18, 12, 6, colours[i % 3]);
  return image;
}

PixelImage fallingStar() {
  PixelImage image(64, 64);
  image.fillPolygon(starPoints(32, 34, 29), {255, 210, 60, 255});
  return image;
}

// The generated file where the asset tree has it, else the stand-in.
void useImage(Runtime& rt, ParticleType& type, const std::string& file, const PixelImage& stand) {
  const std::filesystem::path path =
      std::filesystem::path(rt.renderer().textures().assetRoot()) / file;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    type.image = file;
  } else {
    type.texture = rt.renderer().textures().makeTexture(stand);
  }
}

// The reward screen after eight seconds of sparkles and bursts, when the confetti in the air has
// stopped growing.
struct RewardMoment {
  RewardMoment();

  HeadlessHost host{{.width = 960, .height = 640}};
  Runtime& rt = host.runtime();
  // The runtime updates the particles in its frame work: timed between these two.
  std::chrono::steady_clock::time_point updateBegan;
  ListenerId clockIn = rt.addFrameWork(
      [this](const FrameEvent&) { updateBegan = std::chrono::steady_clock::now(); });
  Particles& fx = rt.service<Particles>();
  ListenerId clockOut = rt.addFrameWork([this](const FrameEvent&) {
    updateSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - updateBegan).count();
  });
  std::shared_ptr<Group> e1, e3;
  std::vector<std::shared_ptr<Image>> stars;
  double updateSeconds = 0;
};

RewardMoment::RewardMoment() {
  randomSource(rt).seed(1);

  ParticleType fairyDust = scenes::puzzle::fairyDust();
  useImage(rt, fairyDust, "colored_stars.png", colouredStars());
  ParticleType bigSplat = scenes::puzzle::bigSplat();
  useImage(rt, bigSplat, "confetti.png", confetti());

  auto scene = rt.newGroup();
  e1 = fx.newEmitter("E1", 10, 20, 0, false, false);
  fx.defineType("FairyDust", fairyDust);
  fx.attach("E1", "FairyDust", 10, 500, 0);
  e3 = fx.newEmitter("E3", -100, -100, 0, false, false);
  fx.defineType("BigSplat", bigSplat);
  fx.attach("E3", "BigSplat", 6, 500, 0);
  fx.setScale("E3", 0.45);
  scene->insert(e1);
  scene->insert(e3);

  const TextureRef starTexture = [&] {
    const LoadedTexture loaded =
        std::filesystem::exists(rt.renderer().textures().assetRoot() + "/star.png")
            ? rt.renderer().textures().loadTexture("star.png")
            : LoadedTexture{rt.renderer().textures().makeTexture(fallingStar()), 2};
    return loaded.texture;
  }();
  for (int i = 0; i < 20; ++i) {
    auto star = rt.newImage(starTexture,
                            {0, 0, static_cast<double>(starTexture->width()),
                             static_cast<double>(starTexture->height())},
                            32, 32, scene.get());
    star->setPosition(150 + 12.5 * i, 15.0 * i);
    stars.push_back(star);
  }

  // A sparkle every half second and a burst every quarter, as fast as a child taps.
  rt.addFrameListener([this](const FrameEvent& frame) {
    Random& random = randomSource(rt);
    if (frame.frame % 15 == 0) {
      e1->setPosition(60 + random.real() * 360, 40 + random.real() * 240);
      fx.start("E1");
    }
    if (frame.frame % 8 == 0) {
      e3->setRotation(random.real() * 360);
      e3->setPosition(60 + random.real() * 360, 40 + random.real() * 240);
      e3->toFront();
      fx.start("E3", true);
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
      stars[i]->setY(std::fmod(stars[i]->y() + 20.5 + 0.025 * static_cast<double>(i), 340) - 20);
      stars[i]->setRotation(stars[i]->rotation() + 1.5);
      stars[i]->toFront();
    }
  });
  host.advanceMs(8000);
}

// A whole frame: the particle update, the stars' steps and the drawing. The counter update_ms
// tells the particle update's own share of it.
void BM_RewardEffectsFrame(benchmark::State& state) {
  RewardMoment moment;
  moment.updateSeconds = 0;
  for (auto _ : state) moment.host.frames(1);
  state.counters["particles"] =
      static_cast<double>(moment.fx.particleCount("E1") + moment.fx.particleCount("E3"));
  state.counters["update_ms"] =
      benchmark::Counter(moment.updateSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RewardEffectsFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace quindle::platform

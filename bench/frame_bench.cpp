// CPU time of one frame (update plus drawing) of a scene as busy as the game's busiest:
// a full-screen backdrop and frame, 24 masked pieces, 20 stars and 40 particles, drawn by the
// software renderer at three screen sizes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace quindle::platform {
namespace {

// Times scene.update plus one host frame on a stage built entirely from generated pictures. The
// constructor paints them at the pixel multiple k, makes textures of them and puts them on the
// stage; options has by then written the mask file that applyMask loads. The handles kept in
// pieces, stars and particles are what update moves before busiestFrame asks the host for each
// frame. Building happens before the timed loop, and every run starts from a new scene.
struct BusyScene {
  explicit BusyScene(int width, int height) : host(options(width, height)) {
    Runtime& rt = host.runtime();
    const int k = rt.scaleFactor() >= 3 ? 4 : rt.scaleFactor() >= 1.5 ? 2 : 1;
    auto& renderer = rt.renderer();

    PixelImage backdrop(693 * k, 360 * k, {120, 200, 250, 255});
    backdrop.fillCircle(200.0 * k, 400.0 * k, 250.0 * k, {90, 190, 80, 255});
    image(renderer.textures().makeTexture(backdrop), 693, 360, 0, 0)->setAnchor(0, 0);
    PixelImage frame(693 * k, 360 * k, {160, 110, 60, 255});
    for (int y = 40 * k; y < 340 * k; ++y) {
      for (int x = 200 * k; x < 570 * k; ++x) frame.set(x, y, {});
    }
    image(renderer.textures().makeTexture(frame), 693, 360, 0, 0)->setAnchor(0, 0);
    // Must come before the pieces are made, since it moves everything on the stage. The offsets
    // centre 693 x 360 on 480 x 320: (480 - 693) / 2 = -106.5.
    for (auto& o : rt.stage().children()) o->setPosition(-106.5, -20);

    PixelImage sheet(400 * k, 400 * k);
    for (int y = 0; y < sheet.height(); ++y) {
      for (int x = 0; x < sheet.width(); ++x) {
        sheet.set(x, y,
                  {static_cast<std::uint8_t>(x * 255 / sheet.width()),
                   static_cast<std::uint8_t>(y * 255 / sheet.height()), 128, 255});
      }
    }
    auto sheetTexture = renderer.textures().makeTexture(sheet);
    for (int i = 0; i < 24; ++i) {
      // The sheet has 16 cells for 24 pieces, so piece 16 starts again at cell 0.
      const double sx = (i % 4) * 100.0 * k, sy = (i / 4 % 4) * 100.0 * k;
      auto piece = rt.newImage(sheetTexture, {sx, sy, 100.0 * k, 100.0 * k}, 100.0 * k, 100.0 * k);
      rt.applyMask(*piece, "piece.png", 5.0 * k, -3.0 * k, 1.0);
      // Dividing by k undoes the pixel size: at k = 2 an even piece is 200 wide at scale 0.5, so
      // it shows 100 wide, and an odd one 30.
      piece->setScale((i % 2 ? 0.3 : 1.0) / k);
      piece->setPosition(60 + (i % 6) * 70, 40 + (i / 6) * 70);
      pieces.push_back(piece);
    }

    PixelImage star(30 * k, 30 * k);
    star.fillCircle(15.0 * k, 15.0 * k, 14.0 * k, {255, 220, 60, 255});
    auto starTexture = renderer.textures().makeTexture(star);
    for (int i = 0; i < 20; ++i) stars.push_back(image(starTexture, 30, 30, 20 + i * 22, 10));
    PixelImage dot(8 * k, 8 * k);
    dot.fillCircle(4.0 * k, 4.0 * k, 4.0 * k, {255, 255, 255, 255});
    auto dotTexture = renderer.textures().makeTexture(dot);
    for (int i = 0; i < 40; ++i) particles.push_back(image(dotTexture, 8, 8, 240, 160));
    // Draws once here, so that first-frame work stays out of the timed loop.
    host.frames(1);
  }

  static HostOptions options(int width, int height) {
    // Made once per process; later scenes reuse the folder and its three masks.
    static const std::string root = [] {
      std::string dir = (std::filesystem::temp_directory_path() / "quindle-bench-XXXXXX").string();
      if (!mkdtemp(dir.data())) return std::string();
      for (const int k : {1, 2, 4}) {
        PixelImage mask(100 * k, 100 * k);
        mask.fillCircle(50.0 * k, 50.0 * k, 40.0 * k, {255, 255, 255, 255});
        writePng(mask, dir + "/piece" + std::to_string(k) + ".png");
      }
      return dir;
    }();
    const int k = std::min(width / 480, height / 320) >= 3 ? 4 : width / 480 >= 2 ? 2 : 1;
    // Each scene replaces the piece.png left by the one before; without overwrite_existing the
    // second copy would throw.
    std::filesystem::copy_file(root + "/piece" + std::to_string(k) + ".png", root + "/piece.png",
                               std::filesystem::copy_options::overwrite_existing);
    return {.width = width, .height = height, .assetRoot = root};
  }

  std::shared_ptr<Image> image(TextureRef texture, double w, double h, double x, double y) {
    // Read first, because the call below moves the texture away.
    const double tw = texture->width(), th = texture->height();
    auto made = host.runtime().newImage(std::move(texture), {0, 0, tw, th}, w, h);
    made->setPosition(x, y);
    return made;
  }

  // What the game's frame loop changes: a held piece, falling turning stars, moving particles.
  void update(int frame) {
    pieces[frame % 24]->setPosition(100 + frame % 200, 150);
    for (std::size_t i = 0; i < stars.size(); ++i) {
      auto& s = *stars[i];
      // Wraps at 340: a star at 339 falling 2 comes back at 1.
      s.setPosition(s.x(), std::fmod(s.y() + 2 + static_cast<double>(i % 3), 340.0));
      s.setRotation(s.rotation() + 3);
    }
    for (std::size_t i = 0; i < particles.size(); ++i) {
      // 40 steps of 0.157 make about one full turn, so the particles form a ring. It restarts
      // every 60 frames: at frame 30 its radius is 90 and its alpha 0.5.
      const double a = static_cast<double>(i) * 0.157 + frame * 0.05;
      auto& p = *particles[i];
      p.setPosition(240 + std::cos(a) * (frame % 60) * 3, 160 + std::sin(a) * (frame % 60) * 3);
      p.setAlpha(1.0 - (frame % 60) / 60.0);
      p.setRotation(frame * 7.0);
    }
  }

  HeadlessHost host;
  std::vector<std::shared_ptr<Image>> pieces, stars, particles;
};

void busiestFrame(benchmark::State& state) {
  BusyScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int frame = 0;
  for (auto _ : state) {
    scene.update(++frame);
    scene.host.frames(1);
  }
  state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}

BENCHMARK(busiestFrame)
    ->Args({480, 320})
    ->Args({960, 640})
    ->Args({1920, 1280})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace quindle::platform

// Supplies main for the whole program, so no other file linked with it may.
BENCHMARK_MAIN();

// Building a 24-piece puzzle cut from the "@4x" set (a screen of at least 1372 x 915) against the
// time it takes only to decode the images that build reads: the cutting and masking on top of
// the decoding should cost at most half as much again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "platform/draw/pixels.h"
#include "platform/host/host.h"
#include "platform/services/files.h"
#include "platform/services/particles.h"
#include "platform/services/store.h"
#include "scenes/puzzle/puzzlescene.h"
#include "sheets/piececuts.h"
#include "shell/globals.h"

namespace quindle::scenes::puzzle {
namespace {

class FourXPuzzle {
 public:
  FourXPuzzle() : folder_(makeFolder()), host_({.width = 1400, .height = 933}) {
    runtime().service<platform::DataFolder>() = platform::DataFolder(folder_);
    platform::openBox(runtime(), shell::kSettingsBoxName)->store("numberofpieces", 24);
  }
  ~FourXPuzzle() { std::filesystem::remove_all(folder_); }

  platform::Runtime& runtime() { return host_.runtime(); }

  // One visit's construction, and what it leaves behind taken away again.
  void build(benchmark::State* state) {
    PuzzleModule module(1);
    if (state) state->ResumeTiming();
    auto group = module.create(runtime());
    if (state) state->PauseTiming();
    if (files_.empty()) collectFiles(*module.visit());
    for (const auto& stray :
         {module.visit()->buttons().randomizebutton(), module.visit()->buttons().backbutton()}) {
      if (stray) stray->removeSelf();
    }
    group->removeSelf();
    module.unload();
    runtime().service<platform::Particles>().removeAll();
  }

  // The picture files the build read, each decoded once.
  double decodeMs() {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files_) benchmark::DoNotOptimize(platform::readImageFile(file));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  }
  std::size_t fileCount() const { return files_.size(); }

 private:
  static std::filesystem::path makeFolder() {
    auto folder = std::filesystem::temp_directory_path() / "quindle-puzzle-bench";
    std::filesystem::create_directories(folder);
    return folder;
  }

  void collectFiles(const PuzzleVisit& visit) {
    const std::string root = runtime().renderer().textures().assetRoot() + "/";
    files_.insert(root + std::string(visit.config().picturename) + "@4x.jpg");
    for (const PuzzlePiece& piece : visit.board().pieces()) files_.insert(root + piece.mask);
    collectTextures(*visit.group());
  }
  void collectTextures(const platform::DisplayObject& object) {
    if (const auto* image = dynamic_cast<const platform::Image*>(&object)) {
      const auto& texture = image->frame().texture;
      if (texture && !texture->sourceFile().empty()) files_.insert(texture->sourceFile());
    }
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (const auto& child : group->children()) collectTextures(*child);
    }
  }

  std::filesystem::path folder_;
  platform::HeadlessHost host_;
  std::set<std::string> files_;
};

void newPuzzleAt4x(benchmark::State& state) {
  FourXPuzzle puzzle;
  // The first visit decodes every file; later ones find the pictures in the run's cache.
  const auto start = std::chrono::steady_clock::now();
  puzzle.build(nullptr);
  const double first =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  double decode = puzzle.decodeMs();
  for (int i = 0; i < 2; ++i) decode = std::min(decode, puzzle.decodeMs());
  for (auto _ : state) {
    state.PauseTiming();
    puzzle.build(&state);
    state.ResumeTiming();
  }
  state.counters["decode_ms"] = decode;
  state.counters["first_ms"] = first;
  state.counters["files"] = static_cast<double>(puzzle.fileCount());
  state.SetLabel("24 pieces, @4x set");
}

BENCHMARK(newPuzzleAt4x)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
}  // namespace quindle::scenes::puzzle

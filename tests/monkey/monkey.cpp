// A monkey at the game: random touches, drags, holds and keys over every scene, changes of scene
// among them, for a number of frames; now and then it sees a puzzle through, so the reward and
// its egg game come too. After every event the piece rules of every puzzle visit under way must
// hold. A quit starts the game again, as the user would.
//   quindle_monkey [--frames N] [--seed S]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/config.h"
#include "platform/host/host.h"
#include "platform/host/touchpoints.h"
#include "platform/services/files.h"
#include "platform/services/random.h"
#include "platform/services/scenes.h"
#include "platform/services/store.h"
#include "scenes/puzzle/puzzlescene.h"
#include "shell/globals.h"
#include "startup/main.h"
#include "support/launch.h"

namespace {

using namespace quindle;
using platform::BuildConfig;
using scenes::puzzle::PuzzleModule;
using scenes::puzzle::PuzzleVisit;

struct Counts {
  long long frames = 0, events = 0, launches = 0, visits = 0, checks = 0, placed = 0, reveals = 0;
  long long taps = 0, drags = 0, homeDrags = 0, holds = 0, keys = 0, gotos = 0, answers = 0;
};

[[noreturn]] void broken(const Counts& counts, const std::string& what) {
  std::fprintf(stderr, "monkey: after %lld events (%lld frames): %s\n", counts.events,
               counts.frames, what.c_str());
  std::exit(1);
}

class Monkey {
 public:
  Monkey(unsigned seed, long long frames) : random_(seed), goal_(frames) {}

  void run() {
    while (counts_.frames < goal_) {
      // What the game deals from the clock is drawn from the monkey's seed too, so a run can
      // be played again to the same broken rule.
      const auto clockSeed = static_cast<std::uint32_t>(random_());
      if (!game_.launched() || game_.runtime().quitRequested()) launch(clockSeed);
      const double before = game_.host().nowMs();
      act();
      ++counts_.events;
      counts_.frames +=
          static_cast<long long>((game_.host().nowMs() - before) / BuildConfig::frameMs + 0.5);
      check();
    }
  }

  const Counts& counts() const { return counts_; }

 private:
  void launch(std::uint32_t clockSeed) {
    auto& runtime = game_.freshHost().runtime();
    platform::randomSource(runtime).setClockSeed(clockSeed);
    startup::main(runtime, {shell::StoreFlavour::kGoogle,
                            startup::Device{"Linux", false, std::nullopt, {"en_GB", "en"}}});
    ++counts_.launches;
    visits_.clear();
  }

  int upTo(int n) { return std::uniform_int_distribution<int>(1, n)(random_); }
  double between(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random_);
  }
  platform::Point anywhere() { return {between(-30, 510), between(-30, 350)}; }

  // Something a child would reach for: a named object's touch point, or anywhere. Finding a
  // touch point costs up to a thousand hit tests, so the objects are tried in a random order
  // and only until one can be reached: the same choice as among all that can be.
  platform::Point target(std::string* name = nullptr) {
    if (upTo(4) == 1) return anywhere();
    auto& runtime = game_.runtime();
    auto objects = platform::shownObjects(runtime);
    std::shuffle(objects.begin(), objects.end(), random_);
    for (const platform::DisplayObject* object : objects) {
      if (const auto touch = platform::touchPoint(runtime, *object)) {
        if (name) *name = object->name;
        return *touch;
      }
    }
    return anywhere();
  }

  PuzzleVisit* shownPuzzle() {
    auto& scenes = game_.runtime().service<platform::SceneManager>();
    const std::string& current = scenes.currentScene();
    if (!current.starts_with("puzzle")) return nullptr;
    auto* module = dynamic_cast<PuzzleModule*>(scenes.module(current));
    return module ? module->visit() : nullptr;
  }

  void act() {
    auto& host = game_.host();
    const int roll = upTo(100);
    if (roll <= 30) {
      const auto at = target();
      host.tap(at.x, at.y);
      ++counts_.taps;
    } else if (roll <= 65) {
      std::string name;
      const auto from = target(&name);
      platform::Point to = anywhere();
      // A piece picked up is often carried home, so puzzles get finished.
      if (name.starts_with("piece") && upTo(2) == 1) {
        if (auto* visit = shownPuzzle()) {
          const int k = std::atoi(name.c_str() + 5);
          if (k >= 1 && k <= visit->board().pieces().count()) {
            to = homeFrom(visit->board().pieces()[k], from);
            ++counts_.homeDrags;
          }
        }
      }
      host.drag(from.x, from.y, to.x, to.y, between(0, 1200));
      ++counts_.drags;
    } else if (roll <= 72) {
      // A hold, perhaps sliding off: the Parents gate wants three seconds.
      const auto at = target();
      host.down(at.x, at.y);
      const int frames = upTo(120);
      for (int i = 0; i < frames; i += 10) {
        if (upTo(3) == 1) host.move(at.x + between(-15, 15), at.y + between(-15, 15));
        host.frames(10);
      }
      if (upTo(6) == 1) {
        host.loseFocus();
      } else {
        host.up(at.x, at.y);
      }
      ++counts_.holds;
    } else if (roll <= 80) {
      static const char* const keys[] = {"back", "back", "volumeUp", "volumeDown"};
      host.pressKey(keys[upTo(4) - 1]);
      ++counts_.keys;
    } else if (roll <= 83) {
      host.runtime().pushScriptedAnswer(upTo(3));
      ++counts_.answers;
    } else if (roll <= 88) {
      static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"title", "credits2"};
        for (int i = 1; i <= 12; ++i) n.push_back("puzzle" + std::to_string(i));
        return n;
      }();
      // Each count in turn, as the settings panel would choose it.
      static const int counts[] = {9, 12, 16, 20, 24};
      auto box = platform::openBox(game_.runtime(), shell::kSettingsBoxName);
      box->store("numberofpieces", counts[upTo(5) - 1]);
      host.runtime().service<platform::SceneManager>().gotoScene(
          names[static_cast<std::size_t>(upTo(static_cast<int>(names.size())) - 1)]);
      host.frames(1);
      ++counts_.gotos;
    } else if (roll <= 90) {
      host.touch(platform::TouchPhase::began, between(0, 480), between(0, 320), 7);
      host.touch(platform::TouchPhase::ended, between(0, 480), between(0, 320), 7);
    } else if (roll <= 92 && shownPuzzle()) {
      finishPuzzle();
    } else {
      host.frames(upTo(90));
    }
  }

  // Where a finger that took the piece at `from` lets go for it to land near its home.
  platform::Point homeFrom(const scenes::puzzle::PuzzlePiece& piece, platform::Point from) {
    return {from.x + piece.homex - piece.image->x() + between(-20, 20),
            from.y + piece.homey - piece.image->y() + between(-20, 20)};
  }

  // A child who sees the puzzle through: every piece that can be touched dragged home in turn,
  // so the reward and its egg game come too. The rules are checked after every drag.
  void finishPuzzle() {
    auto& runtime = game_.runtime();
    for (int drags = 0; drags < 48; ++drags) {
      PuzzleVisit* visit = shownPuzzle();
      if (!visit) return;
      std::optional<std::pair<int, platform::Point>> next;
      for (const platform::DisplayObject* object : platform::shownObjects(runtime, "piece")) {
        const int k = std::atoi(object->name.c_str() + 5);
        if (k < 1 || k > visit->board().pieces().count() ||
            !scenes::puzzle::piecestates(visit->board().pieces()[k]).tray) {
          continue;
        }
        if (const auto touch = platform::touchPoint(runtime, *object)) {
          next = {k, *touch};
          break;
        }
      }
      if (!next) return;
      const platform::Point to = homeFrom(visit->board().pieces()[next->first], next->second);
      game_.host().drag(next->second.x, next->second.y, to.x, to.y, between(100, 600));
      ++counts_.drags;
      ++counts_.homeDrags;
      check();
    }
  }

  // The piece rules, in every puzzle visit under way (two during a change between puzzles).
  void check() {
    auto& scenes = game_.runtime().service<platform::SceneManager>();
    for (int n = 1; n <= 12; ++n) {
      const std::string name = "puzzle" + std::to_string(n);
      auto* module =
          scenes.isLoaded(name) ? dynamic_cast<PuzzleModule*>(scenes.module(name)) : nullptr;
      PuzzleVisit* visit = module ? module->visit() : nullptr;
      if (!visit) {
        visits_.erase(name);
        continue;
      }
      Seen& seen = visits_[name];
      if (seen.visit != visit) {
        seen = {visit, 0, 0};
        ++counts_.visits;
      }
      const scenes::puzzle::Board& board = visit->board();
      int placed = 0;
      for (int k = 1; k <= board.pieces().count(); ++k) {
        const auto& piece = board.pieces()[k];
        if (visit->reveals() > 0) {
          // The reward picture takes the finished one's place: every piece home, and hidden.
          const bool home = piece.placed && piece.image && !piece.image->visible() &&
                            piece.image->x() == piece.homex && piece.image->y() == piece.homey;
          if (!home)
            broken(counts_, name + " piece" + std::to_string(k) + " is not home after the reveal");
          ++placed;
          continue;
        }
        const auto states = scenes::puzzle::piecestates(piece);
        if (states.count() != 1) {
          broken(counts_,
                 name + " piece" + std::to_string(k) + " is in " + std::to_string(states.count()) +
                     " states (tray " + std::to_string(states.tray) + ", held " +
                     std::to_string(states.held) + ", gliding " + std::to_string(states.gliding) +
                     ", placed " + std::to_string(states.placed) + ", waiting " +
                     std::to_string(states.waiting) + ")");
        }
        placed += states.placed;
      }
      if (board.placedcount() != placed) {
        broken(counts_, name + " counts " + std::to_string(board.placedcount()) + " placed, but " +
                            std::to_string(placed) + " pieces are");
      }
      if (visit->reveals() > 1)
        broken(counts_,
               name + " revealed its reward " + std::to_string(visit->reveals()) + " times");
      if (visit->reveals() == 1 && !visit->startsolved() && !board.pieces().allPlaced()) {
        broken(counts_, name + " revealed its reward with pieces left");
      }
      ++counts_.checks;
      if (seen.placed < placed) counts_.placed += placed - std::exchange(seen.placed, placed);
      if (seen.reveals < visit->reveals()) {
        counts_.reveals += visit->reveals() - std::exchange(seen.reveals, visit->reveals());
      }
    }
  }

  std::mt19937 random_;
  long long goal_;
  support::TestLaunch game_;
  Counts counts_;
  // The visit of each puzzle under way, to count what happened in it.
  struct Seen {
    const PuzzleVisit* visit = nullptr;
    int placed = 0, reveals = 0;
  };
  std::map<std::string, Seen> visits_;
};

}  // namespace

int main(int argc, char** argv) {
  long long frames = 100000;
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--frames") {
      frames = std::atoll(argv[i + 1]);
    } else if (arg == "--seed") {
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: quindle_monkey [--frames N] [--seed S]\n");
      return 2;
    }
  }
  Monkey monkey(seed, frames);
  monkey.run();
  const Counts& c = monkey.counts();
  std::printf(
      "monkey: %lld frames, %lld events (%lld taps, %lld drags of which %lld towards a piece's "
      "home, %lld holds, %lld keys, %lld answers, %lld changes of scene), %lld launches, %lld "
      "puzzle visits, %lld piece checks, %lld pieces placed, %lld reveals; the piece rules held\n",
      c.frames, c.events, c.taps, c.drags, c.homeDrags, c.holds, c.keys, c.answers, c.gotos,
      c.launches, c.visits, c.checks, c.placed, c.reveals);
  return 0;
}

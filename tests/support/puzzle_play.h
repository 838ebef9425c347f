#pragma once

// Playing a puzzle from outside as a child does: open it, find the pieces with `objects` and drag
// each home, find the eggs and drag them into the basket.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "sheets/piececuts.h"
#include "support/game_process.h"

namespace quindle::testing {

// Past the splash and the title's crossfade, opens the puzzle with the count and waits out its own.
inline void openPuzzle(GameProcess& game, int puzzle, int count) {
  const std::string name = "puzzle" + std::to_string(puzzle);
  game.send("wait 5600");
  game.send("set numberofpieces " + std::to_string(count));
  game.send("goto " + name);
  game.send("wait 1100");
  game.send("expect-scene " + name);
}

// Where a finger goes down and where it lets go, in content units.
struct Stroke {
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
};

// The stroke that brings the object's anchor to the point; the finger keeps its offset from it.
inline Stroke strokeTo(const ListedObject& from, double toX, double toY) {
  return {*from.touchX, *from.touchY, *from.touchX + toX - from.x, *from.touchY + toY - from.y};
}

inline std::string dragLine(const ListedObject& from, double toX, double toY) {
  const Stroke s = strokeTo(from, toX, toY);
  return "drag " + std::to_string(s.fromX) + ' ' + std::to_string(s.fromY) + ' ' +
         std::to_string(s.toX) + ' ' + std::to_string(s.toY) + " 300";
}

// A drag whose touch is cancelled, as when the window loses the focus mid-drag: a second finger
// going down stands in for that. The finger passes the screen's corner on its way to (toX, toY).
inline void cancelledDrag(GameProcess& game, double fromX, double fromY, double toX, double toY) {
  game.send("down " + std::to_string(fromX) + ' ' + std::to_string(fromY));
  game.send("move 478 318");
  game.send("move " + std::to_string(toX) + ' ' + std::to_string(toY));
  game.send("down 250 150");
  game.send("up 250 150");
}

// What the game printed for everything sent since the last call.
inline std::vector<std::string> printed(GameProcess& game) {
  game.send("objects nothing");
  auto lines = game.readUntil("objects end");
  lines.pop_back();
  return lines;
}

// Each piece in turn, the topmost one a touch reaches first, with where it belongs and how
// many had their turn before it; once `each` has had it, it is not offered again.
inline void eachPiece(
    GameProcess& game, int count,
    const std::function<void(const ListedObject&, const sheets::PieceCut&, int)>& each) {
  const sheets::Cut* cut = sheets::findCut(count);
  std::vector<std::string> done;
  for (int i = 0; i < count && cut; ++i) {
    const auto listed = game.objects("piece");
    auto piece = std::find_if(listed.begin(), listed.end(), [&](const ListedObject& o) {
      return o.touchX && std::find(done.begin(), done.end(), o.name) == done.end();
    });
    if (piece == listed.end()) {
      ADD_FAILURE() << "no piece left to touch after " << i;
      return;
    }
    each(*piece, cut->piece(std::stoi(piece->name.substr(5))), i);
    done.push_back(piece->name);
  }
}

// Drags every piece home, topmost first; what each drag made the game print. `dragged`, when
// given, hears of each drag once the game has taken it, e.g. to play it again on another run of
// the same deal.
inline std::vector<std::vector<std::string>> dragEveryPieceHome(
    GameProcess& game, int count, const std::function<void(const Stroke&)>& dragged = {}) {
  std::vector<std::vector<std::string>> out;
  eachPiece(game, count, [&](const ListedObject& piece, const sheets::PieceCut& home, int) {
    game.send(dragLine(piece, home.homeX, home.homeY));
    out.push_back(printed(game));
    if (dragged) dragged(strokeTo(piece, home.homeX, home.homeY));
  });
  return out;
}

// Drags every egg that can be touched onto the shown basket, until `most` are in.
inline std::vector<std::string> dragEggsIntoBasket(GameProcess& game, int most) {
  std::vector<std::string> lines;
  const auto baskets = game.objects("basket");
  if (baskets.empty()) {
    ADD_FAILURE() << "no basket shown";
    return lines;
  }
  std::vector<std::string> moved;
  for (int i = 0; i < most; ++i) {
    const auto eggs = game.objects("egg");
    auto egg = std::find_if(eggs.begin(), eggs.end(), [&](const ListedObject& o) {
      return o.touchX && std::find(moved.begin(), moved.end(), o.name) == moved.end();
    });
    if (egg == eggs.end()) break;
    game.send(dragLine(*egg, baskets.front().x, baskets.front().y));
    for (auto& line : printed(game)) lines.push_back(std::move(line));
    moved.push_back(egg->name);
  }
  return lines;
}

}  // namespace quindle::testing

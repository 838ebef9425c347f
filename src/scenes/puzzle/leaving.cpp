// Leaving the puzzle: everything the visit plays, holds or listens with is let go before the change
// to the title is asked for, so nothing of the scene runs while it fades out.
#include "platform/particles.h"
#include "platform/scenes.h"
#include "platform/sound.h"
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

void PuzzleVisit::cleanupthesounds() {
  auto& sound = runtime.service<platform::Sound>();
  sound.stopAll();
  freesounds();
  for (Character c : {Character::bunny1, Character::bunny2, Character::chick1, Character::chick2,
                      Character::chick3}) {
    if (!config.on(c)) continue;
    charactersheets[static_cast<std::size_t>(c) - 1].reset();
    if (c == Character::chick3) chick3.listener.detach();
  }
  for (Egg& e : eggs) e.listener.detach();
  runtime.service<platform::Particles>().removeAll();
}

void PuzzleVisit::removeallthelisteners() {
  for (int k = N; k >= 1; --k) {
    if (!pieces[k].placed) detachdragpiece(k);
  }
  if (pieces.allPlaced()) {
    for (TouchHook& popstar : popstars) popstar.detach();
  }
  randomizetouched_.detach();
  gameloop_.detach();
  backtomain_.detach();
  listenforback_.detach();
}

// After the leaving steps, the change is asked for once the delay has passed, if the scene is
// still there to ask it.
void PuzzleVisit::leavefortitle(double delayMs) {
  removeallsprites();
  cleanupthesounds();
  removeallthelisteners();
  std::weak_ptr<int> alive = alive_;
  runtime.after(
      delayMs,
      [this, alive] {
        if (!alive.expired()) runtime.service<platform::SceneManager>().gotoScene("title");
      },
      scenegroup);
}

}  // namespace quindle::scenes::puzzle

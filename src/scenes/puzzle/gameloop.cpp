// The scene's frame: once the puzzle is done, the reward picture's animations, counted in frames.
#include "scenes/puzzle/growandglide.h"
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

double bobarrow(double y, double max) {
  y += 0.5;
  return y > max ? max - 10 : y;
}

// The turn comes only once a bound is reached or passed, with no step in that frame, so the
// chick swings between -2.1 and +2.1 degrees.
void rockstep(double& rotation, bool& rockingright) {
  if (!rockingright) {
    if (rotation > -2) {
      rotation -= 0.15;
    } else {
      rockingright = true;
    }
  } else if (rotation < 2) {
    rotation += 0.15;
  } else {
    rockingright = false;
  }
}

void PuzzleVisit::walkchick2() {
  auto& chick = group(Character::chick2);
  if (!chick || chick->x() <= 0) return;
  chick->setX(chick->x() - 0.25);
  double rotation = chick->rotation();
  rockstep(rotation, rockingright);
  chick->setRotation(rotation);
}

void PuzzleVisit::animatepieces() {
  for (int i = N; i >= 1; --i) {
    PuzzlePiece& piece = pieces[i];
    if (piece.placed || !piece.image) continue;
    auto& image = *piece.image;
    const PieceMotion moved =
        growandglide({image.x(), image.y(), image.xScale()}, piece.held, piece.trayx, piece.trayy,
                     trayscale * resscale, resscale);
    image.setPosition(moved.x, moved.y);
    image.setScale(moved.scale);
  }
}

// The particles are advanced by the engine itself, ahead of this listener.
void PuzzleVisit::gameloop(const platform::FrameEvent&) {
  if (puzzledone) {
    if (eggsdone) celebration_.fallstars();
    if (pointyarrow.on) {
      pointyarrow.image->setY(bobarrow(pointyarrow.image->y(), pointyarrow.max));
    }
    if (spinner) spinner->setRotation(spinner->rotation() + 0.5);
    for (Character c : {Character::bunny1, Character::bunny2, Character::chick1, Character::chick2,
                        Character::chick3}) {
      if (!config.on(c)) continue;
      if (c == Character::chick3 && !chick3.poptop) continue;
      blinkcharacter(c);
    }
    if (boardframe) scenegroup->insert(boardframe);
    buttons_.raiseback();
    if (config.chick2walks) walkchick2();
  }
  animatepieces();
}

}  // namespace quindle::scenes::puzzle

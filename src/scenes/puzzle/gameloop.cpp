// The scene's frame: once the puzzle is done, the reward picture's animations, counted in frames.
#include "scenes/puzzle/growandglide.h"
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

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
    celebration_.fallstars();
    reward_.animate();
    if (boardframe) scenegroup->insert(boardframe);
    buttons_.raiseback();
    if (config.chick2walks) reward_.walkchick2();
  }
  animatepieces();
}

}  // namespace quindle::scenes::puzzle

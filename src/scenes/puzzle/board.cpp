// The board: its ground and the full-screen frame under the pieces, and the faint guide picture
// and the outline that the settings ask for, which the final stacking puts above the pieces.
#include <string>

#include "scenes/puzzle/puzzlescene.h"
#include "sheets/piececuts.h"

namespace quindle::scenes::puzzle {

void PuzzleVisit::makeboard() {
  boardback = runtime.newImage("back.jpg", 387, 322, scenegroup.get());
  boardback->name = "boardback";
  boardback->setAnchor(0, 0);
  boardback->setPosition(94, 0);
  boardframe = runtime.newImage("puzzleback2.png", 693, 360, scenegroup.get());
  boardframe->name = "boardframe";
  boardframe->setAnchor(0, 0);
  boardframe->setPosition(-106.5, -20);
}

void PuzzleVisit::makeguides() {
  if (backhelp) {
    backhelpimage =
        runtime.newImage(std::string(config.picturename) + ".jpg", 385, 320, inscene(true));
    backhelpimage->name = "backhelpimage";
    backhelpimage->setPosition(288, 160);
    backhelpimage->setAlpha(0.3);
  }
  if (outline) {
    outlineimage = runtime.newImage(sheets::outlineFileName(N), 388, 320, inscene(true));
    outlineimage->name = "outlineimage";
    outlineimage->setPosition(290, 160);
  }
}

}  // namespace quindle::scenes::puzzle

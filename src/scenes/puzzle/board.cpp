#include "scenes/puzzle/board.h"

#include <string>

#include "sheets/piececuts.h"

namespace quindle::scenes::puzzle {

void Board::lay(platform::Runtime& runtime, platform::Group& scenegroup) {
  boardback = runtime.newImage("back.jpg", 387, 322, &scenegroup);
  boardback->name = "boardback";
  boardback->setAnchor(0, 0);
  boardback->setPosition(94, 0);
  boardframe = runtime.newImage("puzzleback2.png", 693, 360, &scenegroup);
  boardframe->name = "boardframe";
  boardframe->setAnchor(0, 0);
  boardframe->setPosition(-106.5, -20);
}

void Board::makeGuides(platform::Runtime& runtime, std::string_view picturename, int count,
                       bool backhelp, bool outline) {
  // Left on the stage: the scene's final stacking puts them above the pieces.
  if (backhelp) {
    backhelpimage = runtime.newImage(std::string(picturename) + ".jpg", 385, 320);
    backhelpimage->name = "backhelpimage";
    backhelpimage->setPosition(288, 160);
    backhelpimage->setAlpha(0.3);
  }
  if (outline) {
    outlineimage = runtime.newImage(sheets::outlineFileName(count), 388, 320);
    outlineimage->name = "outlineimage";
    outlineimage->setPosition(290, 160);
  }
}

}  // namespace quindle::scenes::puzzle

// The board: its ground and the full-screen frame under the pieces, and the faint guide picture
// and the outline that the settings ask for, which the scene stacks above the pieces.
#pragma once

#include <memory>
#include <string_view>

#include "platform/display.h"
#include "platform/runtime.h"

namespace quindle::scenes::puzzle {

struct Board {
  std::shared_ptr<platform::Image> boardback;
  std::shared_ptr<platform::Image> boardframe;
  std::shared_ptr<platform::Image> backhelpimage;  // only when the guide picture is on
  std::shared_ptr<platform::Image> outlineimage;   // only when the outline is on

  // The ground and the frame, inserted on top of the group, the frame above the ground.
  void lay(platform::Runtime& runtime, platform::Group& scenegroup);
  // Made as the settings ask and left for the scene to insert above the pieces.
  void makeGuides(platform::Runtime& runtime, std::string_view picturename, int count,
                  bool backhelp, bool outline);
};

}  // namespace quindle::scenes::puzzle

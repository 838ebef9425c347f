#pragma once

// A hand tool for laying out a picture: drag a figure or a part of one and read off where it
// stands. The puzzle scene's reward picture and the vehicle figures both carry it.

#include <functional>
#include <memory>

#include "platform/display.h"
#include "platform/runtime.h"

namespace quindle::scenes::puzzle {

// Attaches the tool to the object: picked up on "began" only, it follows the finger and writes
// its x and y to debugoutput on every move and at every release, dragged or not.
void dragtoplace(platform::Runtime& runtime, const std::shared_ptr<platform::DisplayObject>& object,
                 std::function<void(double)> debugoutput);

}  // namespace quindle::scenes::puzzle

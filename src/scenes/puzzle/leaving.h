// Leaving the puzzle: by the back button or the Back key, everything the visit plays, holds or
// listens with is let go before the change to the title is asked for, so nothing of the scene
// runs while it fades out.
#pragma once

#include <functional>
#include <memory>

#include "platform/runtime.h"
#include "platform/tree/display.h"
#include "scenes/hooks.h"

namespace quindle::scenes::puzzle {

class PuzzleModule;

class Leaving {
 public:
  // `letgo` stops and frees what the other parts hold and takes their listeners off.
  Leaving(platform::Runtime& runtime, PuzzleModule& module, platform::Group& scenegroup,
          std::function<void()> letgo)
      : runtime_(runtime), module_(module), scenegroup_(scenegroup), letgo_(std::move(letgo)) {}

  // Gives the module this visit's Back-key poll, which replaces the last visit's.
  void assignlistenforback();
  // The poll each frame, the first frame listener of the scene.
  void attach();
  // Lets go of everything now, then asks for the title once the delay has passed, if the scene
  // is still there to ask it.
  void leavefortitle(double delayMs);

 private:
  platform::Runtime& runtime_;
  PuzzleModule& module_;
  platform::Group& scenegroup_;
  std::function<void()> letgo_;
  FrameHook listenforback_;
  // Lets a poll kept by the module outlive the visit harmlessly.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quindle::scenes::puzzle

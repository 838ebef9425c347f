#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/imagesheet.h"
#include "platform/listeners.h"

namespace quindle::platform {

class Runtime;
class SpriteClock;

struct SpriteSequence {
  std::string name;
  std::vector<int> frames;  // frame numbers of the sheet
  double durationMs = 0;    // one pass over the frames; 0 gives each frame one frame of the game
  int loopCount = 0;        // 0 repeats for ever, n plays n passes and stops on the last frame
};

// An image that shows the frames of its sheet by named sequences, the current one's first frame
// until it is played. A one-frame sequence is a still picture.
class Sprite : public Image {
 public:
  Sprite(Runtime& runtime, ImageSheetRef sheet, std::vector<SpriteSequence> sequences);

  const std::string& sequence() const;
  // Stops and shows that sequence's first frame; an unknown name changes nothing.
  void setSequence(std::string_view name);
  // Starts the current sequence from its first frame; a sprite that is playing goes on as it is.
  void play();
  bool isPlaying() const { return playing_; }
  // The place in the current sequence (from 1) and the sheet's frame shown there.
  int frameInSequence() const { return index_ + 1; }
  int sheetFrame() const;
  const ImageSheetRef& sheet() const { return sheet_; }

  // Moves to the frame due at nowMs; the sprite clock calls it once a frame while it plays.
  void advance(double nowMs);

 private:
  const SpriteSequence* current() const;
  void show(std::size_t index);

  std::weak_ptr<SpriteClock> clock_;
  ImageSheetRef sheet_;
  std::vector<SpriteSequence> sequences_;
  std::size_t sequence_ = 0;
  std::size_t index_ = 0;
  bool playing_ = false;
  double startMs_ = 0;
};

// Moves every playing sprite of a runtime in the frame's service work.
class SpriteClock : public std::enable_shared_from_this<SpriteClock> {
 public:
  explicit SpriteClock(Runtime& runtime);
  ~SpriteClock();
  SpriteClock(const SpriteClock&) = delete;
  SpriteClock& operator=(const SpriteClock&) = delete;

  double nowMs() const;
  void add(const std::shared_ptr<Sprite>& sprite);

 private:
  Runtime& runtime_;
  ListenerId work_ = 0;
  std::vector<std::weak_ptr<Sprite>> playing_;
};

std::shared_ptr<Sprite> newSprite(Runtime& runtime, ImageSheetRef sheet,
                                  std::vector<SpriteSequence> sequences, Group* parent = nullptr);

}  // namespace quindle::platform

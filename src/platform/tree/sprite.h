#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/imagesheet.h"
#include "platform/tree/display.h"
#include "platform/tree/listeners.h"

namespace quindle::platform {

class Runtime;
class Sprite;
class SpriteClock;

struct SpriteSequence {
  std::string name;
  std::vector<int> frames;  // frame numbers of the sheet
  double durationMs = 0;    // one pass over the frames; 0 gives each frame one frame of the game
  int loopCount = 0;        // 0 repeats for ever, n plays n passes and stops on the last frame
};

// What a playing sprite reports: a pass over its frames ended and another begins (loop), or
// the last pass ended and the sprite stopped on its last frame (ended).
struct SpriteEvent {
  enum class Phase { loop, ended };
  Phase phase = Phase::loop;
  std::string sequence;
  int passes = 0;  // passes over the frames completed so far
  Sprite* target = nullptr;
};

// An image that shows the frames of its sheet by named sequences, the current one's first frame
// until it is played. A one-frame sequence is a still picture. Its frames set its picture and
// size, so the image's own setters of them do not exist on a sprite.
class Sprite : public Image {
 public:
  Sprite(Runtime& runtime, ImageSheetRef sheet, std::vector<SpriteSequence> sequences);

  void setTexture(TextureRef) = delete;
  void setSize(double, double) = delete;

  const std::string& sequence() const;
  // Stops and shows that sequence's first frame; an unknown name changes nothing.
  void setSequence(std::string_view name);
  // Starts the current sequence from its first frame, or goes on from where pause() or
  // setFrame() left it; a sprite that is playing goes on as it is.
  void play();
  // Stops on the frame shown; play() goes on from it.
  void pause();
  bool isPlaying() const { return playing_; }
  // Shows frame n (from 1) of the current sequence; a playing sprite plays on from it. A number
  // outside the sequence changes nothing.
  void setFrame(int frameInSequence);
  // The place in the current sequence (from 1) and the sheet's frame shown there.
  int frameInSequence() const { return static_cast<int>(index_) + 1; }
  int sheetFrame() const;
  const ImageSheetRef& sheet() const { return sheet_; }

  // Heard, in the sprite's visit, at the end of each pass and of the last one.
  ListenerId addSpriteListener(std::function<void(const SpriteEvent&)> listener);
  void removeSpriteListener(ListenerId id) { listeners_.remove(id); }

  // Moves to the frame due at nowMs; the sprite clock calls it once a frame while it plays.
  void advance(double nowMs);

 private:
  const SpriteSequence* current() const;
  double frameMs() const;
  void show(std::size_t index);
  void report(SpriteEvent::Phase phase, int passes);

  std::weak_ptr<SpriteClock> clock_;
  ImageSheetRef sheet_;
  std::vector<SpriteSequence> sequences_;
  std::size_t sequence_ = 0;
  std::size_t index_ = 0;
  bool playing_ = false;
  // Where play() goes on from: the step (frames shown since the first, passes included).
  std::optional<std::size_t> resumeAt_;
  double startMs_ = 0;
  std::size_t startStep_ = 0;
  std::size_t step_ = 0;
  ListenerList<const SpriteEvent&> listeners_;
};

// Moves every playing sprite of a runtime in the frame's service work.
class SpriteClock : public std::enable_shared_from_this<SpriteClock> {
 public:
  explicit SpriteClock(Runtime& runtime);
  ~SpriteClock();
  SpriteClock(const SpriteClock&) = delete;
  SpriteClock& operator=(const SpriteClock&) = delete;

  double nowMs() const;
  Runtime& runtime() { return runtime_; }
  void add(const std::shared_ptr<Sprite>& sprite);

 private:
  Runtime& runtime_;
  ListenerId work_ = 0;
  std::vector<std::weak_ptr<Sprite>> playing_;
};

std::shared_ptr<Sprite> newSprite(Runtime& runtime, ImageSheetRef sheet,
                                  std::vector<SpriteSequence> sequences, Group* parent = nullptr);

}  // namespace quindle::platform

/*
 * Shows frames of an image sheet and plays them as timed sequences. play() hands the sprite to the
 * SpriteClock, whose frame work calls advance(), and that picks the frame from the time elapsed
 * since the start. Sprite and clock hold each other weakly, so neither keeps the other alive.
 * setSequence() stops playing, so play() has to follow it.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/config.h"
#include "platform/runtime.h"

namespace quindle::platform {

Sprite::Sprite(Runtime& runtime, ImageSheetRef sheet, std::vector<SpriteSequence> sequences)
    : Image(0, 0),
      clock_(runtime.service<SpriteClock>().weak_from_this()),
      sheet_(std::move(sheet)),
      sequences_(std::move(sequences)) {
  show(0);
}

const SpriteSequence* Sprite::current() const {
  return sequence_ < sequences_.size() ? &sequences_[sequence_] : nullptr;
}

const std::string& Sprite::sequence() const {
  static const std::string none;
  return current() ? current()->name : none;
}

// Falls back to sheet frame 0 when there is no sequence or the index is past its end.
int Sprite::sheetFrame() const {
  const SpriteSequence* s = current();
  return s && index_ < s->frames.size() ? s->frames[index_] : 0;
}

void Sprite::show(std::size_t index) {
  index_ = index;
  const int frame = sheetFrame();
  if (!sheet_ || !sheet_->hasFrame(frame)) {
    // Clears the picture but leaves the size as it was.
    setFrame({});
    return;
  }
  setSize(sheet_->boxWidth(frame), sheet_->boxHeight(frame));
  setFrame(sheet_->imageFrame(frame));
}

void Sprite::setSequence(std::string_view name) {
  auto it = std::find_if(sequences_.begin(), sequences_.end(),
                         [&](const SpriteSequence& s) { return s.name == name; });
  if (it == sequences_.end()) return;
  sequence_ = static_cast<std::size_t>(it - sequences_.begin());
  playing_ = false;
  show(0);
}

void Sprite::play() {
  const SpriteSequence* s = current();
  auto clock = clock_.lock();
  // Playing again while playing does not restart; a sequence of one frame has nothing to animate.
  if (playing_ || removed() || !clock || !s || s->frames.size() < 2) return;
  playing_ = true;
  startMs_ = clock->nowMs();
  show(0);
  // shared_from_this needs a sprite owned by a shared_ptr, as newSprite makes it.
  clock->add(std::static_pointer_cast<Sprite>(shared_from_this()));
}

void Sprite::advance(double nowMs) {
  const SpriteSequence* s = current();
  if (!playing_ || !s) return;
  const std::size_t count = s->frames.size();
  // The duration covers the whole sequence: 600 ms over 4 frames gives 150 ms each, so 320 ms in
  // shows index 2.
  const double frameMs = (s->durationMs > 0 ? s->durationMs : BuildConfig::frameMs * count) /
                         static_cast<double>(count);
  // Frame times are sums of thirtieths of a second: allow for their rounding.
  const double steps = std::floor((nowMs - startMs_) / frameMs + 1e-6);
  const auto step = static_cast<std::size_t>(std::max(0.0, steps));
  // With 4 frames and a loopCount of 2, play ends at step 8 and rests on the last frame; a
  // loopCount of 0 repeats without end.
  if (s->loopCount > 0 && step >= count * static_cast<std::size_t>(s->loopCount)) {
    playing_ = false;
    show(count - 1);
    return;
  }
  if (step % count != index_) show(step % count);
}

SpriteClock::SpriteClock(Runtime& runtime) : runtime_(runtime) {
  work_ = runtime_.addFrameWork([this](const FrameEvent& e) {
    std::erase_if(playing_, [&](const std::weak_ptr<Sprite>& weak) {
      auto sprite = weak.lock();
      if (!sprite || sprite->removed() || !sprite->isPlaying()) return true;
      sprite->advance(e.timeMs);
      // Checked again because advance() may just have ended the last loop.
      return !sprite->isPlaying();
    });
  });
}

// The frame work captures this clock, so it must not outlive it.
SpriteClock::~SpriteClock() { runtime_.removeFrameWork(work_); }

double SpriteClock::nowMs() const { return runtime_.nowMs(); }

void SpriteClock::add(const std::shared_ptr<Sprite>& sprite) { playing_.push_back(sprite); }

std::shared_ptr<Sprite> newSprite(Runtime& runtime, ImageSheetRef sheet,
                                  std::vector<SpriteSequence> sequences, Group* parent) {
  auto sprite = std::make_shared<Sprite>(runtime, std::move(sheet), std::move(sequences));
  runtime.adopt(sprite, parent);
  return sprite;
}

}  // namespace quindle::platform

/*
 * Plays named runs of sheet frames as an image, timed by a clock that holds the playing sprites.
 * play() fixes a start time and start step and joins the clock, whose frame work calls advance()
 * until the sprite stops. The position is a step that counts frames across passes: step modulo
 * frame count picks the picture, step divided by frame count gives the passes done. Pictures and
 * sizes change through show(), and listeners hear of ended passes only after the new state is in
 * place.
 */
#include "platform/tree/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/config.h"
#include "platform/runtime.h"

namespace quindle::platform {

// The clock is held weakly, so a sprite may outlive it; play() and report() then return early.
Sprite::Sprite(Runtime& runtime, ImageSheetRef sheet, std::vector<SpriteSequence> sequences)
    : Image(0, 0),
      clock_(runtime.service<SpriteClock>().weak_from_this()),
      sheet_(std::move(sheet)),
      sequences_(std::move(sequences)) {
  show(0);
}

// Null when the sprite was given no sequences, since sequence_ is 0 even for an empty list.
const SpriteSequence* Sprite::current() const {
  return sequence_ < sequences_.size() ? &sequences_[sequence_] : nullptr;
}

const std::string& Sprite::sequence() const {
  static const std::string none;
  return current() ? current()->name : none;
}

int Sprite::sheetFrame() const {
  const SpriteSequence* s = current();
  return s && index_ < s->frames.size() ? s->frames[index_] : 0;
}

// Sets index_ first because sheetFrame() reads it. Without a sheet or a matching frame the picture
// is cleared, but the size stays as it was.
void Sprite::show(std::size_t index) {
  index_ = index;
  const int frame = sheetFrame();
  if (!sheet_ || !sheet_->hasFrame(frame)) {
    Image::setFrame({});
    return;
  }
  Image::setSize(sheet_->boxWidth(frame), sheet_->boxHeight(frame));
  Image::setFrame(sheet_->imageFrame(frame));
}

void Sprite::setSequence(std::string_view name) {
  auto it = std::find_if(sequences_.begin(), sequences_.end(),
                         [&](const SpriteSequence& s) { return s.name == name; });
  if (it == sequences_.end()) return;
  sequence_ = static_cast<std::size_t>(it - sequences_.begin());
  playing_ = false;
  // A place saved by pause() counts steps of the old sequence and would start the new one in the
  // wrong spot.
  resumeAt_.reset();
  show(0);
}

// The duration covers a whole pass: 800 ms over 8 frames gives 100 ms each. With no duration the
// count cancels out and leaves BuildConfig::frameMs; its minimum of 1 avoids dividing by zero.
double Sprite::frameMs() const {
  const SpriteSequence* s = current();
  const std::size_t count = s ? std::max<std::size_t>(1, s->frames.size()) : 1;
  return (s && s->durationMs > 0 ? s->durationMs : BuildConfig::frameMs * count) /
         static_cast<double>(count);
}

void Sprite::play() {
  const SpriteSequence* s = current();
  auto clock = clock_.lock();
  if (playing_ || removed() || !clock || !s || s->frames.size() < 2) return;
  playing_ = true;
  startMs_ = clock->nowMs();
  // The saved step includes finished passes, so a resumed sprite still stops after loopCount in
  // total. With 4 frames, step 6 resumes on index 2 of the second pass.
  startStep_ = step_ = resumeAt_.value_or(0);
  resumeAt_.reset();
  show(step_ % s->frames.size());
  clock->add(std::static_pointer_cast<Sprite>(shared_from_this()));
}

void Sprite::pause() {
  if (!playing_) return;
  playing_ = false;
  resumeAt_ = step_;
}

void Sprite::setFrame(int frameInSequence) {
  const SpriteSequence* s = current();
  // An empty sequence refuses every number here, which also keeps the division by count below from
  // meeting zero.
  if (!s || frameInSequence < 1 || static_cast<std::size_t>(frameInSequence) > s->frames.size())
    return;
  const std::size_t count = s->frames.size();
  // The same pass, at that frame.
  const std::size_t step = step_ / count * count + static_cast<std::size_t>(frameInSequence - 1);
  show(static_cast<std::size_t>(frameInSequence - 1));
  if (playing_) {
    auto clock = clock_.lock();
    // Time and step are anchored together; with the old start time, advance() would add time
    // already spent to the new step.
    startMs_ = clock ? clock->nowMs() : startMs_;
    startStep_ = step_ = step;
  } else {
    resumeAt_ = step;
    step_ = step;
  }
}

ListenerId Sprite::addSpriteListener(std::function<void(const SpriteEvent&)> listener) {
  return listeners_.add([listener = std::move(listener)](const SpriteEvent& e) {
    listener(e);
    return false;
  });
}

void Sprite::report(SpriteEvent::Phase phase, int passes) {
  if (listeners_.empty() || removed()) return;
  auto clock = clock_.lock();
  if (!clock) return;
  // Keeps the sprite, and so the event's target, alive if a listener drops the last other
  // reference.
  auto keep = shared_from_this();
  auto scope = clock->runtime().enterVisit(visitOf(*this));
  listeners_.deliver(SpriteEvent{phase, sequence(), passes, this});
}

void Sprite::advance(double nowMs) {
  const SpriteSequence* s = current();
  if (!playing_ || !s) return;
  const std::size_t count = s->frames.size();
  // Frame times are sums of thirtieths of a second: allow for their rounding.
  const double steps = std::floor((nowMs - startMs_) / frameMs() + 1e-6);
  // Worked out from the elapsed time, not counted up, so a late frame skips pictures without
  // losing time: 250 ms at 100 ms a frame is two steps on.
  const std::size_t step = startStep_ + static_cast<std::size_t>(std::max(0.0, steps));
  const std::size_t before = step_ / count;
  const std::size_t passes = s->loopCount > 0 ? static_cast<std::size_t>(s->loopCount) : 0;
  const bool ended = passes > 0 && step >= count * passes;
  // With 4 frames and 2 passes the end comes at step 8, and step_ is held at 7, the last frame of
  // the second pass.
  step_ = ended ? count * passes - 1 : step;
  if (ended) {
    playing_ = false;
    show(count - 1);
  } else if (step % count != index_) {
    show(step % count);
  }
  // Each pass that ended since the last frame, the last one as the end.
  const std::size_t done = ended ? passes : step / count;
  const std::string name = s->name;
  for (std::size_t pass = before + 1; pass <= done; ++pass) {
    const bool last = ended && pass == passes;
    report(last ? SpriteEvent::Phase::ended : SpriteEvent::Phase::loop, static_cast<int>(pass));
    // A listener that changed the sprite has the last word.
    if (removed() || sequence() != name) return;
  }
}

SpriteClock::SpriteClock(Runtime& runtime) : runtime_(runtime) {
  work_ = runtime_.addFrameWork([this](const FrameEvent& e) {
    std::erase_if(playing_, [&](const std::weak_ptr<Sprite>& weak) {
      auto sprite = weak.lock();
      // pause() and setSequence() only clear the sprite's flag; its entry leaves the list here, on
      // a later frame.
      if (!sprite || sprite->removed() || !sprite->isPlaying()) return true;
      sprite->advance(e.timeMs);
      return !sprite->isPlaying();
    });
  });
}

// The frame work captures this clock, so it must go before the clock does.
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

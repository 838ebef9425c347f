/*
 * Simulates named particle emitters and shows each particle as a pooled picture in the display
 * tree. Types and emitters are looked up by name; an emission copies nothing from its type but
 * holds a shared pointer to it. On each frame `update` lines up the emitter's layer, emits what
 * has fallen due, then moves, places and retires particles. Births are dated exactly and caught up
 * to the present, so a late frame yields the same emission times. Calls that change what is drawn
 * set `changed_`, which lets a repeated update at the same time run again.
 */
#include "platform/services/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/config.h"
#include "platform/runtime.h"
#include "platform/services/random.h"

namespace quindle::platform {

namespace {

constexpr double fps = BuildConfig::framesPerSecond;
// In milliseconds. Times are sums of rounded fractions, so an event due now may compute as a hair
// later; comparisons allow this much.
constexpr double timeSlack = 1e-6;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// How much of the span from a0 to a1 (seconds of age) lies before and after a delay.
struct Split {
  double before = 0;
  double after = 0;
};

Split split(double a0, double a1, const std::optional<double>& delayMs) {
  if (!delayMs) return {a1 - a0, 0};
  const double d = *delayMs / 1000.0;
  return {std::max(0.0, std::min(a1, d) - a0), std::max(0.0, a1 - std::max(a0, d))};
}

// The same picture drawn additively: a texture of its own, since the file's own texture is
// shared with every image that shows it.
TextureRef additiveTwin(Renderer& renderer, const TextureRef& texture) {
  // If the pixels are not to be had, or no texture can be made from them, the shared texture is
  // returned and its own blending stays untouched.
  std::shared_ptr<const PixelImage> pixels = renderer.textures().pixelsOf(*texture);
  TextureRef twin =
      pixels ? renderer.textures().makeTexture(*pixels, TextureCache::Pixels::drop) : nullptr;
  if (!twin) return texture;
  twin->setAdditive(true);
  return twin;
}

}  // namespace

// Never altered once stored: a redefinition puts a new one in the map, while particles in the air
// keep the old one alive through their pointer.
struct Particles::Definition {
  ParticleType settings;
  TextureRef texture;
  double width = 0;
  double height = 0;
};

struct Particles::Particle {
  std::shared_ptr<const Definition> type;
  std::shared_ptr<Image> image;
  double bornMs = 0;
  double timeMs = 0;    // simulated up to here
  double x = 0, y = 0;  // in the emitter's parent
  double dirX = 0, dirY = 0;
  double unit = 1;   // the emitter's scale at birth
  double speed = 0;  // along the direction, emitter units per second
  double fall = 0;   // downwards, emitter units per second
  double alpha = 1;
  double scale = 1;
  double rotation = 0;
  double red = 255, green = 255, blue = 255;
};

// One type's schedule within an emitter. The type is kept by name and need not be defined yet;
// `emitted` and `burstDone` count for the current round only.
struct Particles::Attachment {
  std::string type;
  double rate = 0;
  double durationMs = 0;
  double delayMs = 0;
  long long emitted = 0;
  bool burstDone = false;
};

// `layer` is a child of `view`, placed so as to undo the view's placement. Pictures in `spare`
// stay in the layer, hidden, until an emission takes them back.
struct Particles::Emitter {
  std::shared_ptr<Group> view;
  std::shared_ptr<Group> layer;
  bool loop = false;
  std::vector<Attachment> attachments;
  SoundHandle sound;
  PlayOptions soundOptions;
  bool running = false;
  bool burst = false;
  double roundStartMs = 0;
  std::vector<Particle> particles;
  std::vector<std::shared_ptr<Image>> spare;
  // The view's placement that the layer last cancelled.
  double seenX = 0, seenY = 0, seenRotation = 0, seenScale = 1;
  bool seen = false;

  // Delays of 0 and 200 ms with durations of 500 and 1000 ms give 1200. With nothing attached it
  // is 0.
  double roundLengthMs() const {
    double length = 0;
    for (const auto& a : attachments) length = std::max(length, a.delayMs + a.durationMs);
    return length;
  }
};

std::optional<BlendMode> BlendMode::named(std::string_view name) {
  if (const auto kind = find(name)) return BlendMode(*kind);
  std::fprintf(stderr, "particles: there is no blend mode named \"%.*s\"\n",
               static_cast<int>(name.size()), name.data());
  return std::nullopt;
}

Particles::Particles(Runtime& runtime) : runtime_(runtime) {
  frameWork_ = runtime_.addFrameWork([this](const FrameEvent&) { update(); });
  // An emitter's object belongs to the visit that made it: when it goes, so does the emitter.
  visitEnd_ = runtime_.addVisitEndWork([this](const Visit&) {
    std::erase_if(emitters_, [](const auto& entry) { return entry.second->view->removed(); });
  });
}

// Both callbacks hold `this`, so they must be gone before the members are.
Particles::~Particles() {
  runtime_.removeVisitEndWork(visitEnd_);
  runtime_.removeFrameWork(frameWork_);
}

TextureRef Particles::markerTexture() {
  if (marker_) return marker_;
  PixelImage pixels(24, 24);
  pixels.fillCircle(12, 12, 11, {255, 150, 30, 210});
  pixels.fillCircle(12, 13, 4, {255, 255, 255, 255});
  pixels.fillPolygon({{12, 1}, {7, 8}, {17, 8}}, {255, 255, 255, 255});
  marker_ = runtime_.renderer().textures().makeTexture(pixels);
  return marker_;
}

std::shared_ptr<Group> Particles::newEmitter(const std::string& name, double x, double y,
                                             double rotation, bool visible, bool loop) {
  changed_ = true;
  if (auto it = emitters_.find(name); it != emitters_.end()) {
    it->second->view->removeSelf();
    emitters_.erase(it);
  }
  auto emitter = std::make_unique<Emitter>();
  const VisitRef& visit = runtime_.currentVisit();
  emitter->view = runtime_.newGroup(visit ? visit->group().get() : nullptr);
  emitter->view->name = name;
  emitter->view->setPosition(x, y);
  emitter->view->setRotation(rotation);
  emitter->loop = loop;
  if (visible) {
    auto marker = runtime_.newImage(markerTexture(), {0, 0, 24, 24}, 12, 12, emitter->view.get());
    marker->name = "marker";
  }
  emitter->layer = runtime_.newGroup(emitter->view.get());
  emitter->layer->name = "particles";
  // Taken before the move below, which leaves `emitter` null.
  auto view = emitter->view;
  emitters_.emplace(name, std::move(emitter));
  return view;
}

// May erase from `emitters_`, so it must not be called while that map is being walked. The pointer
// holds until the emitter is replaced or erased.
Particles::Emitter* Particles::find(const std::string& name) {
  auto it = emitters_.find(name);
  if (it == emitters_.end()) return nullptr;
  // Gone with its scene's group: the emitter goes too.
  if (it->second->view->removed()) {
    emitters_.erase(it);
    return nullptr;
  }
  return it->second.get();
}

std::shared_ptr<Group> Particles::emitterObject(const std::string& name) const {
  auto it = emitters_.find(name);
  if (it == emitters_.end() || it->second->view->removed()) return nullptr;
  return it->second->view;
}

void Particles::defineType(const std::string& name, ParticleType settings) {
  changed_ = true;
  auto definition = std::make_shared<Definition>();
  LoadedTexture loaded{settings.texture};
  if (!loaded.texture && !settings.image.empty()) {
    loaded = runtime_.renderer().textures().loadTexture(settings.image);
  }
  TextureRef texture = loaded.texture;
  if (texture) {
    // The size comes from `loaded`, which still holds the original texture when the additive twin
    // takes its place below.
    definition->width = settings.imageWidth > 0 ? settings.imageWidth : loaded.contentWidth();
    definition->height = settings.imageHeight > 0 ? settings.imageHeight : loaded.contentHeight();
    if (settings.blendMode == BlendMode::add) texture = additiveTwin(runtime_.renderer(), texture);
  }
  definition->texture = std::move(texture);
  definition->settings = std::move(settings);
  types_[name] = std::move(definition);
}

// Negative numbers count as 0. Attached to a running emitter, a type joins the current round: its
// delay counts from that round's start, and particles already due are emitted at the next update.
void Particles::attach(const std::string& emitter, const std::string& type, double rate,
                       double durationMs, double delayMs) {
  changed_ = true;
  if (Emitter* e = find(emitter)) {
    e->attachments.push_back(
        {type, std::max(rate, 0.0), std::max(durationMs, 0.0), std::max(delayMs, 0.0)});
  }
}

void Particles::setScale(const std::string& emitter, double scale) {
  changed_ = true;
  if (Emitter* e = find(emitter)) e->view->setScale(scale);
}

// Heard from the next round on; nothing drawn depends on it, so `changed_` is left alone.
void Particles::setSound(const std::string& emitter, SoundHandle sound, PlayOptions options) {
  if (Emitter* e = find(emitter)) {
    e->sound = std::move(sound);
    e->soundOptions = options;
  }
}

void Particles::beginRound(Emitter& emitter, double startMs) {
  emitter.roundStartMs = startMs;
  for (auto& a : emitter.attachments) {
    a.emitted = 0;
    a.burstDone = false;
  }
  if (emitter.sound) runtime_.service<Sound>().play(emitter.sound, emitter.soundOptions);
}

// Only resets the schedule: emission waits for the next update, and particles already in the air
// fly on.
void Particles::start(const std::string& emitter, bool asBurst) {
  changed_ = true;
  Emitter* e = find(emitter);
  if (!e) return;
  e->running = true;
  e->burst = asBurst;
  beginRound(*e, runtime_.nowMs());
}

// Particles are kept in the coordinates of the view's parent, so the layer must cancel the view.
// With the view at (100, 50), unrotated, scale 2, the layer goes to (-50, -25) at scale 0.5. Only
// `xScale` is read, so the view must be scaled evenly.
void Particles::followView(Emitter& emitter) const {
  const Group& view = *emitter.view;
  if (emitter.seen && view.x() == emitter.seenX && view.y() == emitter.seenY &&
      view.rotation() == emitter.seenRotation && view.xScale() == emitter.seenScale) {
    return;
  }
  emitter.seen = true;
  emitter.seenX = view.x();
  emitter.seenY = view.y();
  emitter.seenRotation = view.rotation();
  emitter.seenScale = view.xScale();
  const double s = view.xScale();
  Group& layer = *emitter.layer;
  // A scale of 0 has no inverse. The layer stays hidden until the view's placement changes, while
  // its particles go on being simulated.
  if (std::abs(s) < 1e-9) {
    layer.setVisible(false);
    return;
  }
  // The inverse of the view's own placement, so the layer lies in the view's parent.
  const Point p = Affine::rotationDegrees(-view.rotation()).apply({-view.x() / s, -view.y() / s});
  layer.setVisible(true);
  layer.setPosition(p.x, p.y);
  layer.setRotation(-view.rotation());
  layer.setScale(1 / s);
}

// An unknown type emits nothing and draws no random number. Otherwise each emission draws five
// numbers in a fixed order, even where a variation is 0, and a sixth for shape 1; reordering them
// changes what a given seed produces.
void Particles::emit(Emitter& emitter, const std::string& type, double bornMs, double nowMs) {
  auto it = types_.find(type);
  if (it == types_.end()) return;
  const auto& definition = it->second;
  const ParticleType& t = definition->settings;
  Random& random = randomSource(runtime_);
  const Group& view = *emitter.view;

  Particle p;
  p.type = definition;
  p.bornMs = p.timeMs = bornMs;
  p.unit = view.xScale();
  p.speed = t.startSpeed + random.real() * t.speedVariation;
  // A variation of 60 spreads from 30 degrees left to 30 right. As y grows downwards, 0 degrees
  // gives (0, -1) and 90 gives (1, 0).
  const double direction = view.rotation() + (random.real() - 0.5) * t.directionVariation;
  p.dirX = std::sin(radians(direction));
  p.dirY = -std::cos(radians(direction));
  p.alpha = std::clamp(t.startAlpha + random.real() * t.alphaVariation, 0.0, 1.0);
  p.scale = std::max(0.0, t.startScale + random.real() * t.scaleVariation);
  if (t.largestScale) p.scale = std::min(p.scale, *t.largestScale);
  p.rotation =
      random.real() * t.startRotationVariation + (t.followsEmitterRotation ? view.rotation() : 0.0);
  p.x = view.x();
  p.y = view.y();
  if (t.emissionShape == 1) {
    // With radius 10 and an emitter scale of 2, the offset runs from -20 to 20 in the parent's
    // units.
    const double along = (random.real() * 2 - 1) * t.emissionRadius * p.unit;
    p.x += std::cos(radians(view.rotation())) * along;
    p.y += std::sin(radians(view.rotation())) * along;
  }

  // A reused picture keeps its old place in the layer's stacking. Its other traits are set again
  // below and in `place`, so a trait added later must be set there too.
  if (!emitter.spare.empty()) {
    p.image = std::move(emitter.spare.back());
    emitter.spare.pop_back();
    p.image->setVisible(true);
  } else {
    p.image = std::make_shared<Image>(0, 0);
    emitter.layer->insert(p.image);
  }
  p.image->name = type;
  p.image->setSize(definition->width, definition->height);
  p.image->setTexture(definition->texture);
  // A height of 40 and a reference point of 10 give 0.75. The test avoids dividing by a height of
  // 0.
  p.image->setAnchor(0.5,
                     definition->height > 0 ? 0.5 + t.referencePointY / definition->height : 0.5);
  // Carries a particle born between frames up to the present, so those of one frame are spread
  // along their path.
  advance(p, nowMs);
  emitter.particles.push_back(std::move(p));
}

void Particles::advance(Particle& p, double untilMs) const {
  const ParticleType& t = p.type->settings;
  // Steps of at most a frame, so the per-frame laws hold after a late frame too.
  while (p.timeMs < untilMs - timeSlack) {
    // At 30 frames per second, 50 ms becomes a step of 33.3 ms and one of 16.7; `frames` is then 1
    // and 0.5, scaling the per-frame amounts.
    const double stepMs = std::min(untilMs - p.timeMs, 1000.0 / fps);
    const double dt = stepMs / 1000.0;
    const double frames = dt * fps;
    const double a0 = (p.timeMs - p.bornMs) / 1000.0, a1 = a0 + dt;

    const double before = p.speed;
    p.speed += t.speedChange * frames;
    // Stops forward motion at 0 and holds it there, since the next step starts from 0. A speed
    // that was negative already passes unchanged.
    if (before >= 0 && p.speed < 0) p.speed = 0;
    // A weight of 0.1 at 30 frames per second adds 3 units per second each frame.
    p.fall += t.weight * fps * frames;
    p.x += p.dirX * p.speed * p.unit * dt;
    p.y += (p.dirY * p.speed + p.fall) * p.unit * dt;

    const Split fade = split(a0, a1, t.fadeOutDelayMs);
    p.alpha += t.fadeInSpeed * fade.before;
    // Capped before fading out, so that in a step across the delay the overshoot does not eat into
    // the fade: 0.9 rising to 1.1, then losing 0.1, ends at 0.9 and not 1.
    if (t.fadeInSpeed > 0) p.alpha = std::min(p.alpha, 1.0);
    p.alpha = std::clamp(p.alpha + t.fadeOutSpeed * fade.after, 0.0, 1.0);

    const Split grow = split(a0, a1, t.scaleOutDelayMs);
    p.scale = std::max(0.0, p.scale + t.scaleInSpeed * grow.before + t.scaleOutSpeed * grow.after);
    if (t.largestScale) p.scale = std::min(p.scale, *t.largestScale);

    p.rotation += t.rotationSpeed * dt;
    p.red = std::clamp(p.red + t.colourChangeRed * dt, 0.0, 255.0);
    p.green = std::clamp(p.green + t.colourChangeGreen * dt, 0.0, 255.0);
    p.blue = std::clamp(p.blue + t.colourChangeBlue * dt, 0.0, 255.0);
    p.timeMs += stepMs;
  }
}

void Particles::place(Particle& p) const {
  Image& image = *p.image;
  image.setPosition(p.x, p.y);
  image.setScale(p.scale * p.unit);
  image.setRotation(p.rotation);
  image.setAlpha(p.alpha);
  image.setTint(p.red / 255.0, p.green / 255.0, p.blue / 255.0);
}

// Undoes the letterbox, bars included. A window of 1000 by 600 with scale 2 and offsets 100 and 0
// gives x -50, y 0, width 500, height 300.
Rect Particles::visibleContent() const {
  Renderer& renderer = runtime_.renderer();
  const Letterbox box = renderer.letterbox();
  if (box.scale <= 0) return {};
  return {-box.offsetX / box.scale, -box.offsetY / box.scale, renderer.pixelWidth() / box.scale,
          renderer.pixelHeight() / box.scale};
}

void Particles::update() {
  const double now = runtime_.nowMs();
  // Moving an emitter's group directly does not set `changed_`, so such a move is followed at the
  // next frame.
  if (now == updatedAt_ && !changed_) return;
  updatedAt_ = now;
  changed_ = false;
  std::optional<Rect> screen;
  for (auto it = emitters_.begin(); it != emitters_.end();) {
    Emitter& e = *it->second;
    if (e.view->removed()) {
      it = emitters_.erase(it);
      continue;
    }
    // Must come before the off-screen test below, as the pictures' world transforms pass through
    // the layer.
    followView(e);

    // Rounds that ended since the last frame are finished first; a loop's next round may
    // already be under way.
    for (int rounds = 0; e.running && rounds < 64; ++rounds) {
      // At most 64 rounds are worked per update; a loop further behind than that keeps its round
      // start and catches up in later updates.
      for (auto& a : e.attachments) {
        const double from = e.roundStartMs + a.delayMs;
        if (e.burst) {
          if (a.burstDone || from > now + timeSlack) continue;
          a.burstDone = true;
          // A rate of 2.5 gives 3 particles and 0.3 still gives 1. The duration plays no part in a
          // burst.
          const long long count = a.rate > 0 ? std::max(1LL, std::llround(a.rate)) : 0;
          for (long long k = 0; k < count; ++k) emit(e, a.type, from, now);
        } else if (a.rate > 0) {
          // A rate of 10 for 250 ms gives 3 particles, at 0, 100 and 200 ms. The small subtraction
          // keeps a product a hair above a whole number from adding one more.
          const auto total = static_cast<long long>(std::ceil(a.rate * a.durationMs / 1000 - 1e-9));
          const double interval = 1000 / a.rate;
          // Birth times are computed from the index, not summed, so rounding does not build up.
          while (a.emitted < total && from + a.emitted * interval <= now + timeSlack) {
            emit(e, a.type, from + a.emitted * interval, now);
            ++a.emitted;
          }
        }
      }
      const double end = e.roundStartMs + e.roundLengthMs();
      if (now < end - timeSlack) break;
      // A loop whose round has no length would begin again at the same instant without end, so it
      // stops like an ordinary start.
      if (!e.loop || e.roundLengthMs() <= 0) {
        e.running = false;
      } else {
        // The next round starts where the last one ended, not at the frame's time, so a loop does
        // not drift.
        beginRound(e, end);
      }
    }

    for (auto& p : e.particles) advance(p, now);
    std::erase_if(e.particles, [&](Particle& p) {
      const ParticleType& t = p.type->settings;
      bool gone = now - p.bornMs >= t.lifetimeMs - timeSlack;
      if (!gone) {
        // Placed first, because the off-screen test reads the picture's world transform.
        place(p);
        if (t.removedOffScreen) {
          if (!screen) screen = visibleContent();
          const Affine& world = p.image->worldTransform();
          const Point c = world.apply({0, 0});
          // The radius of a circle that covers the picture at any rotation: 30 by 40 at a world
          // scale of 2 has a determinant of 4, so 0.5 x 50 x 2 = 50.
          const double reach = 0.5 * std::hypot(p.image->width(), p.image->height()) *
                               std::sqrt(std::abs(world.determinant()));
          gone = c.x + reach < screen->x || c.y + reach < screen->y ||
                 c.x - reach > screen->x + screen->w || c.y - reach > screen->y + screen->h;
        }
      }
      if (gone) {
        // The picture moves to `spare` before the particle is erased, still a child of the layer.
        p.image->setVisible(false);
        e.spare.push_back(std::move(p.image));
      }
      return gone;
    });
    ++it;
  }
}

void Particles::removeAll() {
  changed_ = true;
  // Clearing the map only drops this object's references; the groups must be taken out of the
  // display tree themselves.
  for (auto& [name, emitter] : emitters_) emitter->view->removeSelf();
  emitters_.clear();
  types_.clear();
}

std::size_t Particles::particleCount(const std::string& emitter) const {
  auto it = emitters_.find(emitter);
  return it == emitters_.end() || it->second->view->removed() ? 0 : it->second->particles.size();
}

}  // namespace quindle::platform

#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/texture.h"
#include "platform/services/sound.h"
#include "platform/tree/display.h"
#include "platform/tree/listeners.h"

namespace quindle::platform {

class Runtime;

// How a particle type's pictures meet what lies beneath. A settings table names it: "normal",
// "add" (additive) or "substract"; a name the engine does not know does not compile, and one
// read at run time is refused by name.
class BlendMode {
 public:
  enum Kind { normal, add, subtract };

  constexpr BlendMode(Kind kind = normal) : kind_(kind) {}
  consteval BlendMode(const char* name) : kind_(known(name)) {}
  // Null, with the name on stderr, for one the engine does not know.
  static std::optional<BlendMode> named(std::string_view name);

  constexpr Kind kind() const { return kind_; }
  friend constexpr bool operator==(BlendMode, BlendMode) = default;

 private:
  static constexpr std::optional<Kind> find(std::string_view name) {
    if (name == "normal") return normal;
    if (name == "add") return add;
    if (name == "substract") return subtract;
    return std::nullopt;
  }
  static consteval Kind known(const char* name) {
    const auto kind = find(name);
    if (!kind) throw "unknown blend mode";  // stops the build at the table that names it
    return *kind;
  }

  Kind kind_;
};

// The settings of a particle type; a setting left out keeps the default given here.
//
// Lengths and speeds are in the units of the emitter's display object, so the emitter's scale
// scales the particles' size, distances and speeds alike. Time-based laws count 30 frames to
// the second, whatever the frame rate.
// - Speed: units per second, plus 0 .. speed variation; speed change is added to it every
//   frame; it never turns back through 0.
// - Direction: the emitter's rotation, 0 straight up and clockwise, spread evenly over
//   direction variation degrees around it (360: every way).
// - Weight: added every frame to the fall, in units per frame (900 x weight units/s^2),
//   downwards in the emitter's parent whatever the emitter's rotation; negative lifts.
// - Alpha (0 .. 1): start alpha plus 0 .. alpha variation; fade-in speed per second up to 1
//   until the fade-out delay, fade-out speed per second after it (negative: fading).
// - Scale: start scale plus 0 .. scale variation; scale-in speed per second until the
//   scale-out delay, scale-out speed per second after it; never below 0 nor above the largest
//   scale (no limit when unset).
// - Without a delay the in-speed works all life long and the out-speed never.
// - Rotation: 0 .. start-rotation variation degrees, plus the emitter's rotation when it follows
//   it; rotation speed in degrees per second.
// - Emission shape 0: from the emitter's point, radius unused; 1: from anywhere on a line
//   through the point, across the emission direction, radius units to each side.
// - Colour change: added per second to each channel (0 .. 255), starting from white.
// - Reference point y: the particle's pivot, that many image units below the image's centre.
// - Removed on leaving the screen: once wholly outside the visible part of the window.
// - Blend mode "add": additive. "substract" is drawn as a normal blend: the software renderer
//   has no subtracting blend, and the confetti that uses it keeps its colours so.
// A particle lives until its lifetime ends, seen or not.
struct ParticleType {
  std::string image{};
  // Content size of the image; 0 takes the image file's own.
  double imageWidth = 0;
  double imageHeight = 0;
  // A texture drawn in code, used instead of the image file.
  TextureRef texture{};

  double startSpeed = 0;
  double speedVariation = 0;
  double speedChange = 0;
  double directionVariation = 0;
  double startAlpha = 1;
  double alphaVariation = 0;
  double fadeInSpeed = 0;
  double fadeOutSpeed = 0;
  std::optional<double> fadeOutDelayMs{};
  double startScale = 1;
  double scaleVariation = 0;
  double scaleInSpeed = 0;
  double scaleOutSpeed = 0;
  std::optional<double> scaleOutDelayMs{};
  std::optional<double> largestScale{};
  double startRotationVariation = 0;
  double rotationSpeed = 0;
  bool followsEmitterRotation = false;
  double weight = 0;
  int emissionShape = 0;
  double emissionRadius = 0;
  bool removedOffScreen = false;
  double lifetimeMs = 1000;
  BlendMode blendMode = BlendMode::normal;
  double colourChangeRed = 0;
  double colourChangeGreen = 0;
  double colourChangeBlue = 0;
  double referencePointY = 0;
};

// Named emitters and particle types, one set per runtime, updated by the runtime every frame
// ahead of the game's frame listeners.
//
// An ordinary start emits each attached type at its rate (particles per second, the first at
// once) from its delay for its duration; a burst gives off one second's worth of each type at
// once, after its delay. A looping emitter begins again when its longest delay plus duration
// has passed. Each start, and each new round of a loop, plays the emitter's sound. Starting an
// emitter that still emits begins afresh from where it stands.
//
// A particle keeps the place, direction and scale it was born with: moving, turning or scaling
// the emitter afterwards changes only the particles to come. A type is looked up by name at
// each emission, so redefining it changes the particles to come, not those in the air.
// Particles are drawn inside the emitter's display object, so they stack with it; random
// numbers come from the game's random source.
class Particles {
 public:
  explicit Particles(Runtime& runtime);
  ~Particles();
  Particles(const Particles&) = delete;
  Particles& operator=(const Particles&) = delete;

  // Replaces an emitter of the same name. Its display object, named after it, is made at the
  // point in the current visit's group (on the stage while the scene is being built, whence the
  // scene manager takes it into the scene's group; on the stage outside visits) and goes with
  // that visit; when visible it shows a small marker of its own besides the particles.
  std::shared_ptr<Group> newEmitter(const std::string& name, double x, double y, double rotation,
                                    bool visible, bool loop);
  // Nothing for an unknown name.
  std::shared_ptr<Group> emitterObject(const std::string& name) const;

  void defineType(const std::string& name, ParticleType settings);
  void attach(const std::string& emitter, const std::string& type, double rate, double durationMs,
              double delayMs);
  void setScale(const std::string& emitter, double scale);
  void setSound(const std::string& emitter, SoundHandle sound, PlayOptions options = {});

  // Unknown or removed emitters do nothing.
  void start(const std::string& emitter, bool asBurst = false);
  // The runtime does this every frame; a second call in the same frame changes nothing.
  void update();
  // Every emitter with its particles and display object, and every type.
  void removeAll();

  // Particles alive in an emitter (diagnostics and tests).
  std::size_t particleCount(const std::string& emitter) const;

 private:
  struct Definition;
  struct Particle;
  struct Attachment;
  struct Emitter;

  TextureRef markerTexture();
  Emitter* find(const std::string& name);
  void beginRound(Emitter& emitter, double startMs);
  void emit(Emitter& emitter, const std::string& type, double bornMs, double nowMs);
  void advance(Particle& particle, double untilMs) const;
  void place(Particle& particle) const;
  void followView(Emitter& emitter) const;
  Rect visibleContent() const;

  Runtime& runtime_;
  std::map<std::string, std::shared_ptr<const Definition>, std::less<>> types_;
  std::map<std::string, std::unique_ptr<Emitter>, std::less<>> emitters_;
  TextureRef marker_;
  ListenerId visitEnd_ = 0;
  ListenerId frameWork_ = 0;
  // What the last update saw, so that the game's own call in the same frame costs nothing.
  double updatedAt_ = -1;
  bool changed_ = true;
};

}  // namespace quindle::platform

#pragma once

// What the ready-made effects ask of the particle-effects system, so a module that builds an
// effect can be run against the engine's system or against a test's record of the calls.

#include <string>

#include "platform/runtime.h"
#include "platform/services/particles.h"

namespace quindle::shell {

class ParticleHost {
 public:
  virtual ~ParticleHost() = default;
  virtual void newEmitter(const std::string& name, double x, double y, double rotation,
                          bool visible, bool loop) = 0;
  virtual void defineType(const std::string& name, platform::ParticleType settings) = 0;
  virtual void attach(const std::string& emitter, const std::string& type, double rate,
                      double durationMs, double delayMs) = 0;
  virtual void setScale(const std::string& emitter, double scale) = 0;
  // An ordinary start, not a burst.
  virtual void start(const std::string& emitter) = 0;
};

// The engine's particle-effects system of a runtime.
class EngineParticles : public ParticleHost {
 public:
  explicit EngineParticles(platform::Runtime& runtime)
      : fx_(runtime.service<platform::Particles>()) {}

  void newEmitter(const std::string& name, double x, double y, double rotation, bool visible,
                  bool loop) override {
    fx_.newEmitter(name, x, y, rotation, visible, loop);
  }
  void defineType(const std::string& name, platform::ParticleType settings) override {
    fx_.defineType(name, std::move(settings));
  }
  void attach(const std::string& emitter, const std::string& type, double rate, double durationMs,
              double delayMs) override {
    fx_.attach(emitter, type, rate, durationMs, delayMs);
  }
  void setScale(const std::string& emitter, double scale) override { fx_.setScale(emitter, scale); }
  void start(const std::string& emitter) override { fx_.start(emitter); }

 private:
  platform::Particles& fx_;
};

}  // namespace quindle::shell

/*
 * Checks the fire and snow presets in two ways. A recording host turns each call into a line of
 * text and keeps the particle types, so the order of calls and every listed setting can be
 * compared exactly. The last test runs the same presets on the engine through EngineParticles and
 * counts live particles. All of them turn on the start argument, which can be true, false or
 * absent, and only true starts an emitter.
 */
#include "shell/particletime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/services/random.h"

namespace quindle::shell::particletime {
namespace {

using ::testing::ElementsAre;

// Writes down every call, in order, and keeps the types as defined.
class RecordingParticles : public ParticleHost {
 public:
  void newEmitter(const std::string& name, double x, double y, double rotation, bool visible,
                  bool loop) override {
    calls.push_back("emitter " + name + " " + num(x) + "," + num(y) + " turned " + num(rotation) +
                    (visible ? " visible" : " hidden") + (loop ? " looping" : " once"));
  }
  void defineType(const std::string& name, platform::ParticleType settings) override {
    // The line holds only the name; the settings go into the map, where a later definition under
    // the same name replaces the earlier one.
    calls.push_back("type " + name);
    types.insert_or_assign(name, std::move(settings));
  }
  void attach(const std::string& emitter, const std::string& type, double rate, double durationMs,
              double delayMs) override {
    // The text puts the type before the emitter, the reverse of the parameter order.
    calls.push_back("attach " + type + " to " + emitter + " rate " + num(rate) + " for " +
                    num(durationMs) + " after " + num(delayMs));
  }
  void setScale(const std::string& emitter, double scale) override {
    calls.push_back("scale " + emitter + " " + num(scale));
  }
  void start(const std::string& emitter) override { calls.push_back("start " + emitter); }

  std::vector<std::string> calls;
  std::map<std::string, platform::ParticleType> types;

 private:
  // std::to_string always writes six decimals, so trailing zeros are cut: 0.5 comes as "0.500000"
  // and leaves as "0.5". The decimal point stops the cut, so "270.000000" becomes "270." and then
  // "270", never "27".
  static std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
};

TEST(ParticlePresets, FireIsBuiltInOrderAndStartsOnlyOnTrue) {
  const std::vector<std::pair<Start, bool>> cases = {
      {true, true}, {false, false}, {std::nullopt, false}};
  for (const auto& [start, runs] : cases) {
    SCOPED_TRACE(start ? (*start ? "true" : "false") : "none");
    RecordingParticles host;
    makefire(host, "campfire", start);
    // The whole list is compared, so a missing, extra or misplaced call fails. The emitter comes
    // first, both types are defined before they are attached, and the start, if there is one,
    // comes last, when everything is in place.
    std::vector<std::string> want = {std::string("emitter campfire 375,270 turned 0") +
                                         (runs ? " visible" : " hidden") + " looping",
                                     "type FireParticles",
                                     "type SmokeParticles2",
                                     "attach FireParticles to campfire rate 3 for 99999 after 0",
                                     "attach SmokeParticles2 to campfire rate 2 for 99999 after 0",
                                     "scale campfire 0.5"};
    if (runs) want.push_back("start campfire");
    EXPECT_EQ(host.calls, want);
  }
}

TEST(ParticlePresets, SnowIsNeverDrawnAsAnObjectAndHasNoScale) {
  for (const Start start : {Start{true}, Start{false}, Start{}}) {
    RecordingParticles host;
    makesnow(host, "flurry", start);
    // Always "hidden", even when the snow is started, whereas a started fire is "visible". No
    // scale line follows the two attachments.
    std::vector<std::string> want = {"emitter flurry 240,-100 turned 180 hidden looping",
                                     "type Snow", "type Smoke",
                                     "attach Snow to flurry rate 25 for 99999 after 0",
                                     "attach Smoke to flurry rate 2 for 99999 after 0"};
    // Comparing the optional with true is false both for a stored false and for no value, so one
    // test covers both waiting cases.
    if (start == true) want.push_back("start flurry");
    EXPECT_EQ(host.calls, want);
  }
}

// One row per setting, a column per type, as the effects are designed; nullopt where a type
// leaves the setting to the system's default.
TEST(ParticlePresets, TypesCarryTheirSettings) {
  // One host can take both presets because their four type names differ; none overwrites another
  // in the map.
  RecordingParticles host;
  makefire(host, "fire", true);
  makesnow(host, "snow", true);
  const platform::ParticleType defaults{};
  const auto& fire = host.types.at("FireParticles");
  const auto& smoke2 = host.types.at("SmokeParticles2");
  const auto& snow = host.types.at("Snow");
  const auto& smoke = host.types.at("Smoke");

  EXPECT_EQ(fire.image, "flame2.png");
  EXPECT_EQ(smoke2.image, "smoke.png");
  EXPECT_EQ(snow.image, "snow.png");
  EXPECT_EQ(smoke.image, "smoke.png");
  using T = platform::ParticleType;
  // The member pointer lets one loop read the same setting from all four types. An empty optional
  // means "same as a default-made type", so the row for "direction variation" expects 45 from the
  // snow and the default from the other three.
  struct Row {
    const char* setting;
    double T::*field;
    std::optional<double> fire, smoke2, snow, smoke;
  };
  const std::vector<Row> rows = {
      {"image width", &T::imageWidth, 128, 128, 64, 256},
      {"image height", &T::imageHeight, 128, 128, 64, 256},
      {"start speed", &T::startSpeed, 0, 50, 75, 0},
      {"speed variation", &T::speedVariation, 25, 25, 100, {}},
      {"speed change", &T::speedChange, 1, -0.5, {}, {}},
      {"direction variation", &T::directionVariation, {}, {}, 45, {}},
      {"start alpha", &T::startAlpha, 0, 0, 0, 0},
      {"fade-in speed", &T::fadeInSpeed, 1, 0.45, 2, 0.2},
      {"fade-out speed", &T::fadeOutSpeed, -1.5, -0.5, -1, -0.5},
      {"start scale", &T::startScale, 0.05, 0.1, 0.25, 1},
      {"scale variation", &T::scaleVariation, 0.5, 0.75, 1, 1.5},
      {"scale-in speed", &T::scaleInSpeed, 0.5, 0.4, 0.25, {}},
      {"scale-out speed", &T::scaleOutSpeed, -0.75, -0.01, {}, {}},
      {"start-rotation variation", &T::startRotationVariation, 360, 360, {}, 360},
      {"rotation speed", &T::rotationSpeed, 30, 20, 30, 10},
      {"weight", &T::weight, -0.05, -0.03, 0.02, 0.02},
      {"emission radius", &T::emissionRadius, 300, 300, 240, 100},
      {"lifetime", &T::lifetimeMs, 2000, 7000, 4000, 4000},
      {"red change", &T::colourChangeRed, -20, {}, {}, {}},
      {"green change", &T::colourChangeGreen, -75, {}, {}, {}},
      {"blue change", &T::colourChangeBlue, -75, {}, {}, {}},
      {"reference point y", &T::referencePointY, {}, 16, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setting);
    // Taken from a default-made type rather than written as a number, so the rows stay right if a
    // default changes.
    const double fallback = defaults.*row.field;
    EXPECT_EQ(fire.*row.field, row.fire.value_or(fallback));
    EXPECT_EQ(smoke2.*row.field, row.smoke2.value_or(fallback));
    EXPECT_EQ(snow.*row.field, row.snow.value_or(fallback));
    EXPECT_EQ(smoke.*row.field, row.smoke.value_or(fallback));
  }
  EXPECT_EQ(fire.fadeOutDelayMs, 1000);
  EXPECT_EQ(smoke2.fadeOutDelayMs, 2000);
  EXPECT_EQ(snow.fadeOutDelayMs, 3000);
  EXPECT_EQ(smoke.fadeOutDelayMs, 2000);
  EXPECT_EQ(fire.scaleOutDelayMs, 1500);
  EXPECT_EQ(smoke2.scaleOutDelayMs, 3000);
  // No delay at all is different from a delay of zero. These two types also have no scale-out
  // speed in the table above.
  EXPECT_FALSE(snow.scaleOutDelayMs.has_value());
  EXPECT_FALSE(smoke.scaleOutDelayMs.has_value());
  EXPECT_EQ(std::vector({fire.emissionShape, smoke2.emissionShape, snow.emissionShape,
                         smoke.emissionShape}),
            std::vector({0, 0, 1, 1}));
  // The snow lives its full time wherever it drifts; fire and its smoke go at the edge.
  EXPECT_EQ(std::vector({fire.removedOffScreen, smoke2.removedOffScreen, snow.removedOffScreen,
                         smoke.removedOffScreen}),
            std::vector({true, true, false, false}));
  const platform::BlendMode add = platform::BlendMode::add;
  EXPECT_EQ(std::vector({fire.blendMode, smoke2.blendMode, snow.blendMode, smoke.blendMode}),
            std::vector({add, defaults.blendMode, add, defaults.blendMode}));
  // The OR is false only if all four flags are false, so one check covers every type.
  EXPECT_FALSE(fire.followsEmitterRotation || smoke2.followsEmitterRotation ||
               snow.followsEmitterRotation || smoke.followsEmitterRotation);
}

// The presets on the engine's own system: a started fire burns, a waiting one stays dark until
// its host starts it, and two fires share the types.
TEST(ParticlePresets, OnTheEngineOnlyAStartedEmitterGivesOffParticles) {
  platform::HeadlessHost host;
  platform::Runtime& rt = host.runtime();
  // A fixed seed makes the particles, and so the counts below, the same on each run.
  platform::randomSource(rt).seed(3);
  auto& fx = rt.service<platform::Particles>();
  // The presets write through this adapter, while the checks read the particle service of the same
  // runtime.
  EngineParticles engine(rt);
  makefire(engine, "lit", true);
  makefire(engine, "waiting", std::nullopt);
  makesnow(engine, "snow", false);
  host.frames(30);
  EXPECT_GT(fx.particleCount("lit"), 0u);
  EXPECT_EQ(fx.particleCount("waiting"), 0u);
  EXPECT_EQ(fx.particleCount("snow"), 0u);
  // Has to be an ASSERT: the next line dereferences the pointer, so the test must stop here if it
  // is null.
  ASSERT_NE(fx.emitterObject("lit"), nullptr);
  EXPECT_EQ(fx.emitterObject("lit")->xScale(), 0.5);
  EXPECT_EQ(fx.emitterObject("snow")->rotation(), 180);
  // Started directly on the service after thirty dark frames. Particles now show that a waiting
  // preset was fully built and lacked nothing but the start.
  fx.start("waiting");
  fx.start("snow");
  host.frames(30);
  EXPECT_GT(fx.particleCount("waiting"), 0u);
  EXPECT_GT(fx.particleCount("snow"), 0u);
}

}  // namespace
}  // namespace quindle::shell::particletime

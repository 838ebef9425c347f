/*
 * Runs the particle service inside a headless host and reads the outcome from emitter groups,
 * particle counts, the log and screenshots. A typical test defines a type, makes an emitter,
 * attaches the type to it and starts it, then lets frames pass, since it is the frames that give
 * off and move particles. Types and emitters are found by name, so a test can redefine or remake
 * one midway. The clock moves in frames of a thirtieth of a second, which is why the expected
 * values are taken at frame times.
 */
#include "platform/services/particles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/host/host.h"
#include "platform/services/random.h"
#include "test_assets.h"
#include "tone.h"

namespace quindle::platform {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// The constructor seeds the runtime's random source, so tests that draw at random see the same
// numbers on every run and their bounds cannot fail by chance.
class ParticlesTest : public ::testing::Test {
 protected:
  // No listener updates them: the runtime does, every frame.
  ParticlesTest() { randomSource(rt).seed(7); }

  // A plain type without any randomness, so each law can be read off one particle.
  ParticleType plain(double lifetimeMs = 4000) const {
    // The default lifetime of 4000 ms is a limit for the tests that use it: a count read later
    // than that after the start would drop through age alone.
    return {.imageWidth = 10, .imageHeight = 10, .texture = dot, .lifetimeMs = lifetimeMs};
  }

  // An idle emitter of one type, started as one burst of count particles.
  std::shared_ptr<Group> burst(const std::string& emitter, const std::string& type, double x,
                               double y, double rotation, double count = 1) {
    // The two flags are off: no marker of its own, and no new round once the first has ended.
    auto view = fx.newEmitter(emitter, x, y, rotation, false, false);
    // The number attached is a rate per second. A burst gives off one second's worth at once, so
    // here the rate equals the number of particles. The 500 ms of emission matter to an ordinary
    // start, and the 0 means no delay.
    fx.attach(emitter, type, count, 500, 0);
    fx.start(emitter, true);
    return view;
  }

  // Relies on the particle layer being the emitter's last child, behind which a marker may come
  // first. The cast to a reference throws if that child is not a group, so a change of layout
  // fails loudly. Invisible images in the layer are passed over.
  static std::vector<std::shared_ptr<Image>> shown(const Group& view) {
    std::vector<std::shared_ptr<Image>> out;
    const auto& layer = dynamic_cast<const Group&>(*view.child(view.numChildren() - 1));
    for (const auto& child : layer.children()) {
      if (child->visible()) out.push_back(std::dynamic_pointer_cast<Image>(child));
    }
    return out;
  }

  // Maps the image's own origin through all its parents, so places can be compared however the
  // emitter or its scene is moved, turned or scaled.
  static Point where(const Image& image) { return image.localToContent({0, 0}); }

  // Runs frames until the clock reads ms or the first frame after it.
  void until(double ms) { host.advanceMs(ms - host.nowMs()); }

  // Counts whole log lines since the host began, so the expected numbers add up over a test
  // instead of starting again with each emitter.
  std::size_t plays() {
    const auto& lines = host.runtime().log().lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "play pop.wav"));
  }

  // The order of these members matters: the host needs the asset folder, and the references and
  // the texture need the host. Destruction runs the other way, so the texture handle goes before
  // its host and the folder goes last.
  testing::TempAssets assets;
  HeadlessHost host{{.assetRoot = assets.root()}};
  Runtime& rt = host.runtime();
  Particles& fx = rt.service<Particles>();
  TextureRef dot = rt.renderer().textures().makeTexture(testing::solid(4, 4, {255, 255, 255, 255}));
};

// The two halves of each law meet at 1000 ms. Alpha rises by 2 a second and stops at 1 after 500
// ms, then falls by 0.5 a second after the delay. Scale has no such stop: it grows by 1 a second
// to 2.0 and then shrinks by 0.5 a second.
TEST_F(ParticlesTest, AParticleFadesInThenOutAfterItsDelayAndGoesAtItsLifetime) {
  ParticleType t = plain(2000);
  t.startAlpha = 0;
  t.fadeInSpeed = 2;
  t.fadeOutSpeed = -0.5;
  t.fadeOutDelayMs = 1000;
  t.scaleInSpeed = 1;
  t.scaleOutSpeed = -0.5;
  t.scaleOutDelayMs = 1000;
  fx.defineType("T", t);
  auto view = burst("E", "T", 100, 100, 0);

  struct Moment {
    double ms, alpha, scale;
  };
  // At 1200 ms, 200 ms past the delay, alpha is 1 - 0.5 x 0.2 = 0.9 and scale is 2 - 0.5 x 0.2 =
  // 1.9. The scale was also 1.9 at 900 ms, on its way up.
  for (const Moment& m : {Moment{300, 0.6, 1.3}, Moment{500, 1, 1.5}, Moment{900, 1, 1.9},
                          Moment{1200, 0.9, 1.9}, Moment{1500, 0.75, 1.75}}) {
    until(m.ms);
    auto particles = shown(*view);
    ASSERT_EQ(particles.size(), 1u) << m.ms;
    EXPECT_NEAR(particles[0]->alpha(), m.alpha, 1e-6) << m.ms;
    EXPECT_NEAR(particles[0]->xScale(), m.scale, 1e-6) << m.ms;
  }
  // Frame 59 falls at 1966.7 ms and frame 60 at 2000 ms, so the two checks pin the removal to a
  // single frame.
  until(1966);  // the last frame before 2000 ms
  EXPECT_EQ(fx.particleCount("E"), 1u);
  until(2000);
  EXPECT_EQ(fx.particleCount("E"), 0u);
  EXPECT_TRUE(shown(*view).empty());
}

TEST_F(ParticlesTest, ParticlesKeepThePlaceTheyWereBornWithWhenTheEmitterMoves) {
  ParticleType t = plain();
  t.startSpeed = 30;
  fx.defineType("T", t);
  auto view = fx.newEmitter("E", 100, 100, 90, false, false);  // 90: emits to the right
  fx.setScale("E", 2);
  fx.attach("E", "T", 1, 500, 0);
  fx.start("E", true);
  until(1000);
  ASSERT_EQ(shown(*view).size(), 1u);
  auto first = shown(*view)[0];
  EXPECT_NEAR(where(*first).x, 160, 1e-6);  // 30 units a second, doubled by the scale
  EXPECT_NEAR(where(*first).y, 100, 1e-6);
  EXPECT_NEAR(first->xScale(), 2, 1e-9);

  // The emitter is moved, turned and scaled through its view, not through the service, and the
  // second burst must pick up those values while the first particle keeps the old ones.
  view->setPosition(300, 250);
  view->setRotation(0);
  view->setScale(1);
  fx.start("E", true);
  until(2000);
  // Two seconds at 60 units a second from 100 give 220, as if the emitter had never moved.
  EXPECT_NEAR(where(*first).x, 220, 1e-6);
  EXPECT_NEAR(where(*first).y, 100, 1e-6);
  EXPECT_NEAR(first->xScale(), 2, 1e-9);
  auto particles = shown(*view);
  ASSERT_EQ(particles.size(), 2u);
  // The order of particles in the layer is not part of the rule tested, so the new one is told
  // apart by comparing pointers.
  auto second = particles[0] == first ? particles[1] : particles[0];
  EXPECT_NEAR(where(*second).x, 300, 1e-6);
  EXPECT_NEAR(where(*second).y, 250 - 30, 1e-6);  // straight up, unscaled
  EXPECT_NEAR(second->xScale(), 1, 1e-9);
}

TEST_F(ParticlesTest, WeightPullsDownWhateverTheEmitterFacesAndSpeedNeverTurnsBack) {
  ParticleType falling = plain();
  // Weight adds to the downward speed per frame: 0.01 a frame, at 30 frames a second, makes 0.01 x
  // 30 x 30 = 9 units per second squared. The emitter faces right, yet x must not change.
  falling.weight = 0.01;
  fx.defineType("fall", falling);
  ParticleType braking = plain();
  braking.startSpeed = 30;
  braking.speedChange = -1;  // per frame: stopped after a second
  fx.defineType("brake", braking);
  auto view = burst("E", "fall", 200, 200, 90);
  auto brakeView = burst("B", "brake", 200, 200, 180);

  until(1000);
  const Point fallen = where(*shown(*view)[0]);
  EXPECT_NEAR(fallen.x, 200, 1e-9);
  // The exact fall depends on whether speed or place is stepped first within a frame, which the
  // tolerance of 0.2 around 4.5 leaves room for.
  EXPECT_NEAR(fallen.y, 200 + 0.5 * 900 * 0.01, 0.2);  // about 9 units/s^2 for a second
  const Point stopped = where(*shown(*brakeView)[0]);
  EXPECT_GT(stopped.y, 210);  // 180 emits downwards
  // Speed reaches zero after 30 frames, about 15 units down. Were it to go on falling below zero,
  // two more seconds would carry the particle back up past its start.
  until(3000);
  EXPECT_NEAR(where(*shown(*brakeView)[0]).y, stopped.y, 1e-9);
}

TEST_F(ParticlesTest, AnOrdinaryStartEmitsAtItsRateWhileABurstGivesOffOneSecondsWorthAtOnce) {
  assets.writeBytes("pop.wav", testing::toneWav(0.1));
  SoundHandle pop = rt.service<Sound>().load("pop.wav");
  fx.defineType("T", plain());
  fx.defineType("late", plain());

  fx.newEmitter("O", 100, 100, 0, false, false);
  fx.attach("O", "T", 10, 500, 0);
  fx.setSound("O", pop);
  fx.start("O");
  host.frames(1);
  EXPECT_EQ(fx.particleCount("O"), 1u);  // the first at once
  EXPECT_EQ(plays(), 1u);
  // Emission ended at 500 ms and no particle is older than 1000 ms, so the count is the full
  // output of the round.
  until(1000);
  EXPECT_EQ(fx.particleCount("O"), 5u);  // 10 a second for half a second, then idle

  fx.newEmitter("B", 100, 100, 0, false, false);
  fx.attach("B", "T", 6, 500, 0);
  fx.attach("B", "late", 2, 500, 200);
  fx.setSound("B", pop);
  fx.start("B", true);
  host.frames(1);
  EXPECT_EQ(fx.particleCount("B"), 6u);
  // The emitter started at 1000 ms, so the delayed type came at 1200 ms: 6 + 2 = 8.
  until(1300);
  EXPECT_EQ(fx.particleCount("B"), 8u);  // the second type after its delay
  until(3000);
  EXPECT_EQ(fx.particleCount("B"), 8u);
  // One play for each start so far. The delayed second type does not sound again.
  EXPECT_EQ(plays(), 2u);

  fx.newEmitter("L", 100, 100, 0, false, true);
  fx.attach("L", "T", 10, 500, 0);
  fx.setSound("L", pop);
  fx.start("L");
  // Started at 3000 ms, the rounds begin at 3000 and 3500 ms with 5 particles each; a third would
  // begin at 4000 ms. The two rounds bring the plays from 2 to 4.
  until(3966);  // two rounds of half a second, the next not yet due
  EXPECT_EQ(fx.particleCount("L"), 10u);
  EXPECT_EQ(plays(), 4u);  // each round's start is heard
}

TEST_F(ParticlesTest, ARedefinedTypeShapesOnlyTheParticlesToCome) {
  fx.defineType("T", plain(1000));
  auto view = burst("E", "T", 100, 100, 0);
  host.frames(1);
  auto old = shown(*view)[0];

  TextureRef other = rt.renderer().textures().makeTexture(testing::solid(4, 4, {255, 0, 0, 255}));
  ParticleType replaced = plain(3000);
  replaced.texture = other;
  fx.defineType("T", replaced);
  until(500);
  // The living particle keeps its old texture although the name now stands for another type.
  EXPECT_EQ(old->frame().texture, dot);
  fx.start("E", true);
  // The first particle was born at 0 with 1000 ms to live, the second at 500 ms with 3000. At 1100
  // ms just the second is left, and at 3400 ms it still has 100 ms to go.
  until(1100);
  auto particles = shown(*view);
  ASSERT_EQ(particles.size(), 1u);  // the old one went at its own lifetime
  EXPECT_EQ(particles[0]->frame().texture, other);
  until(3400);
  EXPECT_EQ(fx.particleCount("E"), 1u);
}

TEST_F(ParticlesTest, AfterRemoveAllNothingStartsUntilEmitterAndTypeAreMadeAgain) {
  assets.writeBytes("pop.wav", testing::toneWav(0.1));
  SoundHandle pop = rt.service<Sound>().load("pop.wav");
  fx.defineType("T", plain());
  auto scene = rt.newGroup();
  auto view = fx.newEmitter("E", 100, 100, 0, false, false);
  scene->insert(view);
  fx.attach("E", "T", 4, 500, 0);
  fx.setSound("E", pop);
  fx.start("E", true);
  host.frames(1);
  ASSERT_EQ(fx.particleCount("E"), 4u);

  // Must take the emitter out of the scene group that holds it, as well as forget its name,
  // particles and types. The test's own pointer keeps the object alive, so its removed state can
  // still be read.
  fx.removeAll();
  EXPECT_TRUE(view->removed());
  EXPECT_EQ(scene->numChildren(), 0u);
  EXPECT_EQ(fx.emitterObject("E"), nullptr);
  fx.start("E", true);
  fx.start("E");
  host.frames(2);
  EXPECT_EQ(fx.particleCount("E"), 0u);
  // The one play comes from before the removal: starting an unknown name makes no sound either.
  EXPECT_EQ(plays(), 1u);

  // The next visit makes them again under the same names; the old type is gone with the rest.
  auto again = burst("E", "T", 100, 100, 0, 4);
  host.frames(1);
  EXPECT_EQ(fx.particleCount("E"), 0u);
  // The type was attached before it existed again. Defining it now is enough for the next start to
  // give off 4, with no second attach, so the type is looked up by name at a later point than the
  // attach.
  fx.defineType("T", plain());
  fx.start("E", true);
  host.frames(1);
  EXPECT_EQ(fx.particleCount("E"), 4u);

  // An emitter whose scene group is destroyed goes with it.
  auto nextScene = rt.newGroup();
  nextScene->insert(again);
  // The emitter is a child of the group and is destroyed with it, even though the test still holds
  // a pointer to it.
  nextScene->removeSelf();
  fx.start("E", true);
  host.frames(1);
  EXPECT_EQ(fx.emitterObject("E"), nullptr);
  EXPECT_EQ(fx.particleCount("E"), 0u);
}

TEST_F(ParticlesTest, AFixedSeedGivesTheSameParticles) {
  ParticleType t = plain();
  t.startSpeed = 50;
  t.speedVariation = 40;
  t.directionVariation = 360;
  t.scaleVariation = 0.5;
  t.startRotationVariation = 360;
  fx.defineType("T", t);
  auto run = [&](std::uint32_t seed) {
    // Seeding has to come before the burst, which draws the random values of its particles.
    randomSource(rt).seed(seed);
    auto view = burst("E", "T", 240, 160, 0, 20);
    host.frames(10);
    std::vector<double> seen;
    for (const auto& p : shown(*view)) {
      // Four values for each of 20 particles, hence the 80 expected below.
      seen.insert(seen.end(), {p->x(), p->y(), p->xScale(), p->rotation()});
    }
    return seen;
  };
  // Reads b at a's indices, so the sizes have to be asserted equal before it is called.
  auto largestDifference = [](const std::vector<double>& a, const std::vector<double>& b) {
    double most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
  };
  const auto first = run(42);
  ASSERT_EQ(first.size(), 80u);
  const auto same = run(42), other = run(43);
  ASSERT_EQ(same.size(), first.size());
  ASSERT_EQ(other.size(), first.size());
  EXPECT_LT(largestDifference(same, first), 1e-9);
  // A different seed must show in the result; otherwise the equality above would also hold for a
  // service that ignored its random source.
  EXPECT_GT(largestDifference(other, first), 1);
}

TEST_F(ParticlesTest, ShapeOneEmitsFromALineAcrossTheDirectionAndShapeZeroFromThePoint) {
  ParticleType line = plain();
  line.emissionShape = 1;
  // The radius is half the length of the line: 240 to either side of x = 240 spans 0 to 480, the
  // full width.
  line.emissionRadius = 240;
  fx.defineType("line", line);
  ParticleType point = plain();
  // The shape is left at its default, under which the radius must have no effect.
  point.emissionRadius = 300;
  fx.defineType("point", point);
  auto lineView = burst("L", "line", 240, -100, 180, 50);
  auto pointView = burst("P", "point", 375, 270, 0, 10);
  host.frames(1);

  double lowest = 1e9, highest = -1e9;
  for (const auto& p : shown(*lineView)) {
    const Point at = where(*p);
    EXPECT_NEAR(at.y, -100, 1e-6);
    lowest = std::min(lowest, at.x);
    highest = std::max(highest, at.x);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 480);
  // Points near both ends show that the line is really filled and not just kept within its bounds.
  EXPECT_LT(lowest, 100);
  EXPECT_GT(highest, 380);
  for (const auto& p : shown(*pointView)) {
    EXPECT_NEAR(where(*p).x, 375, 1e-6);
    EXPECT_NEAR(where(*p).y, 270, 1e-6);
  }
}

TEST_F(ParticlesTest, OnlyTypesThatSaySoAreRemovedOnLeavingTheScreen) {
  // The removing type goes first and leaves no particle behind to be counted in the second round.
  // Both counts are read before the lifetime of 3000 ms is up, so age explains neither.
  for (const bool removed : {true, false}) {
    ParticleType t = plain(3000);
    t.startSpeed = 300;
    t.removedOffScreen = removed;
    fx.defineType("T", t);
    fx.newEmitter("E", 240, 160, 270, false, false);  // to the left
    fx.attach("E", "T", 1, 500, 0);
    const double started = host.nowMs();
    fx.start("E", true);
    // 240 - 300 = -60, and with a width of 10 the box ends at -55, wholly outside.
    until(started + 1000);  // 60 units past the edge, its whole box with it
    EXPECT_EQ(fx.particleCount("E"), removed ? 0u : 1u) << removed;
    until(started + 2000);
    EXPECT_EQ(fx.particleCount("E"), removed ? 0u : 1u) << removed;
  }
}

TEST_F(ParticlesTest, AdditiveParticlesAddOntoWhatLiesBeneathUprightOrTurned) {
  assets.write("glow.png", testing::solid(8, 8, {200, 100, 50, 255}));
  auto grey = rt.renderer().textures().makeTexture(testing::solid(4, 4, {100, 100, 100, 255}));
  // Covers the whole screen, so every particle has a known colour beneath it.
  rt.newImage(grey, {0, 0, 4, 4}, 480, 320)->setPosition(240, 160);
  ParticleType glow{.image = "glow.png",
                    .imageWidth = 40,
                    .imageHeight = 40,
                    .followsEmitterRotation = true,
                    .lifetimeMs = 4000,
                    .blendMode = "add"};
  fx.defineType("glow", glow);
  auto upright = burst("U", "glow", 100, 100, 0);
  auto turned = burst("T", "glow", 300, 100, 45);
  rt.newImage("glow.png", 40, 40)->setPosition(240, 250);  // the same file, drawn plainly
  host.frames(1);

  ASSERT_EQ(shown(*upright).size(), 1u);
  ASSERT_EQ(shown(*turned).size(), 1u);
  EXPECT_EQ(shown(*upright)[0]->frame().texture, shown(*turned)[0]->frame().texture);
  const PixelImage shot = host.screenshot();
  // Red is 100 + 200 and stops at 255; green is 100 + 100 and blue 100 + 50.
  const Rgba added{255, 200, 150, 255};  // the grey plus the picture's colour
  EXPECT_EQ(shot.at(100, 100), added);
  EXPECT_EQ(shot.at(300, 100), added);
  // Adding must stay with the particles: the same file drawn as a normal image covers the grey.
  EXPECT_EQ(shot.at(240, 250), (Rgba{200, 100, 50, 255}));
}

TEST_F(ParticlesTest, BlendModesAreKnownByNameAndAnUpdateOfTheGameChangesNothingMore) {
  // Checked while compiling, so names written in code can be resolved there. The spelling
  // "substract" is accepted and means subtract.
  static_assert(BlendMode("add") == BlendMode::add);
  static_assert(BlendMode("substract") == BlendMode::subtract);
  EXPECT_EQ(BlendMode::named("normal"), BlendMode::normal);
  CaptureStderr();
  // A name known only at run time may be wrong, so this path returns nothing and writes the name
  // to stderr.
  EXPECT_EQ(BlendMode::named("multiply"), std::nullopt);
  EXPECT_THAT(GetCapturedStderr(), HasSubstr("\"multiply\""));

  // The game's own update in the same frame, as the puzzle's frame loop calls it.
  fx.defineType("T", plain());
  // The service is now updated twice in a frame, and the burst must still yield one particle.
  rt.addFrameListener([this](const FrameEvent&) { fx.update(); });
  auto view = burst("E", "T", 100, 100, 0);
  host.frames(10);
  ASSERT_EQ(shown(*view).size(), 1u);
  EXPECT_NEAR(where(*shown(*view)[0]).y, 100, 1e-9);
}

TEST_F(ParticlesTest, OnlyAVisibleEmitterShowsAMarkerOfItsOwn) {
  EXPECT_EQ(fx.newEmitter("V", 100, 100, 0, true, false)->child(0)->name, "marker");
  // Without a marker the particle layer is the sole child.
  EXPECT_EQ(fx.newEmitter("H", 100, 100, 0, false, false)->numChildren(), 1u);
}

TEST_F(ParticlesTest, AMissingImageIsNamedAndItsParticlesDrawNothing) {
  CaptureStderr();
  fx.defineType("T", {.image = "notthere.png", .imageWidth = 32, .imageHeight = 32});
  burst("E", "T", 240, 160, 0, 3);
  host.frames(3);
  EXPECT_THAT(GetCapturedStderr(), HasSubstr("notthere.png"));
  // The particles live and are counted as usual; the black pixel at the centre, where they sit,
  // shows that nothing is drawn for them.
  EXPECT_EQ(fx.particleCount("E"), 3u);
  const PixelImage shot = host.screenshot();
  EXPECT_EQ(shot.at(shot.width() / 2, shot.height() / 2), (Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace quindle::platform

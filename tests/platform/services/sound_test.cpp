#include "platform/services/sound.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/host/host.h"
#include "test_assets.h"
#include "tone.h"

namespace quindle::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    assets.writeBytes("chime.wav", testing::toneWav(0.3));
    assets.writeBytes("pop.wav", testing::toneWav(0.2));
  }

  const std::vector<std::string>& log() { return host.runtime().log().lines(); }

  testing::TempAssets assets;
  HeadlessHost host{{.assetRoot = assets.root()}};
  Sound& sound = host.runtime().service<Sound>();
};

TEST_F(SoundTest, StopAllSilencesEveryChannelAndKeepsTheSoundsLoaded) {
  ASSERT_TRUE(sound.deviceOpen());
  SoundHandle chime = sound.load("chime.wav");
  SoundHandle pop = sound.load("pop.wav");
  // Looping for ever, so nothing ends on its own while the test looks.
  const int first = sound.play(chime, {.loops = -1});
  const int third = sound.play(pop, {.channel = 3, .loops = -1});
  EXPECT_GE(first, 1);
  EXPECT_EQ(third, 3);
  EXPECT_EQ(Mix_Playing(third - 1), 1);
  EXPECT_EQ(Mix_Playing(-1), 2);

  sound.stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);

  EXPECT_GE(sound.play(chime, {.loops = -1}), 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_THAT(log(), ElementsAre("play chime.wav", "play pop.wav", "stop-all", "play chime.wav"));
}

TEST_F(SoundTest, AFreedSoundIsNeverPlayedAgainThroughAnyCopyOfItsHandle) {
  SoundHandle chime = sound.load("chime.wav");
  SoundHandle kept = chime;  // as an emitter keeps its burst sound
  const int channel = sound.play(chime, {.loops = -1});
  ASSERT_GE(channel, 1);

  sound.free(chime);
  EXPECT_EQ(chime, nullptr);
  EXPECT_EQ(Mix_Playing(channel - 1), 0);  // cut where it played
  EXPECT_TRUE(kept->freed());
  EXPECT_EQ(sound.play(kept), 0);
  EXPECT_EQ(sound.play(chime), 0);
  sound.free(chime);  // freeing an empty handle does nothing
  EXPECT_THAT(log(), ElementsAre("play chime.wav"));
}

// The volume keys step by a tenth from wherever the volume stands, so a step may come out just
// past either end; the mixer is only ever given a volume within its range.
TEST_F(SoundTest, TheMasterVolumeIsKeptWithinZeroToOne) {
  ASSERT_TRUE(sound.deviceOpen());
  EXPECT_EQ(sound.masterVolume(), 1);
  struct Case {
    double set, kept;
    int mixer;
  };
  // Not a number leaves the volume as it was.
  const Case cases[] = {
      {0.5, 0.5, 64},  {1.05, 1, MIX_MAX_VOLUME}, {-0.05, 0, 0},     {0.25, 0.25, 32},
      {NAN, 0.25, 32}, {1e9, 1, MIX_MAX_VOLUME},  {-HUGE_VAL, 0, 0}, {0.1, 0.1, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    sound.setMasterVolume(c.set);
    EXPECT_DOUBLE_EQ(sound.masterVolume(), c.kept);
    EXPECT_EQ(Mix_MasterVolume(-1), c.mixer);
  }
}

TEST_F(SoundTest, AMissingFileIsNamedOnceAndPlaysSilently) {
  CaptureStderr();
  SoundHandle first = sound.load("nothere.wav");
  SoundHandle second = sound.load("nothere.wav");
  const std::string err = GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("nothere.wav"));
  EXPECT_EQ(err.find("nothere.wav"), err.rfind("nothere.wav")) << err;

  ASSERT_NE(first, nullptr);
  EXPECT_EQ(sound.play(first), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Nothing is heard anywhere, so nothing is logged as played either.
  EXPECT_THAT(log(), ElementsAre());
}

// A sound that would play longer than a minute decoded is refused by name before it is
// decoded: 100 kB of samples declared at 1 Hz would play for hours, and take gigabytes for the
// device. Its plays are not logged; a sound of the game beside it loads.
TEST_F(SoundTest, ASoundLongerThanAMinuteIsRefusedByName) {
  assets.writeBytes("slow.wav", testing::toneWav(50000, 1));
  CaptureStderr();
  SoundHandle slow = sound.load("slow.wav");
  const std::string err = GetCapturedStderr();
  EXPECT_THAT(err, HasSubstr("slow.wav: it would play 50000 s"));
  EXPECT_EQ(sound.play(slow), 0);
  EXPECT_THAT(log(), ElementsAre());
  EXPECT_GT(sound.play(sound.load("chime.wav")), 0);
}

// A missing or empty tree is said once, with the folder and how to build it, and the files
// that are then missing are not named one by one.
TEST(AssetFolder, AMissingOrEmptyFolderIsNamedOnce) {
  testing::TempAssets empty;
  for (const std::string& root : {empty.root() + "/nothere", empty.root()}) {
    SCOPED_TRACE(root);
    CaptureStderr();
    {
      HeadlessHost host{{.assetRoot = root}};
      auto& sound = host.runtime().service<Sound>();
      SoundHandle chime = sound.load("chime.wav");
      EXPECT_EQ(sound.play(chime), 0);
      host.runtime().newImage("backbutton.png", 40, 40);
      host.runtime().newImage("splashscreen.jpg", 40, 40);
    }
    const std::string err = GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("the asset folder " + root + " is"));
    EXPECT_THAT(err, HasSubstr("./run"));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST_F(SoundTest, HandlesOutliveTheServiceSafely) {
  SoundHandle chime;
  {
    HeadlessHost other{{.assetRoot = assets.root()}};
    Sound& own = other.runtime().service<Sound>();
    chime = own.load("chime.wav");
    own.play(chime);
  }
  EXPECT_TRUE(chime->freed());
  EXPECT_EQ(sound.play(chime), 0);
}

}  // namespace
}  // namespace quindle::platform

// The game in a window where the machine is against it: a sound driver named that cannot
// start, then the game closed by a signal as a desktop session or Ctrl-C in a terminal does.
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/game_process.h"
#include "virtual_screen.h"

namespace quindle::testing {
namespace {

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(WindowEnvironment, ASoundDriverThatCannotStartIsSaidOnceAndTheGamePlaysWithoutSound) {
  VirtualScreen screen(960, 640);
  if (!screen.display()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
  // No sound server runs beside the tests: each of these fails to start in its own way.
  const int signals[] = {SIGTERM, SIGINT};
  int run = 0;
  for (const std::string driver : {"pulseaudio", "pipewire", "dsp", "nosuchdriver"}) {
    const int stop = signals[run++ % 2];
    SCOPED_TRACE(driver + ", then " + strsignal(stop));
    auto game = GameProcess::windowed({"--window", "480x320"},
                                      {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=" + driver});
    ASSERT_TRUE(eventually([&] { return screen.window("Quindle").has_value(); })) << game.errors();
    // Closed as a desktop session closes it, or by Ctrl-C in its terminal.
    game.signal(stop);
    EXPECT_EQ(game.finish(), 0) << game.errors();
    const std::string said = game.errors();
    EXPECT_EQ(occurrences(said, "quindle: no sound: "), 1) << said;
    EXPECT_EQ(said.find("cannot start SDL"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace quindle::testing

#include "platform/host/window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/config.h"
#include "platform/host/host.h"
#include "platform/services/devswitches.h"
#include "platform/services/scenes.h"

namespace quindle::platform {
namespace {

// A window of SDL's dummy driver (as the unit tests run) beside a headless game.
class WindowControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, 480, 320, 0);
    ASSERT_TRUE(window_) << SDL_GetError();
    control_.emplace(window_, host_.runtime(), 480, 320);
  }
  void TearDown() override {
    control_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool button(Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    return control_->handle(e);
  }
  bool key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return control_->handle(e);
  }
  bool windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return control_->handle(e);
  }

  HeadlessHost host_;
  SDL_Window* window_ = nullptr;
  std::optional<WindowControl> control_;
};

// Buttons pressed together are one finger: the first down begins it, the last up ends it, and
// the game never sees the ones between.
TEST_F(WindowControlTest, ButtonsHeldTogetherAreOneFinger) {
  const struct {
    Uint32 type;
    Uint8 button;
    bool hidden;
  } steps[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, false},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, true},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, true},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, false},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, false},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, false},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(button(step.type, step.button), step.hidden)
        << (step.type == SDL_MOUSEBUTTONDOWN ? "down " : "up ") << int(step.button);
  }
}

// The keys that switch the screen are the window's: the game hears neither press nor release.
TEST_F(WindowControlTest, FullScreenKeysAreTheWindowsOwn) {
  const auto full = [&] { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; };
  EXPECT_TRUE(key(SDL_KEYDOWN, SDLK_F11));
  EXPECT_TRUE(key(SDL_KEYUP, SDLK_F11));
  EXPECT_TRUE(full());
  EXPECT_TRUE(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(full());
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  EXPECT_EQ(std::pair(w, h), std::pair(480, 320));
  // Enter alone, Escape and the rest are the game's.
  EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_RETURN));
  EXPECT_FALSE(key(SDL_KEYUP, SDLK_RETURN));
  EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_FALSE(full());
}

// Nobody sees a hidden or minimized window: frames go on, nothing is drawn or presented.
TEST_F(WindowControlTest, AHiddenWindowPresentsNothingWhileTheGameGoesOn) {
  Runtime& rt = host_.runtime();
  int ticks = 0;
  rt.addFrameListener([&](const FrameEvent&) { ++ticks; });
  // Something that changes every frame, so every shown frame is presented.
  auto image =
      rt.newImage(rt.renderer().textures().makeTexture(PixelImage(2, 2, {200, 10, 10, 255})),
                  {0, 0, 2, 2}, 50, 50);
  auto moveOn = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      image->setX(image->x() + 1);
      host_.frames(1);
    }
  };
  moveOn(3);
  const auto presented = rt.framesPresented();
  EXPECT_EQ(presented, 3u);

  // Minimizing is the window manager's, seen in the window tests.
  SDL_HideWindow(window_);
  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  EXPECT_FALSE(control_->shown());
  const int ticksBefore = ticks;
  moveOn(30);
  EXPECT_EQ(rt.framesPresented(), presented);
  EXPECT_EQ(ticks, ticksBefore + 30);

  SDL_ShowWindow(window_);
  windowEvent(SDL_WINDOWEVENT_SHOWN);
  EXPECT_TRUE(control_->shown());
  moveOn(1);
  EXPECT_EQ(rt.framesPresented(), presented + 1);
}

class EmptyScene : public SceneModule {
 public:
  std::shared_ptr<Group> create(Runtime& runtime) override { return runtime.newGroup(); }
};

// What a test watching the window waits for: the end of each change of scene, and while the
// window is hidden a line each second that it still is.
TEST_F(WindowControlTest, TheWindowLogSaysWhenASceneHasFadedInAndEachSecondWhileHidden) {
  Runtime& rt = host_.runtime();
  setDevSwitches(rt, {"windowlog"});
  control_.emplace(window_, rt, 480, 320);
  auto& scenes = rt.service<SceneManager>();
  scenes.registerModule("title", [] { return std::make_unique<EmptyScene>(); });
  ::testing::internal::CaptureStdout();
  scenes.gotoScene("title");
  host_.frames(1);
  const std::uint64_t begun = rt.frameCount();
  host_.frames(BuildConfig::framesPerSecond + 2);
  SDL_HideWindow(window_);
  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  host_.frames(2 * BuildConfig::framesPerSecond);
  const std::string said = ::testing::internal::GetCapturedStdout();
  const std::string faded =
      "window faded in scene title at frame " + std::to_string(begun + 30) + "\n";
  EXPECT_NE(said.find("scene title\n" + faded), std::string::npos) << said;
  // Nothing was presented while hidden: the count at the end is each line's.
  std::string hidden;
  for (int frame : {33, 60, 90}) {
    hidden += "window hidden at frame " + std::to_string(frame) + ", " +
              std::to_string(rt.framesPresented()) + " frames presented\n";
  }
  EXPECT_NE(said.find(hidden), std::string::npos) << said;
}

// The window's renderer is opened with SDL's textures at nearest, as its window texture is
// copied 1:1; the game's own textures go on filtering as they were set to, or as SDL's default.
TEST(WindowRenderer, OpensWithTexturesAtNearestAndLeavesTheGamesFilteringAsItWas) {
  static std::string during;
  auto open = [](SDL_Window*) -> SDL_Renderer* {
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    during = quality ? quality : "";
    return nullptr;
  };
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  EXPECT_EQ(openWindowRenderer(nullptr, open), nullptr);
  EXPECT_EQ(during, "nearest");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY), "linear");
  SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
  openWindowRenderer(nullptr, open);
  EXPECT_EQ(during, "nearest");
  EXPECT_EQ(SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY), nullptr);
}

}  // namespace
}  // namespace quindle::platform

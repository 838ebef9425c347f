/*
 * Starts the game: main picks the language, builds the splash, registers the scenes and lays out
 * the splash's timeline with timers, then returns. The timers fade the face in, blink the eyes,
 * have the title's pictures decoded and at last call finishSplash, which checks the rating prompt
 * and fades to the title scene. The session kept with the runtime carries the language to the
 * prompt and holds the switchscene flag set by the back key. On flavours other than Apple's,
 * onKeyEvent handles that key and leads through an alert to onExitAlert, which may quit.
 */
#include "startup/main.h"

#include <array>
#include <memory>

#include "platform/services/native.h"
#include "platform/services/particles.h"
#include "platform/services/random.h"
#include "platform/services/scenes.h"
#include "platform/services/sound.h"
#include "platform/services/store.h"
#include "platform/text/text.h"
#include "scenes/parents/credits2.h"
#include "scenes/puzzle/puzzlescene.h"
#include "scenes/title/title.h"
#include "shell/globals.h"
#include "startup/ratingprompt.h"

namespace quindle::startup {

using platform::Group;
using platform::Image;
using platform::Runtime;

namespace {

constexpr std::string_view kBlinkSound = "splashblink.wav";
constexpr double kFaceFadeInAtMs = 500;
constexpr double kFaceFadeInMs = 1500;
// How long before the splash ends the title's pictures begin decoding.
constexpr double kTitlePreloadLeadMs = 2000;
// Each one flips the eyes: shut, open, shut, open.
constexpr std::array<double, 4> kBlinkAtMs = {2700, 2800, 3100, 3250};

struct SplashPicture {
  std::string_view file;
  double width, height;
  double x, y;
};

// Bottom to top. The background is placed by its top-left corner, the face by centres.
constexpr SplashPicture kBackground = {"splashscreen.jpg", 693, 360, -106.5, -20};
constexpr SplashPicture kOpenEyes = {"splasheyes.png", 41, 14, 65, 69};
constexpr SplashPicture kClosedEyes = {"splasheyesclosed.png", 41, 14, 65, 70};
constexpr SplashPicture kMouth = {"splashmouth.png", 43, 20, 64, 91};

class Splash {
 public:
  Splash(Runtime& runtime, Launch launch) : runtime_(runtime), launch_(std::move(launch)) {
    group_ = runtime_.newGroup();
    group_->name = "splash";
    blink_ = runtime_.service<platform::Sound>().load(kBlinkSound);
    background_ = picture(kBackground);
    // With the anchor at the corner, x and y are the left and top edges, so the 693 wide picture
    // spans x -106.5 to 586.5.
    background_->setAnchor(0, 0);
    openEyes_ = picture(kOpenEyes);
    openEyes_->setAlpha(0);
    closedEyes_ = picture(kClosedEyes);
    closedEyes_->setVisible(false);
    mouth_ = picture(kMouth);
    mouth_->setAlpha(0);
  }

  // Starting at 500 ms and lasting 1500, the fade is over at 2000, before the first flip at 2700.
  void fadeInSplashFace() {
    runtime_.transition(mouth_, {.timeMs = kFaceFadeInMs, .alpha = 1});
    runtime_.transition(openEyes_, {.timeMs = kFaceFadeInMs, .alpha = 1});
  }

  // Visibility, not alpha: the open eyes keep what the fade-in gave them.
  void toggleSplashEyes() {
    if (eyesOpen_) {
      openEyes_->setVisible(false);
      closedEyes_->setVisible(true);
      eyesOpen_ = false;
      // Played at the shutting flips alone, so the four flips sound twice, at 2700 and 3100 ms.
      runtime_.service<platform::Sound>().play(blink_);
    } else {
      openEyes_->setVisible(true);
      closedEyes_->setVisible(false);
      eyesOpen_ = true;
    }
  }

  void finishSplash() {
    auto& scenes = runtime_.service<platform::SceneManager>();
    // The scenes' view joins the splash's group, so only the pictures are removed below and the
    // group has to stay.
    group_->insert(scenes.view());
    checkRatingPrompt(runtime_, launch_.flavour, launch_.device.isIOS,
                      launch_.device.platformVersion, shell::session(runtime_).language);
    auto& sound = runtime_.service<platform::Sound>();
    // Stopped first, so that the blink is not freed while it still sounds.
    sound.stopAll();
    sound.free(blink_);
    for (auto* picture : {&background_, &mouth_, &openEyes_, &closedEyes_}) {
      (*picture)->removeSelf();
      picture->reset();
    }
    scenes.gotoScene("title", platform::SceneEffect::crossfade);
  }

 private:
  std::shared_ptr<Image> picture(const SplashPicture& wanted) {
    auto image = runtime_.newImage(wanted.file, wanted.width, wanted.height, group_.get());
    image->setPosition(wanted.x, wanted.y);
    return image;
  }

  Runtime& runtime_;
  // A copy, since finishSplash reads it from a timer, after main has returned and its argument may
  // be gone.
  Launch launch_;
  std::shared_ptr<Group> group_;
  platform::SoundHandle blink_;
  std::shared_ptr<Image> background_, openEyes_, closedEyes_, mouth_;
  bool eyesOpen_ = true;
};

void writeDefaults(Runtime& runtime) {
  const std::shared_ptr<platform::Box> box = platform::openBox(runtime, shell::kSettingsBoxName);
  shell::writeSettingsDefaults(
      [&](std::string_view key, auto value) { box->store(key, value); },
      [&](std::string_view key, auto value) { box->storeIfAbsent(key, value); },
      [&] { box->save(); });
}

// Whole seconds, so two launches within one second deal alike, as they always have.
void seedRandomSource(Runtime& runtime) {
  platform::Random& random = platform::randomSource(runtime);
  random.seedFromClock();
  // Two numbers are drawn and dropped; taking out a draw would shift every later number for the
  // same seed.
  random.real();
  random.real();
}

}  // namespace

Device systemDevice() {
  Device device;
  device.platformName = platform::platformName();
  device.isIOS = platform::isIOS();
  // An empty version leaves the field as Device sets it up.
  if (std::string version = platform::platformVersion(); !version.empty()) {
    device.platformVersion = std::move(version);
  }
  device.locale = platform::deviceLocale();
  return device;
}

Launch systemLaunch() { return {shell::kStoreFlavour, systemDevice()}; }

platform::GameIdentity gameIdentity() {
  return {.name = std::string(shell::settings::kAppName),
          .version = std::string(shell::settings::kVersion),
          .packageIdentifier = std::string(shell::settings::kPackageIdentifier),
          .storePageOfProduct = std::string(shell::settings::kStorePageOfProduct),
          // Bright, distinct colours, so a child tells an alert's buttons apart.
          .alertButtonColours = {{{0.16, 0.6, 0.93}, {0.98, 0.58, 0.13}, {0.47, 0.74, 0.25}}}};
}

void main(Runtime& runtime, const Launch& launch) {
  runtime.setIdentity(gameIdentity());
  // The result is dropped: the call builds the string table now, not at the first text shown.
  shell::translations();
  shell::Session& chosen = shell::session(runtime);
  chosen.language = shell::chooseLanguage(
      launch.device.platformName, launch.device.locale.identifier, launch.device.locale.language);
  platform::textEngine(runtime).setLanguage(std::string(shell::code(chosen.language)));

  // After main returns, the timers' copies of this pointer keep the splash alive, so each callback
  // still finds it.
  auto splash = std::make_shared<Splash>(runtime, launch);
  runtime.after(kFaceFadeInAtMs, [splash] { splash->fadeInSplashFace(); });
  for (double at : kBlinkAtMs) runtime.after(at, [splash] { splash->toggleSplashEyes(); });

  auto& scenes = runtime.service<platform::SceneManager>();
  scenes::registerTitle(scenes, launch.flavour);
  scenes::puzzle::registerPuzzles(scenes);
  scenes::parents::registerCredits2(scenes, {launch.flavour, launch.googleplus});
  runtime.service<platform::Particles>();

  seedRandomSource(runtime);
  writeDefaults(runtime);

  if (launch.flavour != shell::StoreFlavour::kApple) {
    runtime.addKeyListener(
        [&runtime](const platform::KeyEvent& event) { return onKeyEvent(runtime, event); });
  }

  // Late enough that the decoded pixels are still held when the title takes them.
  runtime.after(kSplashMs - kTitlePreloadLeadMs,
                [&runtime] { scenes::preloadTitlePictures(runtime); });
  // Has to come after the last flip at 3250 ms: finishSplash resets the pictures, and
  // toggleSplashEyes would then call through empty pointers.
  runtime.after(kSplashMs, [splash] { splash->finishSplash(); });
}

bool onKeyEvent(Runtime& runtime, const platform::KeyEvent& event) {
  // Only the press of the back key counts; its release would otherwise ask or set the flag a
  // second time.
  if (event.name != "back" || event.phase != platform::KeyPhase::down) return false;
  if (runtime.service<platform::SceneManager>().isLoaded("title")) {
    // The order No, Yes is what makes button 2 the exit in onExitAlert.
    platform::native(runtime).showAlert(
        std::string(kExitTitle), std::string(kExitMessage),
        {std::string(kExitNo), std::string(kExitYes)},
        [&runtime](const platform::AlertOutcome& outcome) { onExitAlert(runtime, outcome); });
    return true;
  }
  shell::session(runtime).switchscene = true;
  // Every press clears the flag on its own time, so a second press does not lengthen it.
  runtime.after(kSwitchSceneMs, [&runtime] { shell::session(runtime).switchscene = false; });
  return true;
}

void onExitAlert(Runtime& runtime, const platform::AlertOutcome& outcome) {
  // Buttons count from 1, so 2 is Yes; any other outcome leaves the game running.
  if (outcome.action == platform::AlertOutcome::Action::clicked && outcome.button == 2) {
    platform::native(runtime).requestExit();
  }
}

}  // namespace quindle::startup

#include "platform/host/app.h"

#include <SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/draw/pixels.h"
#include "platform/host/host.h"
#include "platform/host/script.h"
#include "platform/host/signals.h"
#include "platform/host/window.h"
#include "platform/sdl.h"
#include "platform/services/ascii.h"
#include "platform/services/devswitches.h"
#include "platform/services/files.h"
#include "platform/services/random.h"

namespace quindle::platform {

namespace {

constexpr const char* usage =
    "usage: quindle [--window WxH] [--headless --script FILE|-] [--assets DIR] [--seed N]\n"
    "               [--dev NAME]...\n"
    "       quindle --version | --help\n"
    "  --window WxH     a window of that size instead of full screen (headless: the screen size)\n"
    "  --headless       no window; plays the script and prints what happens\n"
    "  --script FILE    the script to play; - reads it from standard input line by line\n"
    "  --assets DIR     the generated images and sounds (default: the installed game's own,\n"
    "                   " QUINDLE_ASSETS_FROM_BINDIR
    " from its folder, or the build's own for a\n"
    "                   game run from its build)\n"
    "  --seed N         every seeding of the random numbers from the clock takes N\n"
    "  --dev NAME       turns on a developer switch (any number of times)\n"
    "  --version        prints the version\n"
    "  --help           prints this\n"
    "keys:\n"
    "  Escape           Back: leaves a puzzle or the parents' page; on the title, asks to quit\n"
    "  F11, Alt+Enter   full screen or a window\n"
    "  mouse buttons    each of them is the finger\n"
    "data folder:\n"
    "  $XDG_DATA_HOME/Merrow Falkrey/Quindle (~/.local/share/Merrow Falkrey/Quindle without\n"
    "  XDG_DATA_HOME): the settings and the rating's state\n"
    "environment:\n"
    "  QUINDLE_ASSETS   the asset folder when --assets is not given\n"
    "  XDG_DATA_HOME    where the data folder lies\n"
    "  DISPLAY, WAYLAND_DISPLAY  the desktop the window opens on\n";

constexpr std::string_view kWindowIcon = "icon.png";

std::optional<std::uint32_t> parseSeed(const std::string& text) {
  std::uint32_t seed = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return seed;
}

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0;
  std::istringstream in(text);
  if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || !in.eof()) return std::nullopt;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
  return std::pair{w, h};
}

// Without its images and sounds the game would show a black screen: what keeps the folder from
// serving, said on stderr, so the game does not start.
std::optional<std::string> assetProblemSaid(const std::string& assets) {
  auto problem = assetRootProblem(assets);
  if (problem) std::fprintf(stderr, "%s\n", assetRootMessage(assets, *problem, "").c_str());
  return problem;
}

// What the arguments ask of the game, handed to its runtime before it starts.
void takeArguments(Runtime& runtime, const AppOptions& options) {
  randomSource(runtime).setClockSeed(options.seed);
  setDevSwitches(runtime, options.devSwitches);
}

int runHeadless(const AppOptions& options, const std::string& assets, const StartGame& start,
                const std::string& settingsBox) {
  const bool fromInput = options.script == "-";
  ScriptFile script;
  if (!fromInput) {
    std::error_code ignored;
    if (std::filesystem::is_directory(options.script, ignored)) {
      std::fprintf(stderr, "quindle: the script %s is a folder, not a file\n",
                   options.script.c_str());
      return 2;
    }
    std::FILE* file = std::fopen(options.script.c_str(), "rb");
    bool read = file != nullptr;
    if (file) {
      script = readScript(file);
      read = !std::ferror(file);
      std::fclose(file);
    }
    if (!read) {
      std::fprintf(stderr, "quindle: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
    // Refused and left out; the run goes on without them.
    for (const ScriptError& refused : script.refused) {
      std::fprintf(stderr, "quindle: %s line %d: %s\n", options.script.c_str(), refused.line,
                   refused.message.c_str());
    }
    if (auto* error = std::get_if<ScriptError>(&script.parsed)) {
      std::fprintf(stderr, "quindle: %s line %d: %s\n", options.script.c_str(), error->line,
                   error->message.c_str());
      return 2;
    }
  }
  if (assetProblemSaid(assets)) return 1;
  HostOptions hostOptions;
  if (options.window) std::tie(hostOptions.width, hostOptions.height) = *options.window;
  hostOptions.assetRoot = assets;
  hostOptions.echo = true;
  catchStopSignals();
  int code = 0;
  try {
    HeadlessHost host(hostOptions);
    takeArguments(host.runtime(), options);
    start(host.runtime());
    if (fromInput) {
      std::FILE* input = inputEndingAtStopSignal();
      code = runScriptStream(host, input ? input : stdin, "(standard input)", settingsBox);
      if (input) std::fclose(input);
    } else {
      code = runScript(host, std::get<std::vector<ScriptCommand>>(script.parsed), options.script,
                       settingsBox);
      if (!script.refused.empty()) code = std::max(code, 2);
    }
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "quindle: %s\n", e.what());
    return 1;
  }
  // A run stopped from outside did not play its script through: the status says so, as a
  // shell's does for a command ended by that signal.
  if (const int signal = stopSignal(); signal != 0) return 128 + signal;
  return code;
}

// The name the OpenGL driver behind the renderer gives itself (GL_RENDERER); empty when the
// renderer is not OpenGL's or the driver does not say.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      !std::string_view(info.name).starts_with("opengl")) {
    return {};
  }
  // The renderer has just made its context current.
  using GetString = const unsigned char*(SDLCALL*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// On Wayland SDL 2.26 has no framebuffer of the window's own: the software renderer's frames go
// to the window through an OpenGL texture, one quad a frame, which where there is no GPU Mesa's
// llvmpipe draws. Its threads cost more to wake for that quad than they save, so it draws on the
// game's own thread, unless the user asked for another renderer or set the threads himself.
// Set before the window is made: SDL's Wayland window starts the OpenGL driver, which reads it.
void prepareWaylandWindow() {
  const char* video = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!video || std::string_view(video) != "wayland" ||
      (asked && std::string_view(asked) != "software")) {
    return;
  }
  setenv("LP_NUM_THREADS", "0", 0);
}

// The name the OpenGL driver of SDL's first renderer gives itself, asked in a child process that
// opens a hidden window of its own: a driver once loaded stays in the process with its threads
// (Mesa's llvmpipe keeps one for every core), though the game then draws without it. Empty when
// that renderer is not OpenGL's, or the child does not answer within a few seconds.
std::string probedGlRendererName() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return {};
  }
  if (child == 0) {
    close(pipeEnds[0]);
    std::string name;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
      SDL_Renderer* renderer =
          window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
      if (renderer) name = glRendererName(renderer);
    }
    [[maybe_unused]] const auto written = write(pipeEnds[1], name.data(), name.size());
    // Nothing of the parent's is flushed or torn down twice.
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string name;
  constexpr int kWaitMs = 5000;
  pollfd answer{pipeEnds[0], POLLIN, 0};
  char buffer[256];
  while (name.size() < 1024 && poll(&answer, 1, kWaitMs) > 0) {
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    name.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return name;
}

// The window's renderer: the GPU's where a GPU draws, else SDL's software renderer straight
// into the window's own framebuffer. An OpenGL driver that rasterizes on the CPU costs several
// times what the software renderer does for the same picture, so it counts as no GPU, unless
// the user asked for a renderer by name. `probedGl` is what probedGlRendererName said.
SDL_Renderer* openRenderer(SDL_Window* window, const std::string& probedGl) {
  // Through a texture of another renderer every present would be a whole window's upload. Only
  // X11 is sure to give SDL a framebuffer of its own; elsewhere SDL decides. The user's own
  // setting stands.
  if (const char* video = SDL_GetCurrentVideoDriver(); video && std::string_view(video) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  const bool cpuGl = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && isSoftwareRasterizer(probedGl);
  SDL_Renderer* renderer =
      cpuGl ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // The CPU's OpenGL after all where SDL's own renderer cannot draw into the window.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  return renderer;
}

void setWindowIcon(SDL_Window* window, const std::string& assets) {
  const std::string file = assetPath(assets, kWindowIcon);
  std::optional<PixelImage> image = readImageFile(file, false);
  SDL_Surface* icon =
      image ? SDL_CreateRGBSurfaceWithFormatFrom(image->data(), image->width(), image->height(), 32,
                                                 image->width() * 4, SDL_PIXELFORMAT_RGBA32)
            : nullptr;
  if (icon) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  } else {
    std::fprintf(stderr, "quindle: the window has no icon: cannot read %s\n", file.c_str());
  }
}

int runWindowed(const AppOptions& options, const std::string& assets, const StartGame& start) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  nameWindowClass();
  if (!displayNamed()) return 1;
  // Before SDL starts here, while the game has no threads the child could inherit half-way.
  const std::string probedGl = SDL_GetHint(SDL_HINT_RENDER_DRIVER) ? "" : probedGlRendererName();
  // Without the audio, which the sound opens itself: a sound driver that cannot start leaves
  // a game without sound, not no game.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "quindle: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  if (!hasDisplay()) {
    SDL_Quit();
    return 1;
  }
  if (const auto problem = assetProblemSaid(assets)) {
    // Where the window would have opened, too. The box does not wrap its lines.
    std::string advice = assetRootAdvice(thisInstallation(), ",\n");
    advice[0] = asciiUpper(advice[0]);
    showStartFailure("The asset folder\n" + assets + "\n" + *problem +
                     ", so there are no images and sounds.\n\n" + advice + ".");
    SDL_Quit();
    return 1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int w = BuildConfig::contentWidth * 2, h = BuildConfig::contentHeight * 2;
  if (options.window) {
    std::tie(w, h) = *options.window;
  } else {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Without a window manager nobody enlarges the window, so it starts as large as the display.
    if (SDL_Rect bounds; SDL_GetDisplayBounds(0, &bounds) == 0) {
      x = bounds.x;
      y = bounds.y;
      w = bounds.w;
      h = bounds.h;
    }
  }
  prepareWaylandWindow();
  // Titled by the game once it has said who it is.
  SDL_Window* window = SDL_CreateWindow("", x, y, w, h, flags);
  SDL_Renderer* sdl =
      window ? openWindowRenderer(window, [&](SDL_Window* w) { return openRenderer(w, probedGl); })
             : nullptr;
  if (!sdl) {
    std::fprintf(stderr, "quindle: cannot open a window: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  limitWindowSize(window);
  setWindowIcon(window, assets);
  {
    auto renderer = std::make_unique<Renderer>(native(sdl), assets);
    Runtime runtime(std::make_unique<WallClock>(), std::move(renderer), false);
    takeArguments(runtime, options);
    start(runtime);
    SDL_SetWindowTitle(window, runtime.identity().name.c_str());
    WindowControl control(window, runtime, options.window ? w : BuildConfig::contentWidth * 2,
                          options.window ? h : BuildConfig::contentHeight * 2);
    FramePacer pacer(runtime.nowMs(), BuildConfig::frameMs);
    while (!runtime.quitRequested()) {
      // The desktop's queue is read once a frame: each SDL_PollEvent would read it again.
      SDL_PumpEvents();
      SDL_Event event;
      while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (event.type == SDL_QUIT) runtime.requestQuit();
        if (!control.handle(event)) postSdlEvent(runtime, event);
      }
      runtime.runFrame();
      if (const double ms = pacer.sleepAfterFrame(runtime.nowMs()); ms >= 1) {
        SDL_Delay(static_cast<Uint32>(ms));
      }
    }
  }
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return 0;
}

}  // namespace

bool isSoftwareRasterizer(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(), asciiLower);
  // Mesa's CPU drivers: llvmpipe, softpipe, and swrast, which names itself "Software Rasterizer".
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (name.find(cpu) != std::string::npos) return true;
  }
  return false;
}

std::variant<AppOptions, std::string> parseArguments(const std::vector<std::string>& args) {
  AppOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--headless") {
      options.headless = true;
    } else if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--window") {
      const std::string* v = value();
      auto size = v ? parseSize(*v) : std::nullopt;
      if (!size) return std::string("--window needs a size such as 960x640");
      options.window = size;
    } else if (a == "--script") {
      const std::string* v = value();
      if (!v) return std::string("--script needs a file");
      options.script = *v;
    } else if (a == "--seed") {
      const std::string* v = value();
      auto seed = v ? parseSeed(*v) : std::nullopt;
      if (!seed) return std::string("--seed needs a whole number from 0 to 4294967295");
      options.seed = seed;
    } else if (a == "--dev") {
      const std::string* v = value();
      if (!v || v->empty()) return std::string("--dev needs the name of a switch");
      options.devSwitches.push_back(*v);
    } else if (a == "--assets") {
      const std::string* v = value();
      if (!v) return std::string("--assets needs a folder");
      options.assets = *v;
    } else {
      return "unknown argument '" + excerptForLog(a) + "'";
    }
  }
  if (!options.script.empty() && !options.headless) return std::string("--script needs --headless");
  if (options.headless && options.script.empty())
    return std::string("--headless needs --script FILE");
  return options;
}

int runApp(int argc, char** argv, const StartGame& start, const std::string& settingsBox) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto parsed = parseArguments(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "quindle: %s\n%s", error->c_str(), usage);
    return 2;
  }
  const auto& options = std::get<AppOptions>(parsed);
  if (options.help) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("quindle %s\n", QUINDLE_VERSION);
    return 0;
  }
  ignoreFileSizeLimitSignal();
  const std::string assets = options.assets ? *options.assets : assetRootFromEnvironment();
  return options.headless ? runHeadless(options, assets, start, settingsBox)
                          : runWindowed(options, assets, start);
}

}  // namespace quindle::platform

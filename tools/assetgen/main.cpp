/*
 * Reads the command line, then does up to three jobs in a fixed order: the contact sheet, the
 * desktop icons, and the full set of files. Options are checked as a whole before any work starts,
 * and the image registry is filled before the first job. The exit code is 0 for success or help, 1
 * when a job fails and 2 for a wrong command line.
 */
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "generator.h"
#include "registry.h"

namespace {

constexpr const char* kUsage =
    "usage: assetgen --out DIR [--jobs N]\n"
    "       assetgen --contact-sheet FILE.png|FILE.jpg [--only TEXT]\n"
    "       assetgen --icons DIR --icon-name NAME\n"
    "\n"
    "  --out DIR            draws every image and sound of the game into DIR, with manifest.txt\n"
    "  --jobs N             how many threads draw (default: one per core)\n"
    "  --contact-sheet FILE one picture of the images with their names, for review; its folder\n"
    "                       must exist, and a .jpg name writes a JPEG\n"
    "  --only TEXT          only the images whose name under the asset root holds TEXT, in any\n"
    "                       case: \"9p1\" for the first mask of the 9-piece cut (\"24p\" for all\n"
    "                       of that cut), \"outline\", \"puzzle3\", \"brimselsprites/\" for the\n"
    "                       characters, eggs by colour (\"pink\", \"turq\"), \"button\"\n"
    "  --icons DIR          the window's icon for the desktop: DIR/hicolor/SIZE/apps/NAME.png\n"
    "                       at 48, 64, 128, 256 and 512 pixels, and a scalable NAME.svg\n"
    "  --icon-name NAME     the icons' file name, the desktop's name for the game\n"
    "  --help               this text\n";

// Returns the exit code as well as printing, so that main can report a problem and leave in one
// statement.
int usage(const std::string& problem) {
  std::fprintf(stderr, "assetgen: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, sheet, filter, icons, iconName;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // This list guards the chain below, whose last branch takes whatever remains as --jobs. A new
    // option needs its name here and its own branch there, or its value would set the thread
    // count.
    if (arg != "--out" && arg != "--contact-sheet" && arg != "--only" && arg != "--jobs" &&
        arg != "--icons" && arg != "--icon-name") {
      return usage("unknown argument '" + arg + "'");
    }
    if (i + 1 >= argc) return usage(arg + " needs a value");
    // Steps past the value so the loop does not read it as an option. When an option is repeated,
    // the last value wins.
    const std::string value = argv[++i];
    if (arg == "--out") {
      out = value;
    } else if (arg == "--contact-sheet") {
      sheet = value;
    } else if (arg == "--only") {
      filter = value;
    } else if (arg == "--icons") {
      icons = value;
    } else if (arg == "--icon-name") {
      iconName = value;
    } else {
      // Text without a leading number reads as 0, and both 0 and negative counts become 1.
      jobs = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
    }
  }
  // --only and --jobs merely adjust a job, so they are not enough alone.
  if (out.empty() && sheet.empty() && icons.empty()) {
    return usage("nothing to do: give --out, --contact-sheet or --icons");
  }
  // True when just one of the two is given; both or neither pass.
  if (icons.empty() != iconName.empty()) return usage("--icons and --icon-name go together");

  // Fontconfig loads its configuration once here rather than racing in the workers.
  FcInit();
  assetgen::registerAll();
  // A failure here ends the run before --out is begun.
  try {
    if (!sheet.empty()) {
      assetgen::writeContactSheet(sheet, filter);
      std::printf("assetgen: contact sheet %s\n", sheet.c_str());
    }
    if (!icons.empty()) {
      assetgen::writeDesktopIcons(icons, iconName);
      std::printf("assetgen: desktop icons in %s\n", icons.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  if (!out.empty()) {
    // A steady clock keeps the time right even if the system clock is changed meanwhile.
    auto start = std::chrono::steady_clock::now();
    auto result = assetgen::generate(out, jobs);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Generation hands back its errors as a list, so all of them are printed before the run fails;
    // the summary appears only when there are none.
    for (const auto& e : result.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!result.errors.empty()) return 1;
    std::printf("assetgen: %d files in %s in %.2f s on %u threads\n", result.files, out.c_str(),
                seconds, jobs);
  }
  return 0;
}

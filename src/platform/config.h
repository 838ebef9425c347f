#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quindle::platform {

// The build configuration: applied by the engine before any game code runs.
struct BuildConfig {
  // Given in portrait terms; the game lays out in landscape.
  static constexpr int contentPortraitWidth = 320;
  static constexpr int contentPortraitHeight = 480;
  static constexpr int contentWidth = contentPortraitHeight;
  static constexpr int contentHeight = contentPortraitWidth;
  static constexpr int framesPerSecond = 30;
  static constexpr double frameMs = 1000.0 / framesPerSecond;
  static constexpr double doubleResolutionFrom = 1.5;
  static constexpr double quadrupleResolutionFrom = 3.0;
  // The full-screen pictures, centred on the content area to fill the letterbox's margins:
  // nothing is drawn beyond them, whatever the window's shape.
  static constexpr double pictureWidth = 693;
  static constexpr double pictureHeight = 360;
};

// Whether a point in content units lies on the content area, edges included.
constexpr bool inContentArea(double x, double y) {
  return x >= 0 && y >= 0 && x <= BuildConfig::contentWidth && y <= BuildConfig::contentHeight;
}

// Where the content area lands on a screen of the given pixels.
struct Letterbox {
  double scale = 1;  // device pixels per content unit
  double offsetX = 0;
  double offsetY = 0;
  double width = 0;  // content area in pixels
  double height = 0;
};

Letterbox letterboxFor(int pixelWidth, int pixelHeight);

// Device pixels per content unit after letterbox scaling.
double scaleFactorFor(int pixelWidth, int pixelHeight);

// "", "@2x" or "@4x".
std::string_view resolutionSuffix(double scaleFactor);

// "dir/name@2x.png" from "dir/name.png" and "@2x".
std::string withSuffix(std::string_view file, std::string_view suffix);

struct ImageCandidate {
  std::string file;
  double pixelsPerUnit;  // 1, 2 or 4
};

// The files to try for an image loaded by name, best first: the chosen twin, then each lower one.
std::vector<ImageCandidate> imageCandidates(std::string_view file, double scaleFactor);

// The asset tree the environment's QUINDLE_ASSETS names, else the default for this executable.
std::string assetRootFromEnvironment();

// Where a program is run from: its build tree, which keeps a marker naming the build's asset
// tree beside the programs it builds, or an installation.
enum class Installation { buildTree, installed };

// The build's asset tree for a program of the build tree, as the marker beside it names it
// (relative to the marker's folder); none for any other program.
std::optional<std::filesystem::path> buildTreeAssets(const std::filesystem::path& executable);

// The build's own tree for a program of the build tree; otherwise `fromBinDir` (DATADIR/quindle
// as the installation lays it out, relative to BINDIR, or absolute) from the executable's folder,
// wherever the prefix was moved.
std::string defaultAssetRoot(const std::filesystem::path& executable,
                             const std::filesystem::path& fromBinDir);

// This process's own program, by the marker beside it.
Installation thisInstallation();

// What keeps the asset tree at the root from serving the game ("is missing", "is empty",
// "cannot be read: permission denied", ...); none when it holds files.
std::optional<std::string> assetRootProblem(std::string_view root);

// What a player can do about it: reinstall the game, or (only in the build tree) build the
// assets; or name another folder, after `beforeOr`.
std::string assetRootAdvice(Installation where, std::string_view beforeOr);

// The line that says so, naming the folder, the file looked for and what to do.
std::string assetRootMessage(std::string_view root, std::string_view problem, std::string_view file,
                             Installation where = thisInstallation());

// A file of the asset tree by its name under the root; an empty root leaves the name as it is.
std::string assetPath(std::string_view root, std::string_view file);

}  // namespace quindle::platform

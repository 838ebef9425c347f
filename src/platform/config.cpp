/*
 * Turns a screen's pixel size into a content scale, an image suffix and a list of files to try,
 * and finds the folder that holds the assets. The root comes from QUINDLE_ASSETS, else from a
 * marker beside the executable, else from a path relative to the executable. assetRootProblem
 * tests such a folder, and assetRootMessage words the outcome for the player. Nothing is
 * remembered between calls.
 */
#include "platform/config.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/services/ascii.h"

namespace quindle::platform {

// The smaller of the two scales wins and the spare pixels are split evenly: 1000 x 640 gives scale
// 2, a 960 x 640 area and offsetX 20.
Letterbox letterboxFor(int pixelWidth, int pixelHeight) {
  Letterbox box;
  box.scale = scaleFactorFor(pixelWidth, pixelHeight);
  box.width = BuildConfig::contentWidth * box.scale;
  box.height = BuildConfig::contentHeight * box.scale;
  box.offsetX = (pixelWidth - box.width) / 2;
  box.offsetY = (pixelHeight - box.height) / 2;
  return box;
}

double scaleFactorFor(int pixelWidth, int pixelHeight) {
  return std::min(static_cast<double>(pixelWidth) / BuildConfig::contentWidth,
                  static_cast<double>(pixelHeight) / BuildConfig::contentHeight);
}

std::string_view resolutionSuffix(double scaleFactor) {
  // Tested from the highest down, with inclusive thresholds: 3.0 gives "@4x", 2.99 and 1.5 give
  // "@2x", 1.49 gives none.
  if (scaleFactor >= BuildConfig::quadrupleResolutionFrom) return "@4x";
  if (scaleFactor >= BuildConfig::doubleResolutionFrom) return "@2x";
  return "";
}

std::string withSuffix(std::string_view file, std::string_view suffix) {
  const auto slash = file.find_last_of('/');
  const auto dot = file.find_last_of('.');
  // A dot in a folder's name is no extension: "maps.v2/icon" becomes "maps.v2/icon@2x".
  const bool hasExtension =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  const auto cut = hasExtension ? dot : file.size();
  std::string out(file.substr(0, cut));
  out += suffix;
  out += file.substr(cut);
  return out;
}

std::vector<ImageCandidate> imageCandidates(std::string_view file, double scaleFactor) {
  static constexpr struct {
    std::string_view suffix;
    double pixelsPerUnit;
  } twins[] = {{"@4x", 4}, {"@2x", 2}, {"", 1}};
  const auto chosen = resolutionSuffix(scaleFactor);
  std::vector<ImageCandidate> out;
  bool reached = false;
  for (const auto& twin : twins) {
    reached = reached || twin.suffix == chosen;
    if (reached) out.push_back({withSuffix(file, twin.suffix), twin.pixelsPerUnit});
  }
  return out;
}

namespace {

std::optional<std::filesystem::path> thisExecutable() {
  std::error_code ec;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return executable;
}

}  // namespace

std::string assetRootFromEnvironment() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("QUINDLE_ASSETS"); dir && *dir) return dir;
  // Without its own path the program cannot tell where it is; the folder as the installation
  // names it is said missing, rather than any other taken.
  const auto executable = thisExecutable();
  if (!executable) return QUINDLE_ASSETS_FROM_BINDIR;
  return defaultAssetRoot(*executable, QUINDLE_ASSETS_FROM_BINDIR);
}

std::optional<std::filesystem::path> buildTreeAssets(const std::filesystem::path& executable) {
  const auto folder = executable.parent_path();
  std::ifstream marker(folder / QUINDLE_BUILD_TREE_MARKER);
  std::string assets;
  // A marker that cannot be opened fails in getline, just as an empty file does. Only its first
  // line is read.
  if (!std::getline(marker, assets) || assets.empty()) return std::nullopt;
  // Tidied as text, without following links: folder /b/bin and line "../assets" give /b/assets.
  return (folder / assets).lexically_normal();
}

std::string defaultAssetRoot(const std::filesystem::path& executable,
                             const std::filesystem::path& fromBinDir) {
  if (auto built = buildTreeAssets(executable)) return built->string();
  // An absolute fromBinDir replaces the folder.
  return (executable.parent_path() / fromBinDir).lexically_normal().string();
}

Installation thisInstallation() {
  const auto executable = thisExecutable();
  // A program that cannot find its own path counts as installed.
  return executable && buildTreeAssets(*executable) ? Installation::buildTree
                                                    : Installation::installed;
}

std::optional<std::string> assetRootProblem(std::string_view root) {
  const std::filesystem::path folder(root);
  // What the system says, as a sentence goes on: "permission denied".
  auto unreadable = [](const std::error_code& ec) {
    std::string reason = ec.message();
    if (!reason.empty()) reason[0] = static_cast<char>(asciiLower(reason[0]));
    return "cannot be read: " + reason;
  };
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  // Tested before ec, because a missing path may set the error code as well.
  if (status.type() == std::filesystem::file_type::not_found) return "is missing";
  if (ec) return unreadable(ec);
  if (!std::filesystem::is_directory(status)) return "is not a folder";
  // A folder's status can be readable when its contents are not, so opening it is tested
  // separately. A default-made iterator marks the end, so equality means no entries.
  const std::filesystem::directory_iterator first(folder, ec);
  if (ec) return unreadable(ec);
  if (first == std::filesystem::directory_iterator()) return "is empty";
  return std::nullopt;
}

std::string assetRootAdvice(Installation where, std::string_view beforeOr) {
  if (where == Installation::buildTree) {
    return "build them with ./run (or cmake --build --preset default)" + std::string(beforeOr) +
           "or name a built tree with --assets DIR or QUINDLE_ASSETS";
  }
  // With ", " as beforeOr this reads "reinstall the game, or name another asset folder ...".
  return "reinstall the game" + std::string(beforeOr) +
         "or name another asset folder with --assets DIR or QUINDLE_ASSETS";
}

std::string assetRootMessage(std::string_view root, std::string_view problem, std::string_view file,
                             Installation where) {
  const std::string lookingFor = file.empty() ? "" : " (looking for " + std::string(file) + ")";
  return "quindle: the asset folder " + std::string(root) + " " + std::string(problem) +
         lookingFor + ", so there are no images and sounds: " + assetRootAdvice(where, ", ");
}

std::string assetPath(std::string_view root, std::string_view file) {
  std::string path(root);
  // A slash after an empty root would turn a relative name into an absolute path.
  if (!path.empty()) path += '/';
  path += file;
  return path;
}

}  // namespace quindle::platform

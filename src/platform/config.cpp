#include "platform/config.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace quindle::platform {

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
  if (scaleFactor >= BuildConfig::quadrupleResolutionFrom) return "@4x";
  if (scaleFactor >= BuildConfig::doubleResolutionFrom) return "@2x";
  return "";
}

std::string withSuffix(std::string_view file, std::string_view suffix) {
  const auto slash = file.find_last_of('/');
  const auto dot = file.find_last_of('.');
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

std::string assetRootFromEnvironment() {
  if (const char* dir = std::getenv("QUINDLE_ASSETS"); dir && *dir) return dir;
  std::error_code ec;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return QUINDLE_INSTALL_PREFIX "/share/quindle";
  return defaultAssetRoot(executable, QUINDLE_BUILD_DIR, QUINDLE_ASSET_DIR);
}

std::string defaultAssetRoot(const std::filesystem::path& executable,
                             const std::filesystem::path& buildTree,
                             const std::filesystem::path& builtAssets) {
  const auto exe = executable.lexically_normal();
  const auto tree = buildTree.lexically_normal();
  // Whole components compared, so build/default2 does not pass for build/default.
  auto [treeEnd, exeAt] = std::mismatch(tree.begin(), tree.end(), exe.begin(), exe.end());
  const bool inTree = !tree.empty() && (treeEnd == tree.end() || treeEnd->empty());
  if (inTree && exeAt != exe.end()) return builtAssets.string();
  // bin/quindle of a prefix: its assets under share/, wherever the prefix was moved.
  return (exe.parent_path().parent_path() / "share" / "quindle").string();
}

std::optional<std::string> assetRootProblem(std::string_view root) {
  std::error_code ec;
  const std::filesystem::path folder(root);
  if (!std::filesystem::is_directory(folder, ec)) return "is missing";
  if (std::filesystem::directory_iterator(folder, ec) == std::filesystem::directory_iterator()) {
    return "is empty";
  }
  return std::nullopt;
}

std::string assetRootMessage(std::string_view root, std::string_view problem,
                             std::string_view file) {
  const std::string lookingFor = file.empty() ? "" : " (looking for " + std::string(file) + ")";
  return "quindle: the asset folder " + std::string(root) + " " + std::string(problem) +
         lookingFor +
         ", so there are no images and sounds: build them with ./run (or cmake --build --preset "
         "default), or name a built tree with --assets DIR or QUINDLE_ASSETS";
}

std::string assetPath(std::string_view root, std::string_view file) {
  std::string path(root);
  if (!path.empty()) path += '/';
  path += file;
  return path;
}

}  // namespace quindle::platform

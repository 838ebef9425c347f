#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace quindle::platform {

// A fresh folder of its own for one test, removed with everything in it afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(
      const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    // The game uses only folders nobody else may write into: what a test makes for it is made
    // as under the usual umask, whatever the developer's is (002 where each user has a group).
    umask(022);
    std::string pattern = (parent / "quindle-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void writeRaw(const std::filesystem::path& file, std::string_view content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string readRaw(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills `into` as a copy of the asset folder `from`: each file a link to its own, but those for
// which `changed`, given the name and the file, gives other content, written there instead.
using ChangedAsset = std::function<std::optional<std::string>(const std::string& name,
                                                              const std::filesystem::path& file)>;
inline void copyAssets(const std::filesystem::path& from, const std::filesystem::path& into,
                       const ChangedAsset& changed) {
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (auto content = changed(name, entry.path())) {
      writeRaw(into / name, *content);
    } else {
      std::filesystem::create_symlink(entry.path(), into / name);
    }
  }
}

// The temporary files beside `file` named as a save names its own, "FILE.*.tmp".
inline int temporariesBeside(const std::filesystem::path& file) {
  const std::string head = file.filename().string() + ".";
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(head) && name.ends_with(".tmp")) ++count;
  }
  return count;
}

}  // namespace quindle::platform

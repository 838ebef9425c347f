/*
 * Keeps named documents in a folder under the per-user data folder and reads and writes files
 * whole. A document name goes through one check that turns it into a path or a refusal before the
 * disk is touched. Both ways of writing fill and flush a ".tmp" neighbour first, then give it the
 * final name, so a failed write leaves the earlier file as it was. Failures come back as a status
 * with a message rather than as exceptions from the filesystem calls, which are given an
 * error_code.
 */
#include "platform/files.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quindle::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOrganisation = "Merrow Falkrey";
constexpr const char* kApp = "Quindle";
constexpr const char* kDocumentsFolder = "documents";

// A function-local static, so it exists by the first call whatever the order of static
// initialisation; the setter assigns through the returned reference.
std::optional<fs::path>& dataFolderOverride() {
  static std::optional<fs::path> folder;
  return folder;
}

std::string describe(const char* action, const fs::path& file, int error) {
  return std::string("cannot ") + action + " " + quotedForLog(file.string()) + ": " +
         std::strerror(error);
}

std::string describe(const char* action, const fs::path& file, const std::error_code& error) {
  return std::string("cannot ") + action + " " + quotedForLog(file.string()) + ": " +
         error.message();
}

// Appends to the whole name instead of replacing the extension: "notes.txt" gives "notes.txt.tmp".
// Staying in the same folder keeps the later rename or hard link within one filesystem.
fs::path temporaryBeside(const fs::path& file) {
  fs::path tmp = file;
  tmp += ".tmp";
  return tmp;
}

// Reaches only what has left the stdio buffer, so fflush has to come first.
bool syncToDisk(std::FILE* f) {
#if defined(_WIN32)
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

// Without this a power cut after the rename may still lose the new directory entry.
void syncFolder(const fs::path& folder) {
#if !defined(_WIN32)
  // An empty folder is the parent of a bare file name, meaning the current one. Failures are
  // ignored because the file already has its final name by now.
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
#else
  (void)folder;
#endif
}

// Writes and flushes content into a file of its own that nobody else reads yet.
WriteResult writeTemporary(const fs::path& tmp, std::string_view content) {
  std::error_code ec;
  if (tmp.has_parent_path()) {
    fs::create_directories(tmp.parent_path(), ec);
    if (ec) return {FileStatus::failed, describe("create the folder of", tmp, ec)};
  }
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) return {FileStatus::failed, describe("write", tmp, errno)};
  int error = 0;
  // Keeps the first error and lets the later steps run regardless, so the file is closed on every
  // path. EIO stands in when a step fails without setting errno, as error 0 would read as success.
  auto step = [&error](bool done) {
    if (!done && error == 0) error = errno != 0 ? errno : EIO;
  };
  errno = 0;
  step(std::fwrite(content.data(), 1, content.size(), f) == content.size());
  step(std::fflush(f) == 0);
  step(syncToDisk(f));
  step(std::fclose(f) == 0);
  if (error != 0) {
    fs::remove(tmp, ec);
    return {FileStatus::failed, describe("write", tmp, error)};
  }
  return {FileStatus::ok, {}};
}

// The path is empty exactly when the status is not ok, so callers test the path alone.
struct DocumentPath {
  std::optional<fs::path> path;
  FileStatus status = FileStatus::ok;
  std::string error;
};

DocumentPath documentPath(std::string_view name) {
  if (!isPlainFileName(name)) {
    return {std::nullopt, FileStatus::refused, "refused document name " + quotedForLog(name)};
  }
  std::optional<fs::path> folder = documentsFolder();
  if (!folder) {
    return {std::nullopt, FileStatus::failed,
            "no documents folder: " + std::string(SDL_GetError())};
  }
  // The name holds no slash, backslash or colon by now; an absolute right-hand side would replace
  // the folder instead of extending it.
  return {*folder / fs::path(std::string(name)), FileStatus::ok, {}};
}

bool linksUnsupported(const std::error_code& ec) {
  return ec == std::errc::operation_not_supported || ec == std::errc::operation_not_permitted ||
         ec == std::errc::function_not_supported || ec == std::errc::cross_device_link;
}

}  // namespace

std::optional<fs::path> dataFolder() {
  if (dataFolderOverride()) return dataFolderOverride();
  char* path = SDL_GetPrefPath(kOrganisation, kApp);
  if (path == nullptr) return std::nullopt;
  fs::path folder(path);
  // SDL hands over ownership of the string, which the path has copied by this point.
  SDL_free(path);
  return folder;
}

void setDataFolderForTests(std::optional<fs::path> folder) {
  dataFolderOverride() = std::move(folder);
}

std::optional<fs::path> documentsFolder() {
  std::optional<fs::path> data = dataFolder();
  if (!data) return std::nullopt;
  return *data / kDocumentsFolder;
}

// Two dots are refused anywhere, so "a..b" fails as well as "..". The limit of 255 counts bytes,
// not characters.
bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Unsigned, so that bytes from 0x80 up do not turn negative and fall under the control character
  // test.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return name != "." && name.front() != ' ' && name.back() != ' ' && name.back() != '.';
}

ReadResult readFile(const fs::path& file, std::size_t maxBytes) {
  ReadResult result;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) {
    int error = errno;
    // A file where a folder of the path goes leaves no place for the file: it is not there.
    result.status = error == ENOENT || error == ENOTDIR ? FileStatus::missing : FileStatus::failed;
    result.error = describe("read", file, error);
    return result;
  }
  char buffer[4096];
  while (result.content.size() < maxBytes) {
    // With maxBytes 5000 the first round asks for 4096 bytes and the second for 904, so the
    // content never exceeds the limit.
    std::size_t want = std::min(sizeof buffer, maxBytes - result.content.size());
    std::size_t got = std::fread(buffer, 1, want, f);
    result.content.append(buffer, got);
    if (got < want) break;
  }
  if (!std::ferror(f) && result.content.size() == maxBytes) {
    // One byte more tells a file that just fits from a longer one: at a limit of 10, a 10-byte
    // file meets EOF here and an 11-byte file is marked truncated. This read can fail too, so the
    // error test follows it.
    result.truncated = std::fgetc(f) != EOF;
  }
  if (std::ferror(f)) {
    result.error = describe("read", file, errno);
    result.content.clear();
    result.truncated = false;
  } else {
    result.status = FileStatus::ok;
  }
  std::fclose(f);
  return result;
}

// The rename comes only after the content is flushed to disk, so the final name never refers to a
// half-written file.
WriteResult writeFileAtomically(const fs::path& file, std::string_view content) {
  fs::path tmp = temporaryBeside(file);
  WriteResult written = writeTemporary(tmp, content);
  if (!written.ok()) return written;
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return {FileStatus::failed, describe("replace", file, ec)};
  }
  syncFolder(file.parent_path());
  return {FileStatus::ok, {}};
}

ReadResult readDocument(std::string_view name, std::size_t maxBytes) {
  DocumentPath file = documentPath(name);
  if (!file.path) return {file.status, {}, false, file.error};
  return readFile(*file.path, maxBytes);
}

WriteResult writeDocument(std::string_view name, std::string_view content) {
  DocumentPath file = documentPath(name);
  if (!file.path) return {file.status, file.error};
  return writeFileAtomically(*file.path, content);
}

WriteResult createDocument(std::string_view name, std::string_view content) {
  DocumentPath file = documentPath(name);
  if (!file.path) return {file.status, file.error};
  const fs::path& target = *file.path;
  fs::path tmp = temporaryBeside(target);
  WriteResult written = writeTemporary(tmp, content);
  if (!written.ok()) return written;
  // A hard link never replaces an existing file, so creating cannot clobber one.
  std::error_code ec;
  fs::create_hard_link(tmp, target, ec);
  if (linksUnsupported(ec)) {
    ec.clear();
    if (fs::exists(target, ec)) ec = std::make_error_code(std::errc::file_exists);
    // Reached only where hard links do not work; rename would replace an existing target, hence
    // the check before it.
    if (!ec) fs::rename(tmp, target, ec);
  }
  // A separate error code, so that the clean-up does not overwrite the outcome in ec. After a link
  // this drops the second name and the target keeps the content; after a rename nothing is left to
  // remove.
  std::error_code ignored;
  fs::remove(tmp, ignored);
  if (ec == std::errc::file_exists) {
    return {FileStatus::exists, quotedForLog(target.string()) + " already exists"};
  }
  if (ec) return {FileStatus::failed, describe("create", target, ec)};
  syncFolder(target.parent_path());
  return {FileStatus::ok, {}};
}

// Keeps a logged text on one line of printable ASCII. The limit counts input bytes, so escapes can
// make the result longer than 300, and the dots of a shortened text stand outside the closing
// quote.
std::string quotedForLog(std::string_view text) {
  constexpr std::size_t kLongest = 300;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      // High half first: byte 0xe9 gives digits 14 and 9, written \xe9. A UTF-8 character beyond
      // ASCII becomes one escape per byte.
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  if (text.size() > kLongest) out += "...";
  return out;
}

}  // namespace quindle::platform

#include "platform/services/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace quindle::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOrganisation = "Merrow Falkrey";
constexpr const char* kApp = "Quindle";
constexpr const char* kDocumentsFolder = "documents";

std::string describe(const char* action, const fs::path& file, int error) {
  return std::string("cannot ") + action + " " + quotedForLog(file.string()) + ": " +
         std::strerror(error);
}

std::string describe(const char* action, const fs::path& file, const std::error_code& error) {
  return std::string("cannot ") + action + " " + quotedForLog(file.string()) + ": " +
         error.message();
}

// A temporary file beside `file`, created exclusively under a name of its own, so two games
// saving the same file at once never write into one file or rename each other's away.
struct Temporary {
  fs::path path;
  int fd = -1;
  int error = 0;
};

Temporary createTemporaryBeside(const fs::path& file) {
  static std::mt19937_64 names{std::random_device{}() ^ static_cast<std::uint64_t>(getpid()) << 32};
  Temporary tmp;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char unique[40];
    std::snprintf(unique, sizeof unique, ".%d-%016llx.tmp", static_cast<int>(getpid()),
                  static_cast<unsigned long long>(names()));
    tmp.path = file;
    tmp.path += unique;
    tmp.fd = open(tmp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (tmp.fd != -1) return tmp;
    tmp.error = errno;
    if (tmp.error != EEXIST) break;
  }
  return tmp;
}

// Makes every missing folder of the path for the user alone, as SDL's own preference folders
// are made, so a folder the game made is always one it trusts again (ownFolderProblem). False,
// with errno set, where one cannot be made.
bool makeFolders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

void logFiles(const std::string& message) { std::fprintf(stderr, "files: %s\n", message.c_str()); }

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Without this a power cut after the rename may still lose the new directory entry.
void syncFolder(const fs::path& folder) {
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// What a save killed before its rename left beside `file`. Only files older than any save
// could take go: a younger one may be another game's save under way.
void removeStaleTemporaries(const fs::path& file) {
  constexpr auto kStale = std::chrono::hours(1);
  const std::string head = file.filename().string() + ".";
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator entry(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
       !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(head) || !name.ends_with(".tmp")) continue;
    std::error_code ignored;
    const auto written = fs::last_write_time(entry->path(), ignored);
    if (!ignored && now - written > kStale && entry->is_regular_file(ignored)) {
      fs::remove(entry->path(), ignored);
    }
  }
}

// Writes and flushes content into a temporary file beside `file` that nobody else reads yet;
// on success `tmp` names it. A failed write leaves nothing behind.
WriteResult writeTemporary(const fs::path& file, std::string_view content, fs::path& tmp) {
  if (file.has_parent_path() && !makeFolders(file.parent_path())) {
    return {FileStatus::failed, describe("create the folder of", file, errno)};
  }
  Temporary made = createTemporaryBeside(file);
  if (made.fd == -1) return {FileStatus::failed, describe("write", file, made.error)};
  int error = 0;
  if (!writeAll(made.fd, content) || fsync(made.fd) != 0) error = errno;
  if (close(made.fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(made.path.c_str());
    return {FileStatus::failed, describe("write", file, error)};
  }
  tmp = std::move(made.path);
  return {FileStatus::ok, {}};
}

struct DocumentPath {
  std::optional<fs::path> path;
  FileStatus status = FileStatus::ok;
  std::string error;
};

DocumentPath documentPath(const DataFolder& data, std::string_view name) {
  if (!isPlainFileName(name)) {
    return {std::nullopt, FileStatus::refused, "refused document name " + quotedForLog(name)};
  }
  std::optional<fs::path> folder = data.documents();
  if (!folder) return {std::nullopt, FileStatus::unavailable, "no documents folder"};
  return {*folder / fs::path(std::string(name)), FileStatus::ok, {}};
}

bool linksUnsupported(const std::error_code& ec) {
  return ec == std::errc::operation_not_supported || ec == std::errc::operation_not_permitted ||
         ec == std::errc::function_not_supported || ec == std::errc::cross_device_link;
}

}  // namespace

std::optional<fs::path> dataFolder() {
  // By the base-directory rules an empty or relative XDG_DATA_HOME counts as unset: taken as
  // given it would put the data at the file system's root or under whatever folder we run in.
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    base = fs::path(home) / ".local" / "share";
  } else {
    SDL_SetError("neither XDG_DATA_HOME nor HOME names an absolute folder");
    return std::nullopt;
  }
  const fs::path folder = base / kOrganisation / kApp;
  if (!makeFolders(folder)) {
    SDL_SetError("cannot make %s: %s", quotedForLog(folder.string()).c_str(), std::strerror(errno));
    return std::nullopt;
  }
  // Both folders of the game's own: whoever may change the outer one may swap the inner one.
  for (const fs::path& own : {base / kOrganisation, folder}) {
    if (const auto problem = ownFolderProblem(own)) {
      SDL_SetError("%s is not used: %s", quotedForLog(own.string()).c_str(), problem->c_str());
      return std::nullopt;
    }
  }
  return folder / "";
}

std::optional<std::string> ownFolderProblem(const fs::path& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return std::nullopt;
  if (info.st_uid != geteuid()) return "it belongs to another user";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "others than its owner may write into it";
  return std::nullopt;
}

std::optional<fs::path> DataFolder::path() const {
  std::optional<fs::path> folder = given_;
  if (!given_) {
    folder = dataFolder();
  } else if (const auto problem = ownFolderProblem(*given_)) {
    SDL_SetError("%s is not used: %s", quotedForLog(given_->string()).c_str(), problem->c_str());
    folder.reset();
  }
  if (!folder && !std::exchange(folderSaid_, true)) {
    logFiles("no user data folder (" + std::string(SDL_GetError()) +
             "); what the game keeps stays in memory and is not saved in this run");
  }
  return folder;
}

std::optional<fs::path> DataFolder::documents() const {
  std::optional<fs::path> data = path();
  if (!data) return std::nullopt;
  fs::path documents = *data / kDocumentsFolder;
  if (const auto problem = ownFolderProblem(documents)) {
    if (!std::exchange(documentsSaid_, true)) {
      logFiles("the documents folder " + quotedForLog(documents.string()) +
               " is not used: " + *problem + "; nothing is saved in it in this run");
    }
    return std::nullopt;
  }
  return documents;
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return name != "." && name.front() != ' ' && name.back() != ' ' && name.back() != '.';
}

OpenedFile openRegularFile(const fs::path& file) {
  OpenedFile opened;
  // Without O_NONBLOCK the open of a FIFO waits for a writer that never comes.
  int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd == -1) {
    opened.error = errno;
    return opened;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    opened.error = S_ISDIR(info.st_mode) ? EISDIR : 0;
    close(fd);
    return opened;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  opened.fd = fd;
  return opened;
}

std::string unreadableReason(const OpenedFile& opened) {
  return opened.error != 0 ? std::strerror(opened.error) : "not a regular file";
}

ReadResult readFile(const fs::path& file, std::size_t maxBytes) {
  return readFile(openRegularFile(file), file, maxBytes);
}

ReadResult readFile(const OpenedFile& opened, const fs::path& file, std::size_t maxBytes) {
  ReadResult result;
  if (!opened.ok()) {
    // A file where a folder of the path goes leaves no place for the file: it is not there.
    const int error = opened.error;
    result.status = error == ENOENT || error == ENOTDIR ? FileStatus::missing : FileStatus::failed;
    result.error = "cannot read " + quotedForLog(file.string()) + ": " + unreadableReason(opened);
    return result;
  }
  // One byte past the limit says whether more is there.
  char buffer[4096];
  int error = 0;
  while (result.content.size() <= maxBytes) {
    const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - result.content.size());
    const ssize_t got = read(opened.fd, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    result.content.append(buffer, static_cast<std::size_t>(got));
  }
  close(opened.fd);
  if (error != 0) {
    result.error = describe("read", file, error);
    result.content.clear();
    return result;
  }
  if (result.content.size() > maxBytes) {
    result.truncated = true;
    result.content.resize(maxBytes);
  }
  result.status = FileStatus::ok;
  return result;
}

WriteResult writeFileAtomically(const fs::path& file, std::string_view content) {
  fs::path tmp;
  WriteResult written = writeTemporary(file, content, tmp);
  if (!written.ok()) return written;
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return {FileStatus::failed, describe("replace", file, ec)};
  }
  syncFolder(file.parent_path());
  removeStaleTemporaries(file);
  return {FileStatus::ok, {}};
}

ReadResult DataFolder::readDocument(std::string_view name, std::size_t maxBytes) const {
  DocumentPath file = documentPath(*this, name);
  if (!file.path) return {file.status, {}, false, file.error};
  return readFile(*file.path, maxBytes);
}

WriteResult DataFolder::writeDocument(std::string_view name, std::string_view content) const {
  DocumentPath file = documentPath(*this, name);
  if (!file.path) return {file.status, file.error};
  return writeFileAtomically(*file.path, content);
}

WriteResult DataFolder::createDocument(std::string_view name, std::string_view content) const {
  DocumentPath file = documentPath(*this, name);
  if (!file.path) return {file.status, file.error};
  const fs::path& target = *file.path;
  fs::path tmp;
  WriteResult written = writeTemporary(target, content, tmp);
  if (!written.ok()) return written;
  // A hard link never replaces an existing file, so creating cannot clobber one.
  std::error_code ec;
  fs::create_hard_link(tmp, target, ec);
  if (linksUnsupported(ec)) {
    ec.clear();
    if (fs::exists(target, ec)) ec = std::make_error_code(std::errc::file_exists);
    if (!ec) fs::rename(tmp, target, ec);
  }
  std::error_code ignored;
  fs::remove(tmp, ignored);
  if (ec == std::errc::file_exists) {
    return {FileStatus::exists, quotedForLog(target.string()) + " already exists"};
  }
  if (ec) return {FileStatus::failed, describe("create", target, ec)};
  syncFolder(target.parent_path());
  removeStaleTemporaries(target);
  return {FileStatus::ok, {}};
}

std::string printableForLog(std::string_view text, std::size_t longest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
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
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string excerptForLog(std::string_view text) {
  constexpr std::size_t kLongest = 80;
  return printableForLog(text, kLongest) + (text.size() > kLongest ? "..." : "");
}

std::string quotedForLog(std::string_view text) {
  constexpr std::size_t kLongest = 300;
  std::string out = "\"" + printableForLog(text, kLongest) + '"';
  if (text.size() > kLongest) out += "...";
  return out;
}

}  // namespace quindle::platform

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quindle::platform {

// The user's folder for what the game keeps: a folder for our organisation and app under
// XDG_DATA_HOME when that is an absolute path, else under ~/.local/share, made when missing.
// No value, with the reason in SDL_GetError(), when neither names an absolute folder, the
// folder cannot be made, or it or the organisation's folder is not the user's own (see
// ownFolderProblem).
std::optional<std::filesystem::path> dataFolder();

// Why the game must not keep files in a folder, as ssh judges its own: it belongs to another
// user, or others than its owner may write into it, so someone else could put, replace or
// link files there. None when it is the user's own, or when nothing is there yet. A link is
// judged by the folder it leads to.
std::optional<std::string> ownFolderProblem(const std::filesystem::path& folder);

// A plain file name: not empty, no separator, no "..", no drive, no control character.
// Only such names are joined to a folder, so no outside text can choose another path.
bool isPlainFileName(std::string_view name);

enum class FileStatus {
  ok,
  missing,  // a read found no such file, nor a folder that could hold one
  exists,   // a create found the file already there and left it as it was
  refused,  // the name is not a plain file name
  failed,   // the folder or the file could not be read or written
  // There is no folder to keep it in that the game may use; the data folder has said why.
  unavailable,
};

struct ReadResult {
  FileStatus status = FileStatus::failed;
  std::string content;
  bool truncated = false;  // the file holds more than the byte limit allowed to read
  std::string error;
  bool ok() const { return status == FileStatus::ok; }
};

struct WriteResult {
  FileStatus status = FileStatus::failed;
  std::string error;
  bool ok() const { return status == FileStatus::ok; }
};

// A file opened for reading only where it is a regular file: a FIFO, a device or a folder in
// its place would block the open or read as nonsense, so it counts as unreadable.
struct OpenedFile {
  int fd = -1;    // open for reading when not -1; the caller closes it
  int error = 0;  // why not: the open's errno, or 0 where the path is not a regular file
  bool ok() const { return fd != -1; }
};
OpenedFile openRegularFile(const std::filesystem::path& file);
// The reason an OpenedFile is not open, after "cannot read FILE: ".
std::string unreadableReason(const OpenedFile& opened);

// Reads at most maxBytes of a file; `truncated` says whether more was there.
ReadResult readFile(const std::filesystem::path& file, std::size_t maxBytes);
// The same for a file opened already, which it closes; `file` names it in the error.
ReadResult readFile(const OpenedFile& opened, const std::filesystem::path& file,
                    std::size_t maxBytes);

// Writes a temporary file of its own beside the target, flushes it to the disk and renames it
// over the target, so a crash leaves the old file or the new one, never a torn one, and games
// saving into one folder at once never write into each other's file: the last save wins.
// Temporary files of that target older than an hour, left by saves killed on the way, go.
WriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// Where one run of the game keeps what it writes: the user's data folder, or a folder given
// instead (a test's own). The game's is the runtime's, runtime.service<DataFolder>(). A folder
// that is missing or not the user's own (ownFolderProblem) gives no value, and the first time
// it does, stderr says why and that nothing is saved there in this run.
class DataFolder {
 public:
  DataFolder() = default;
  explicit DataFolder(std::filesystem::path folder) : given_(std::move(folder)) {}

  // The folder given, else the user's (dataFolder()).
  std::optional<std::filesystem::path> path() const;
  // The documents directory: a folder of the data folder on the desktop.
  std::optional<std::filesystem::path> documents() const;

  ReadResult readDocument(std::string_view name, std::size_t maxBytes) const;
  // Empties or creates the named document and writes content into it.
  WriteResult writeDocument(std::string_view name, std::string_view content) const;
  // Creates the named document holding content only when it does not exist yet.
  WriteResult createDocument(std::string_view name, std::string_view content) const;

 private:
  std::optional<std::filesystem::path> given_;
  // Whether the lack of the folder, or of the documents folder, has been said.
  mutable bool folderSaid_ = false;
  mutable bool documentsSaid_ = false;
};

// Text as one quoted printable line for messages on stderr: control and non-ASCII bytes
// are escaped, so a name or address from outside cannot forge or break a log line.
std::string quotedForLog(std::string_view text);
// The same escapes without the quotes, for at most `longest` bytes of the text.
std::string printableForLog(std::string_view text, std::size_t longest);
// A word from outside as a message shows it: its first 80 bytes so escaped, and "..." where
// it goes on.
std::string excerptForLog(std::string_view text);

}  // namespace quindle::platform

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quindle::platform {

// Where the game keeps what it writes: SDL's preference path for our organisation and app
// (on Linux under XDG_DATA_HOME, else ~/.local/share). No value when the system gives none.
std::optional<std::filesystem::path> dataFolder();

// Tests put the data folder somewhere of their own; no value goes back to the user's folder.
void setDataFolderForTests(std::optional<std::filesystem::path> folder);

// The documents directory: a folder of the data folder on the desktop.
std::optional<std::filesystem::path> documentsFolder();

// A plain file name: not empty, no separator, no "..", no drive, no control character.
// Only such names are joined to a folder, so no outside text can choose another path.
bool isPlainFileName(std::string_view name);

enum class FileStatus {
  ok,
  missing,  // a read found no such file, nor a folder that could hold one
  exists,   // a create found the file already there and left it as it was
  refused,  // the name is not a plain file name
  failed,   // the folder or the file could not be read or written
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

// Reads at most maxBytes of a file; `truncated` says whether more was there.
ReadResult readFile(const std::filesystem::path& file, std::size_t maxBytes);

// Writes a temporary file beside the target, flushes it to the disk and renames it over the
// target, so a crash leaves the old file or the new one, never a torn one.
WriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view content);

ReadResult readDocument(std::string_view name, std::size_t maxBytes);

// Empties or creates the named document and writes content into it.
WriteResult writeDocument(std::string_view name, std::string_view content);

// Creates the named document holding content only when it does not exist yet.
WriteResult createDocument(std::string_view name, std::string_view content);

// Text as one quoted printable line for messages on stderr: control and non-ASCII bytes
// are escaped, so a name or address from outside cannot forge or break a log line.
std::string quotedForLog(std::string_view text);

}  // namespace quindle::platform

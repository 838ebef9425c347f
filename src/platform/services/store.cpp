/*
 * Keeps named boxes of numbers, booleans and texts in text files, one value to a line. Store::open
 * checks the name, has loadValues read the file through Box::parse, and remembers the box so that
 * later openings share it. Changes then stay in memory until save() writes the whole box from
 * serialise(). serialise() and parse() mirror each other through kHeader and kEscapes, so a change
 * to one needs the same change in the other. A box without a file works like any other, except
 * that save() returns false.
 */
#include "platform/services/store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/runtime.h"
#include "platform/services/files.h"

namespace quindle::platform {

namespace fs = std::filesystem;

namespace {

// serialise() writes this line first and parse() accepts no other, so changing it makes the boxes
// already on disk count as damaged: they open empty and are moved aside.
constexpr std::string_view kHeader = "quindle-box 1";
// Far above what a box of settings holds, and a bound on what a damaged file can cost.
constexpr std::size_t kLargestBox = 16 * 1024 * 1024;
// Bounds the search for a free name in moveAside: .corrupt, .corrupt2 and so on up to .corrupt20.
constexpr int kCorruptCopies = 20;

void logStore(const std::string& message) { std::fprintf(stderr, "store: %s\n", message.c_str()); }

// Without a precision to_chars gives the shortest text that from_chars reads back as the same
// double, whatever the locale: 0.1 is written as 0.1. The shortest form of a double fits well
// within the buffer.
std::string formatNumber(double n) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Each special character of a key or text and the letter that stands for it after a backslash.
constexpr std::pair<char, char> kEscapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};

// Leaves no raw tab or newline in the text, which is what lets parse() split lines at newlines and
// fields at tabs. A tab in a key becomes a backslash and the letter t.
void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                      [c](const auto& e) { return e.first == c; });
    if (escape != std::end(kEscapes)) {
      out += '\\';
      out += escape->second;
    } else {
      out += c;
    }
  }
}

// Strict: a raw carriage return or an unknown escape means the file was not written by us.
std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    // Moves on to the letter after the backslash; a text ending in a lone backslash has none.
    if (++i == text.size()) return std::nullopt;
    const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                      [&](const auto& e) { return e.second == text[i]; });
    if (escape == std::end(kEscapes)) return std::nullopt;
    out += escape->first;
  }
  return out;
}

// `kind` is the middle field of a line and `text` the rest after it. `error` is set only on
// failure, and parse() puts the line number before it.
std::optional<StoredValue> parseValue(std::string_view kind, std::string_view text,
                                      std::string& error) {
  if (kind == "n") {
    double n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character it cannot use, so the end is checked as well: 12x
    // reads as 12 but leaves the x, and is refused.
    if (ec != std::errc() || end != text.data() + text.size()) {
      error = "not a number";
      return std::nullopt;
    }
    return StoredValue(n);
  }
  if (kind == "b") {
    if (text == "true") return StoredValue(true);
    if (text == "false") return StoredValue(false);
    error = "not a boolean";
    return std::nullopt;
  }
  if (kind == "s") {
    std::optional<std::string> s = unescape(text);
    if (!s) error = "bad escape in text";
    return s ? std::optional<StoredValue>(StoredValue(std::move(*s))) : std::nullopt;
  }
  error = "unknown kind of value";
  return std::nullopt;
}

// Keeps a damaged file for whoever wants to look at it: the next save must not destroy it.
void moveAside(const fs::path& file) {
  fs::path aside;
  std::error_code ec;
  // Takes the first name not in use, so settings.box becomes settings.corrupt, then
  // settings.corrupt2. When all twenty are taken, `aside` still holds the last one, and the rename
  // replaces that copy.
  for (int copy = 1; copy <= kCorruptCopies; ++copy) {
    aside = file;
    aside.replace_extension(copy == 1 ? ".corrupt" : ".corrupt" + std::to_string(copy));
    if (!fs::exists(aside, ec)) break;
  }
  fs::rename(file, aside, ec);
  if (ec) {
    logStore("cannot move " + quotedForLog(file.string()) + " aside (" + ec.message() +
             "); the next save replaces it");
  } else {
    logStore("the old file is kept as " + quotedForLog(aside.string()));
  }
}

// The values of a box's file. A damaged box opens empty, so the defaults apply again, and is
// kept aside. One that could not be read (no permission, no file descriptor left, a failing
// disk) may be whole: it gives no values and is left as it is, for the box to live in memory for
// the run, so no save replaces what the user set.
std::optional<StoredValues> loadValues(const std::string& name, const fs::path& file) {
  const OpenedFile opened = openRegularFile(file);
  // A folder, a FIFO or a device in the box's place is no box of ours.
  const bool notAFile = !opened.ok() && (opened.error == 0 || opened.error == EISDIR);
  ReadResult read = readFile(opened, file, kLargestBox);
  // No file yet is the ordinary state before the first save. Empty values rather than none let the
  // box keep its path, so that it can be saved.
  if (read.status == FileStatus::missing) return StoredValues{};
  const std::string where = "box " + quotedForLog(name) + " in " + quotedForLog(file.string());
  if (!read.ok() && !notAFile) {
    logStore(where + " cannot be read (" + read.error +
             "); it is left as it is, and the game plays with its values in memory, saving none"
             " of them in this run");
    // None, unlike empty values, makes Store::open fall back to a box without a file.
    return std::nullopt;
  }
  std::string problem;
  std::optional<StoredValues> values;
  if (!read.ok()) {
    problem = read.error;
  } else if (read.truncated) {
    problem = "larger than " + std::to_string(kLargestBox) + " bytes";
  } else {
    values = Box::parse(read.content, problem);
  }
  if (values) return values;
  logStore(where + " is damaged (" + problem + "); it opens empty");
  moveAside(file);
  return StoredValues{};
}

}  // namespace

// The kind must match exactly; nothing is converted, so a stored true is not read as 1.
std::optional<double> StoredValue::number() const {
  if (const double* n = std::get_if<double>(&value_)) return *n;
  return std::nullopt;
}

std::optional<bool> StoredValue::boolean() const {
  if (const bool* b = std::get_if<bool>(&value_)) return *b;
  return std::nullopt;
}

std::optional<std::string> StoredValue::text() const {
  if (const std::string* s = std::get_if<std::string>(&value_)) return *s;
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, const StoredValue& value) {
  if (auto n = value.number()) return out << formatNumber(*n);
  if (auto b = value.boolean()) return out << (*b ? "true" : "false");
  // Only three kinds exist, so what is neither a number nor a boolean is a text.
  return out << quotedForLog(*value.text());
}

Box::Box(std::string name, std::optional<fs::path> file, StoredValues values)
    : name_(std::move(name)), file_(std::move(file)), values_(std::move(values)) {}

std::shared_ptr<Box> Box::inMemory(std::string name) {
  auto box = std::make_shared<Box>(std::move(name), std::nullopt);
  // save() takes the failure as already reported. With no file no save succeeds, so the flag is
  // never cleared.
  box->failureSaid_ = true;
  return box;
}

void Box::store(std::string_view key, StoredValue value) {
  auto found = values_.find(key);
  if (found != values_.end()) {
    // The new value may be of another kind than the old one.
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

bool Box::storeIfAbsent(std::string_view key, StoredValue value) {
  if (values_.find(key) != values_.end()) return false;
  values_.emplace(std::string(key), std::move(value));
  return true;
}

std::optional<StoredValue> Box::retrieve(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  // The caller gets a copy, which later stores to the key do not change.
  return found->second;
}

std::optional<double> Box::retrieveNumber(std::string_view key) const {
  auto value = retrieve(key);
  return value ? value->number() : std::nullopt;
}

std::optional<bool> Box::retrieveBool(std::string_view key) const {
  auto value = retrieve(key);
  return value ? value->boolean() : std::nullopt;
}

std::optional<std::string> Box::retrieveString(std::string_view key) const {
  auto value = retrieve(key);
  return value ? value->text() : std::nullopt;
}

std::vector<std::string> Box::keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  // The map's order makes the keys come out sorted. They are copies, so the box may be changed
  // while the list is walked.
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

bool Box::save() {
  std::string failure;
  std::string content;
  if (!file_) {
    failure = "has no file; it is not saved";
  } else if ((content = serialise()).size() > kLargestBox) {
    // loadValues takes a file above this limit for damaged, so writing one would lose the values
    // at the next start. The file saved before stays in place.
    failure = "is too large to save";
  } else if (WriteResult written = writeFileAtomically(*file_, content); !written.ok()) {
    failure = "not saved: " + written.error;
  } else {
    failureSaid_ = false;
    return true;
  }
  // exchange sets the flag and tells what it was, so only the first failure in a row is printed.
  if (!std::exchange(failureSaid_, true)) {
    logStore("box " + quotedForLog(name_) + " " + failure +
             "; the game goes on with its values in memory, and says no more of failed saves"
             " until one succeeds");
  }
  return false;
}

// Each line is key, kind and value with a tab between them: volume holding 0.5 gives volume, n,
// 0.5. The map is sorted, so equal boxes give equal text.
std::string Box::serialise() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : values_) {
    appendEscaped(out, key);
    if (auto n = value.number()) {
      out += "\tn\t" + formatNumber(*n);
    } else if (auto b = value.boolean()) {
      out += *b ? "\tb\ttrue" : "\tb\tfalse";
    } else {
      out += "\ts\t";
      appendEscaped(out, *value.text());
    }
    out += '\n';
  }
  return out;
}

std::optional<StoredValues> Box::parse(std::string_view text, std::string& error) {
  // The size is compared before the character after the header is read, since a text of just the
  // header has none.
  if (!text.starts_with(kHeader) || text.size() == kHeader.size() || text[kHeader.size()] != '\n') {
    error = "no box header";
    return std::nullopt;
  }
  // Each line is written with its newline, so a missing one means the end was lost. The check also
  // ensures that the search for a newline in the loop finds one.
  if (text.back() != '\n') {
    error = "last line cut short";
    return std::nullopt;
  }
  StoredValues values;
  std::size_t start = kHeader.size() + 1;
  for (int line = 2; start < text.size(); ++line) {
    std::size_t end = text.find('\n', start);
    std::string_view row = text.substr(start, end - start);
    start = end + 1;
    std::size_t tab1 = row.find('\t');
    // A row without a first tab passes npos on, so testing tab2 alone catches both missing tabs.
    std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : row.find('\t', tab1 + 1);
    std::string problem;
    std::optional<std::string> key;
    std::optional<StoredValue> value;
    if (tab2 == std::string_view::npos) {
      problem = "not key, kind and value";
    } else if (!(key = unescape(row.substr(0, tab1)))) {
      problem = "bad escape in key";
    } else if (values.find(*key) != values.end()) {
      // serialise() writes a key once, so a repeat is a sign of damage.
      problem = "key repeated";
    } else {
      value = parseValue(row.substr(tab1 + 1, tab2 - tab1 - 1), row.substr(tab2 + 1), problem);
    }
    // `value` stays empty in each failing branch above, so one test covers them all. A single bad
    // line rejects the whole box.
    if (!value) {
      error = "line " + std::to_string(line) + ": " + problem;
      return std::nullopt;
    }
    values.emplace(std::move(*key), std::move(*value));
  }
  return values;
}

Store::Store(Runtime& runtime) : folder_(runtime.service<DataFolder>()) {}

std::shared_ptr<Box> Store::open(std::string_view name) {
  if (auto found = boxes_.find(name); found != boxes_.end()) return found->second;
  // The name becomes part of a path below, so it is checked before any file is touched.
  if (!isPlainFileName(name)) {
    logStore("refused box name " + quotedForLog(name) + "; it is kept in memory only");
    return Box::inMemory(std::string(name));
  }
  // Without a folder the data folder has said why.
  std::optional<fs::path> folder = folder_.path();
  std::shared_ptr<Box> box;
  if (folder) {
    fs::path file = *folder / (std::string(name) + ".box");
    if (auto values = loadValues(std::string(name), file)) {
      box = std::make_shared<Box>(std::string(name), file, std::move(*values));
    }
  }
  // Reached without a folder or when the file could not be read. This box is remembered too, so
  // its values are shared for the rest of the run.
  if (!box) box = Box::inMemory(std::string(name));
  boxes_.emplace(std::string(name), box);
  return box;
}

std::shared_ptr<Box> openBox(Runtime& runtime, std::string_view name) {
  return runtime.service<Store>().open(name);
}

}  // namespace quindle::platform

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace quindle::platform {

// A stored value: a number, a boolean or a text.
class StoredValue {
 public:
  StoredValue(bool b) : value_(b) {}
  template <typename N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) StoredValue(N n)
      : value_(static_cast<double>(n)) {}
  StoredValue(std::string text) : value_(std::move(text)) {}
  StoredValue(std::string_view text) : value_(std::string(text)) {}
  StoredValue(const char* text) : value_(std::string(text != nullptr ? text : "")) {}

  std::optional<double> number() const;
  std::optional<bool> boolean() const;
  std::optional<std::string> text() const;

  bool operator==(const StoredValue&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const StoredValue& value);

 private:
  std::variant<double, bool, std::string> value_;
};

using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// A named box of values that outlives the run once saved.
class Box {
 public:
  // A box kept in a file; without a file it lives in memory and every save fails.
  Box(std::string name, std::optional<std::filesystem::path> file, StoredValues values = {});
  // An empty box in memory whose opener has said why it has no file: its saves fail silently.
  static std::shared_ptr<Box> inMemory(std::string name);

  const std::string& name() const { return name_; }

  // Later reads in the same run give the new value at once.
  void store(std::string_view key, StoredValue value);
  // Returns whether the value was stored: it is not where the key holds one already.
  bool storeIfAbsent(std::string_view key, StoredValue value);

  // No value for a key never stored.
  std::optional<StoredValue> retrieve(std::string_view key) const;
  // No value as well where the key holds a value of another kind.
  std::optional<double> retrieveNumber(std::string_view key) const;
  std::optional<bool> retrieveBool(std::string_view key) const;
  std::optional<std::string> retrieveString(std::string_view key) const;

  std::vector<std::string> keys() const;

  // Writes every value of the box; false when it could not. The values stay in memory either
  // way. The reason goes to stderr at the first failure only, so a box saved at every touch
  // says it once; a save that succeeds again lets the next failure be said.
  bool save();

  // The box as its file holds it, and back; a text that is not such a box gives no value
  // and the reason in `error`.
  std::string serialise() const;
  static std::optional<StoredValues> parse(std::string_view text, std::string& error);

 private:
  std::string name_;
  std::optional<std::filesystem::path> file_;
  StoredValues values_;
  bool failureSaid_ = false;
};

class DataFolder;
class Runtime;

// The boxes of one run of the game, kept in its data folder.
class Store {
 public:
  // In the runtime's data folder: the game's store is runtime.service<Store>().
  explicit Store(Runtime& runtime);
  // In a data folder of the caller's, which outlives the store.
  explicit Store(const DataFolder& folder) : folder_(folder) {}
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The box of that name; every opening gives the same box. A box whose file is damaged opens
  // empty, says so on stderr and keeps the old file aside as NAME.corrupt. One whose file is
  // there but cannot be read leaves it as it is and opens empty in memory only, saying so; so
  // does a name that is not a plain file name, and a store whose data folder cannot be used.
  std::shared_ptr<Box> open(std::string_view name);

 private:
  const DataFolder& folder_;
  std::map<std::string, std::shared_ptr<Box>, std::less<>> boxes_;
};

// The box of that name in the runtime's store.
std::shared_ptr<Box> openBox(Runtime& runtime, std::string_view name);

}  // namespace quindle::platform

#pragma once

// General helpers that no scene loads yet: word wrapping, splitting, a group of wrapped text
// lines, a small reader of tagged text, and link buttons for a list that scrolls up and down.
//
// Host interface: the runtime (images, texts, the touch focus, frame listeners, transitions)
// and the engine's link opener (platform::native). Lengths and positions in texts count bytes.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime.h"
#include "platform/tree/display.h"

namespace quindle::shell::util {

// Breaks the text before the first word that would take a line past `limit` bytes, counting the
// indent; the first line starts with `firstIndent` (the indent when none is given). Words are
// never split, whitespace at a break is dropped whole, and a line feed inside the text counts as
// any other blank.
std::string wrap(std::string_view text, std::size_t limit = 72, std::string_view indent = {},
                 std::optional<std::string_view> firstIndent = std::nullopt);

// The pieces between plain (not pattern) occurrences of the separator, the rest after the last
// one always included; no value for an empty separator.
std::optional<std::vector<std::string>> explode(std::string_view separator, std::string_view text);

// A size as a caller gives it: a number, or a text that may hold one.
using TextSize = std::variant<double, std::string>;

struct WrappedTextOptions {
  std::size_t limit = 72;
  TextSize size = 12.0;  // anything but a number or a numeric text counts as 12
  std::string font = "Helvetica";
  int red = 255, green = 255, blue = 255;  // 0 .. 255
  std::string indent{};
  std::optional<std::string> firstIndent{};
};

// One text object per line, every line's left edge at the group's x 0 and line k at
// 1.3 x size x k. Every paragraph is put behind a line feed, so the first line is empty.
std::shared_ptr<platform::Group> wrappedText(platform::Runtime& runtime, std::string_view text,
                                             const WrappedTextOptions& options = {});

// Every name="value" or name='value' of a tag's attribute text; names are ASCII letters and
// digits, values stay as written, a later duplicate wins.
std::map<std::string, std::string> parseargs(std::string_view text);

struct Node;

// An element of a tagged text; its children are texts and elements in document order. The root
// that collect() returns has no label. Tearing down a deep tree takes no deep recursion.
struct Element {
  std::string label;
  std::map<std::string, std::string> xarg;
  bool empty = false;  // written as <name/>
  std::vector<Node> children;

  Element() = default;
  Element(std::string label, std::map<std::string, std::string> xarg, bool empty = false);
  Element(Element&&) noexcept = default;
  Element& operator=(Element&&) noexcept = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  ~Element();
};

struct Node {
  std::variant<std::string, Element> value;

  const std::string* text() const { return std::get_if<std::string>(&value); }
  const Element* element() const { return std::get_if<Element>(&value); }
};

// A bad nesting: "nothing to close with NAME", "trying to close LABEL with NAME" or
// "unclosed LABEL".
class CollectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a tagged text into a tree; throws CollectError on a bad nesting. Whitespace-only text
// between tags is dropped, other text kept whole. Comments and declarations read as text.
Element collect(std::string_view text);

// A touch listener that opens the target's link; the link opens once, when the touch ends.
// Returns false, so the touch goes on to what lies beneath.
class LinkTarget {
 public:
  virtual ~LinkTarget() = default;
  virtual const std::string& link() const = 0;
};
bool aLink(platform::Runtime& runtime, const platform::TouchEvent& event);

// The group that holds link buttons and scrolls up and down. Its glide after a release is the
// caller's `step`; a touch-down on a button stops it, a release starts it again.
class LinkList : public platform::Group {
 public:
  explicit LinkList(platform::Runtime& runtime) : runtime_(runtime) {}

  double top = 0;     // the greatest y at which the list rests
  double bottom = 0;  // margin under the list's end
  std::optional<platform::TransitionId> tween{};
  std::function<void(const platform::FrameEvent&)> step{};

  // Drag state written by the buttons' handler.
  double startPos = 0, prevPos = 0, delta = 0, velocity = 0;
  double prevTime = 0, prevY = 0, lastTime = 0;

  void startStep();
  void stopStep();
  bool stepRunning() const { return stepId_ != 0; }

 private:
  platform::Runtime& runtime_;
  platform::ListenerId stepId_ = 0;
};

std::shared_ptr<LinkList> newLinkList(platform::Runtime& runtime,
                                      platform::Group* parent = nullptr);

class LinkButton;
// A callback's result replaces the handler's own (true).
using LinkCallback = std::function<bool(LinkButton&, const platform::TouchEvent&)>;

struct LinkOptions {
  std::string defaultImage{};
  std::optional<std::string> overImage{};
  // The images' content size; each image's own where not given.
  std::optional<double> width{}, height{};
  LinkCallback onPress{};
  LinkCallback onRelease{};
  std::string buttonID{};
  std::optional<double> x{}, y{};
};

// The default image, and the pressed one above it (hidden), both at the group's origin.
class LinkButton : public platform::Group {
 public:
  LinkCallback onPress;
  LinkCallback onRelease;
  std::string buttonID;
  bool isFocus = false;

  const std::shared_ptr<platform::Image>& defaultImage() const { return default_; }
  const std::shared_ptr<platform::Image>& overImage() const { return over_; }

 private:
  friend std::shared_ptr<LinkButton> newLink(platform::Runtime&, LinkOptions, platform::Group*);
  std::shared_ptr<platform::Image> default_;
  std::shared_ptr<platform::Image> over_;
};

// Nothing without a default image or a release callback. The button's parent is meant to be a
// LinkList; the button works elsewhere too, without the list's drag state.
std::shared_ptr<LinkButton> newLink(platform::Runtime& runtime, LinkOptions options,
                                    platform::Group* parent = nullptr);

// Below this many units of travel a release counts as a tap; a pressed image shows after a
// finger has rested longer than kHighlightMs.
inline constexpr double kTapTravel = 10;
inline constexpr double kHighlightMs = 100;

}  // namespace quindle::shell::util

/*
 * Wraps and splits text, reads tagged text into a tree, and runs the touch handling of link
 * buttons. wrappedText cuts its text with explode, passes each paragraph through wrap and makes
 * one text object per resulting line. collect walks the text with a stack of open elements and
 * takes their arguments from parseargs. newLink builds a button whose touches reach
 * newButtonHandler, which drags the parent LinkList, delays the pressed image through the shared
 * LinkHighlight and tells a tap from a drag. A release also starts the list's step, which then
 * runs on each frame.
 */
#include "shell/util.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/config.h"
#include "platform/services/native.h"
#include "platform/text/text.h"

namespace quindle::shell::util {
namespace {

using platform::FrameEvent;
using platform::Group;
using platform::Runtime;
using platform::TouchEvent;
using platform::TouchPhase;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isNameChar(char c) { return isAlnum(c) || c == ':'; }

bool allBlank(std::string_view s) {
  for (char c : s) {
    if (!isBlank(c)) return false;
  }
  return true;
}

// The number a size text holds, blanks around it allowed.
std::optional<double> numberIn(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  // from_chars reads a leading minus but stops at a plus, so a plus is skipped first: " +14 "
  // comes out as 14.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number has to fill the whole text: "14px" stops at the p, gives no value and lets sizeOf
  // fall back to 12.
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

double sizeOf(const TextSize& size) {
  constexpr double kDefault = 12;
  if (const double* n = std::get_if<double>(&size)) return std::isfinite(*n) ? *n : kDefault;
  return numberIn(std::get<std::string>(size)).value_or(kDefault);
}

// The module's one highlight, shared by every link button of a runtime.
class LinkHighlight {
 public:
  explicit LinkHighlight(Runtime& runtime) : runtime_(runtime) {}
  // The frame listener captures this object, so it has to come off before the object goes.
  ~LinkHighlight() { stop(); }
  LinkHighlight(const LinkHighlight&) = delete;
  LinkHighlight& operator=(const LinkHighlight&) = delete;

  double startTime = 0;
  // Weak: a button removed while it was the highlight is never touched again.
  std::weak_ptr<platform::Image> linkCurrentDefault;
  std::weak_ptr<platform::Image> linkCurrentRollover;

  void start() {
    // A press while the listener still runs adds no second one. The running listener reads
    // startTime and both images afresh on each frame, so the newer press takes over.
    if (check_ != 0) return;
    check_ = runtime_.addFrameListener([this](const FrameEvent& frame) {
      // Strictly longer: after a press at 1000 ms a frame at 1100 still waits, and the first frame
      // past that swaps the images.
      if (frame.timeMs - startTime <= kHighlightMs) return;
      auto shown = linkCurrentDefault.lock();
      auto pressed = linkCurrentRollover.lock();
      if (shown && !shown->removed()) shown->setVisible(false);
      if (pressed && !pressed->removed()) pressed->setVisible(true);
      stop();
    });
  }
  void stop() {
    if (check_ == 0) return;
    runtime_.removeFrameListener(check_);
    check_ = 0;
  }

 private:
  Runtime& runtime_;
  platform::ListenerId check_ = 0;
};

void showDefault(const LinkButton& button) {
  button.defaultImage()->setVisible(true);
  button.overImage()->setVisible(false);
}

// Whether a content point lies within the button's drawn box, edges included.
bool inside(const LinkButton& button, double x, double y) {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const auto& child : button.children()) {
    const double left = -child->anchorX() * child->width();
    const double top = -child->anchorY() * child->height();
    for (const platform::Point corner :
         {platform::Point{left, top}, platform::Point{left + child->width(), top},
          platform::Point{left, top + child->height()},
          platform::Point{left + child->width(), top + child->height()}}) {
      // All four corners are mapped, since a rotated child's extremes may fall on any of them. The
      // result is the upright box around all the children, hidden ones included.
      const platform::Point p = child->localToContent(corner);
      // The first corner sets the bounds instead of being compared with the zeros above, which
      // would stretch the box to the content's origin. A button with no children is never hit.
      x0 = any ? std::min(x0, p.x) : p.x;
      x1 = any ? std::max(x1, p.x) : p.x;
      y0 = any ? std::min(y0, p.y) : p.y;
      y1 = any ? std::max(y1, p.y) : p.y;
      any = true;
    }
  }
  return any && x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Returns true unless onPress or onRelease ran and answered otherwise. A press takes the focus,
// later phases count only while isFocus is set, and the release clears it.
bool newButtonHandler(Runtime& runtime, LinkButton& button, const TouchEvent& event) {
  bool result = true;
  const bool pressedImage = button.overImage() != nullptr;
  LinkHighlight& highlight = runtime.service<LinkHighlight>();
  if (pressedImage) {
    highlight.linkCurrentDefault = button.defaultImage();
    highlight.linkCurrentRollover = button.overImage();
  }
  auto* list = dynamic_cast<LinkList*>(button.parent());

  if (event.phase == TouchPhase::began) {
    if (list) {
      list->startPos = list->prevPos = event.y;
      list->delta = list->velocity = 0;
      if (list->tween) {
        runtime.cancelTransition(*list->tween);
        list->tween.reset();
      }
      list->stopStep();
      list->prevTime = list->prevY = 0;
    }
    if (pressedImage) {
      highlight.startTime = event.timeMs;
      highlight.start();
    }
    if (button.onPress) result = button.onPress(button, event);
    // The focus is taken whatever onPress returned; its result only goes back to the caller.
    runtime.setFocus(button.shared_from_this(), event.id);
    button.isFocus = true;
    return result;
  }
  if (!button.isFocus) return result;

  if (event.phase == TouchPhase::moved) {
    if (list) {
      // The y at which the list's end sits `bottom` above the content's lower edge: for a content
      // 480 high, a list of 900 and a margin of 20 it is -440.
      const double bottomLimit =
          platform::BuildConfig::contentHeight - list->height() - list->bottom;
      list->delta = event.y - list->prevPos;
      list->prevPos = event.y;
      // Tested before the move, so the drag that crosses an end still counts in full. With top 0
      // and the list at -4, a drag of 10 leads to 6, and the next 10 adds just 5.
      const bool pastAnEnd = list->y() > list->top || list->y() < bottomLimit;
      list->setY(list->y() + (pastAnEnd ? list->delta / 2 : list->delta));
      const double passed = event.timeMs - list->prevTime;
      list->prevTime = event.timeMs;
      // Two moves at one time say nothing new about the speed.
      if (passed != 0) list->velocity = (list->y() - list->prevY) / passed;
      list->prevY = list->y();
    }
    if (pressedImage) {
      highlight.stop();
      showDefault(button);
    }
  } else {
    // Every phase but began and moved ends here. Only vertical travel is measured; sideways motion
    // is bounded by the box test below.
    const double travel = list ? event.y - list->startPos : event.y - event.yStart;
    if (list) {
      list->lastTime = event.timeMs;
      list->startStep();
    }
    if (pressedImage) {
      highlight.stop();
      showDefault(button);
    }
    // A tap needs a release inside the drawn box and less than 10 units of travel either way: 9.5
    // calls onRelease, 10 does not.
    if (inside(button, event.x, event.y) && travel > -kTapTravel && travel < kTapTravel &&
        button.onRelease) {
      result = button.onRelease(button, event);
    }
    // onRelease may have handed the focus to another object, which then has to keep it.
    if (runtime.touches().focus().get() == &button) runtime.touches().clearFocus();
    button.isFocus = false;
  }
  return result;
}

}  // namespace

std::string wrap(std::string_view text, std::size_t limit, std::string_view indent,
                 std::optional<std::string_view> firstIndent) {
  const std::string_view first = firstIndent.value_or(indent);
  // Positions count from 1, as the line start does; it may stand before the text.
  long long lineStart = 1 - static_cast<long long>(first.size());
  std::string out(first);
  out.reserve(first.size() + text.size());
  std::size_t i = 0;
  // A first word not behind whitespace is never moved.
  while (i < text.size() && !isBlank(text[i])) out += text[i++];
  while (i < text.size()) {
    const std::size_t blankStart = i;
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t wordStart = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (wordStart == i) {
      // Trailing whitespace stays and breaks nothing.
      out.append(text.substr(blankStart));
      break;
    }
    const long long wordEnd = static_cast<long long>(i) + 1;
    const std::string_view word = text.substr(wordStart, i - wordStart);
    // The line's length with this word, indent included. For "aaa bbb ccc" with limit 7 and no
    // indent, bbb gives 8 - 1 = 7 and stays, ccc gives 12 - 1 = 11 and breaks. A word longer than
    // the limit still goes out whole, on an overlong line.
    if (wordEnd - lineStart > static_cast<long long>(limit)) {
      out += '\n';
      out.append(indent);
      out.append(word);
      // The start moves back by the indent, so that the indent counts toward the new line: a word
      // at index 8 behind an indent of 2 gives 7.
      lineStart = static_cast<long long>(wordStart) + 1 - static_cast<long long>(indent.size());
    } else {
      out.append(text.substr(blankStart, i - blankStart));
    }
  }
  return out;
}

std::optional<std::vector<std::string>> explode(std::string_view separator, std::string_view text) {
  // An empty separator is found at every position without moving on, so the loop below would never
  // end.
  if (separator.empty()) return std::nullopt;
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, from)) {
    pieces.emplace_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  pieces.emplace_back(text.substr(from));
  return pieces;
}

std::shared_ptr<Group> wrappedText(Runtime& runtime, std::string_view text,
                                   const WrappedTextOptions& options) {
  const double size = sizeOf(options.size);
  std::optional<std::string_view> firstIndent;
  if (options.firstIndent) firstIndent = *options.firstIndent;
  std::string joined;
  const auto paragraphs = explode("\n", text);
  for (const std::string& paragraph : *paragraphs) {
    joined += '\n';
    joined += wrap(paragraph, options.limit, options.indent, firstIndent);
  }
  auto group = runtime.newGroup();
  const platform::TextStyle style{
      .font = options.font,
      .size = size,
      .colour = {options.red / 255.0, options.green / 255.0, options.blue / 255.0}};
  int number = 0;
  const auto lines = explode("\n", joined);
  for (const std::string& line : *lines) {
    auto object = platform::newText(runtime, line, style, group.get());
    // The object is placed by its centre, so half its width as x brings the left edge to 0;
    // truncation keeps positions whole.
    object->setPosition(std::trunc(object->width() / 2), std::trunc(1.3 * size * number));
    ++number;
  }
  return group;
}

std::map<std::string, std::string> parseargs(std::string_view text) {
  std::map<std::string, std::string> args;
  const std::size_t lastDouble = text.rfind('"');
  const std::size_t lastSingle = text.rfind('\'');
  std::size_t i = 0;
  while (i < text.size()) {
    // Characters outside a name are stepped over, so data-id="7" is filed under id.
    if (!isAlnum(text[i])) {
      ++i;
      continue;
    }
    const std::size_t nameStart = i;
    while (i < text.size() && isAlnum(text[i])) ++i;
    // Only a run of letters and digits right before name="..." makes a name; a shorter run
    // inside it would meet the same end, so the scan goes on behind the run.
    if (i + 1 >= text.size() || text[i] != '=') continue;
    const char quote = text[i + 1];
    if (quote != '"' && quote != '\'') continue;
    const std::size_t valueStart = i + 2;
    const std::size_t last = quote == '"' ? lastDouble : lastSingle;
    // A last quote at or behind the value's start proves that the find below succeeds. npos needs
    // its own test: it is the greatest value and so never less than valueStart.
    if (last == std::string_view::npos || last < valueStart) continue;
    const std::size_t valueEnd = text.find(quote, valueStart);
    args[std::string(text.substr(nameStart, i - nameStart))] =
        std::string(text.substr(valueStart, valueEnd - valueStart));
    i = valueEnd + 1;
  }
  return args;
}

Element::Element(std::string label, std::map<std::string, std::string> xarg, bool empty)
    : label(std::move(label)), xarg(std::move(xarg)), empty(empty) {}

Element::~Element() {
  // Children are taken apart one level at a time, so a deep tree costs no deep stack.
  std::vector<Node> pending = std::move(children);
  while (!pending.empty()) {
    Node node = std::move(pending.back());
    pending.pop_back();
    if (auto* element = std::get_if<Element>(&node.value)) {
      for (Node& child : element->children) pending.push_back(std::move(child));
      // The children have moved to the pending list, so this node's own destructor finds none and
      // goes no deeper.
      element->children.clear();
    }
  }
}

Element collect(std::string_view text) {
  std::vector<Element> stack;
  // The bottom entry is the unlabelled root, the top one the innermost open element, which
  // receives texts and finished children.
  stack.emplace_back();
  auto addText = [&stack](std::string_view piece) {
    if (!allBlank(piece)) stack.back().children.push_back(Node{std::string(piece)});
  };
  std::size_t i = 0;
  // Two positions: i is where the text not yet stored begins, scan where the next '<' is sought.
  // They part when a '<' starts no tag, so in "a < b" the sign stays in the text.
  std::size_t scan = 0;
  while (true) {
    const std::size_t lt = text.find('<', scan);
    if (lt == std::string_view::npos) break;
    std::size_t p = lt + 1;
    const bool closing =
        p < text.size() && text[p] == '/' && p + 1 < text.size() && isNameChar(text[p + 1]);
    if (closing) ++p;
    if (p >= text.size() || !isNameChar(text[p])) {
      scan = lt + 1;
      continue;
    }
    const std::size_t nameStart = p;
    while (p < text.size() && isNameChar(text[p])) ++p;
    const std::size_t gt = text.find('>', p);
    // Without a '>' after it no later '<' can make a tag either.
    if (gt == std::string_view::npos) break;
    const bool emptyMark = gt > p && text[gt - 1] == '/';
    const std::string name(text.substr(nameStart, p - nameStart));
    const std::string_view attributes = text.substr(p, gt - p - (emptyMark ? 1 : 0));

    addText(text.substr(i, lt - i));
    if (emptyMark) {
      stack.back().children.push_back(Node{Element(name, parseargs(attributes), true)});
    } else if (!closing) {
      stack.emplace_back(name, parseargs(attributes));
    } else {
      Element toClose = std::move(stack.back());
      stack.pop_back();
      // An empty stack means the root itself was popped, so no element was open.
      if (stack.empty()) throw CollectError("nothing to close with " + name);
      if (toClose.label != name) {
        throw CollectError("trying to close " + toClose.label + " with " + name);
      }
      stack.back().children.push_back(Node{std::move(toClose)});
    }
    i = scan = gt + 1;
  }
  addText(text.substr(i));
  if (stack.size() > 1) throw CollectError("unclosed " + stack.back().label);
  return std::move(stack.front());
}

bool aLink(Runtime& runtime, const TouchEvent& event) {
  // Once per touch: every phase reaches a touch listener, but only the release opens.
  if (event.phase != TouchPhase::ended) return false;
  if (const auto* target = dynamic_cast<const LinkTarget*>(event.target)) {
    platform::native(runtime).openUrl(target->link());
  }
  return false;
}

void LinkList::startStep() {
  if (stepId_ != 0 || !step) return;
  // The list may go before the runtime does: the step then takes itself off.
  auto id = std::make_shared<platform::ListenerId>(0);
  std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
  platform::Runtime& runtime = runtime_;
  *id = stepId_ = runtime_.addFrameListener([weak, id, &runtime](const FrameEvent& frame) {
    // The strong pointer keeps the list alive through its own step.
    auto self = std::static_pointer_cast<LinkList>(weak.lock());
    if (!self || self->removed()) {
      // The id is known only once addFrameListener has returned, so the listener reads it through
      // the shared holder.
      runtime.removeFrameListener(*id);
      return;
    }
    self->step(frame);
  });
}

void LinkList::stopStep() {
  if (stepId_ == 0) return;
  runtime_.removeFrameListener(stepId_);
  stepId_ = 0;
}

std::shared_ptr<LinkList> newLinkList(Runtime& runtime, Group* parent) {
  auto list = std::make_shared<LinkList>(runtime);
  (parent ? *parent : runtime.stage()).insert(list);
  return list;
}

std::shared_ptr<LinkButton> newLink(Runtime& runtime, LinkOptions options, Group* parent) {
  if (options.defaultImage.empty() || !options.onRelease) return nullptr;
  auto button = std::make_shared<LinkButton>();
  (parent ? *parent : runtime.stage()).insert(button);
  auto image = [&](const std::string& file) {
    auto made = runtime.newImage(file, button.get());
    // Each side falls back on its own: an 80 by 40 image given only a width of 120 becomes 120 by
    // 40.
    made->setSize(options.width.value_or(made->width()), options.height.value_or(made->height()));
    return made;
  };
  button->default_ = image(options.defaultImage);
  if (options.overImage) {
    button->over_ = image(*options.overImage);
    button->over_->setVisible(false);
  }
  button->onPress = std::move(options.onPress);
  button->onRelease = std::move(options.onRelease);
  button->buttonID = std::move(options.buttonID);
  // The button owns this listener, so a strong pointer in it would keep the button alive for good.
  std::weak_ptr<LinkButton> weak = button;
  button->addTouchListener([&runtime, weak](const TouchEvent& event) {
    auto self = weak.lock();
    return self ? newButtonHandler(runtime, *self, event) : false;
  });
  if (options.x) button->setX(*options.x);
  if (options.y) button->setY(*options.y);
  return button;
}

}  // namespace quindle::shell::util

#include "shell/util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/text/text.h"

namespace quindle::shell::util {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

struct WrapCase {
  std::string text;
  std::size_t limit;
  std::string indent;
  std::optional<std::string> firstIndent;
  std::string want;
};

TEST(UtilWrap, BreaksBeforeTheFirstWordThatWouldPassTheLimit) {
  const std::vector<WrapCase> cases = {
      {"", 72, "", std::nullopt, ""},
      {"", 72, "  ", ">", ">"},
      {"abc def ghi", 7, "", std::nullopt, "abc def\nghi"},
      {"abc def ghi", 6, "", std::nullopt, "abc\ndef\nghi"},
      // A word longer than the limit stands alone, and the first one is never moved.
      {"extraordinary", 5, "", std::nullopt, "extraordinary"},
      {"a extraordinary b", 5, "", std::nullopt, "a\nextraordinary\nb"},
      // The indent counts towards the line; the first-line indent defaults to it.
      {"abc def ghi jkl", 8, "  ", "*", "*abc def\n  ghi\n  jkl"},
      {"abc def", 5, "--", std::nullopt, "--abc\n--def"},
      // Blanks between words that stay together stay as they are; blanks at a break go.
      {"ab  \t cd", 72, "", std::nullopt, "ab  \t cd"},
      {"abc   \t  def", 5, "", std::nullopt, "abc\ndef"},
      // A line feed is one more blank: it neither restarts the count nor survives a break.
      {"ab\ncd ef", 5, "", std::nullopt, "ab\ncd\nef"},
      {"abcd\nefgh", 6, "", std::nullopt, "abcd\nefgh"},
      {"abc def   ", 7, "", std::nullopt, "abc def   "},
      // Leading blanks and the first word count against the first line.
      {"  abc def", 5, "", std::nullopt, "  abc\ndef"},
      // Bytes, not characters: each "é" is two.
      {"\xc3\xa9\xc3\xa9 \xc3\xa9", 5, "", std::nullopt, "\xc3\xa9\xc3\xa9\n\xc3\xa9"},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" at " + std::to_string(c.limit));
    std::optional<std::string_view> first;
    if (c.firstIndent) first = *c.firstIndent;
    EXPECT_EQ(wrap(c.text, c.limit, c.indent, first), c.want);
  }
}

TEST(UtilWrap, AMegabyteOfWordsWrapsEveryLineWithinTheLimit) {
  std::string text;
  while (text.size() < (1 << 20)) text += "lorem ipsum dolor sit amet ";
  const std::string wrapped = wrap(text, 40);
  std::size_t longest = 0, start = 0;
  for (std::size_t at = wrapped.find('\n'); at != std::string::npos;
       at = wrapped.find('\n', start)) {
    longest = std::max(longest, at - start);
    start = at + 1;
  }
  EXPECT_LE(longest, 40u);
  EXPECT_GT(longest, 30u);
}

TEST(UtilExplode, SplitsAtEveryPlainOccurrence) {
  using Pieces = std::vector<std::string>;
  const std::vector<std::tuple<std::string, std::string, Pieces>> cases = {
      {",", "a,b,c", {"a", "b", "c"}},
      {",", "", {""}},
      {",", ",a,", {"", "a", ""}},
      {",", "a,,b", {"a", "", "b"}},
      {"aa", "aaa", {"", "a"}},
      {"longer than", "text", {"text"}},
      // Not a pattern: dots and percent signs are plain text.
      {".", "1.2.3", {"1", "2", "3"}},
      {"%s", "a%sb", {"a", "b"}},
      {"\n", "one\ntwo", {"one", "two"}},
  };
  for (const auto& [separator, text, want] : cases) {
    SCOPED_TRACE("'" + separator + "' in '" + text + "'");
    auto pieces = explode(separator, text);
    ASSERT_TRUE(pieces.has_value());
    EXPECT_THAT(*pieces, ElementsAreArray(want));
  }
  EXPECT_FALSE(explode("", "abc").has_value());
}

TEST(UtilExplode, AMegabyteOfSeparatorsGivesOnePieceMoreThanSeparators) {
  const std::string text(1 << 20, ';');
  auto pieces = explode(";", text);
  ASSERT_TRUE(pieces.has_value());
  EXPECT_EQ(pieces->size(), text.size() + 1);
}

TEST(UtilParseargs, ReadsQuotedValuesOnly) {
  using Args = std::map<std::string, std::string>;
  const std::vector<std::pair<std::string, Args>> cases = {
      {"", {}},
      {R"( href="a.html" target='_blank')", {{"href", "a.html"}, {"target", "_blank"}}},
      {R"(a=plain b = "spaced" c="kept")", {{"c", "kept"}}},
      // The shortest run to the same quote; the other quote is an ordinary byte.
      {R"(t="it's" u='say "hi"')", {{"t", "it's"}, {"u", "say \"hi\""}}},
      {R"(e="" f='')", {{"e", ""}, {"f", ""}}},
      // Entities stay raw; a later duplicate wins.
      {R"(x="&amp;" x="second")", {{"x", "second"}}},
      // Only the letters and digits behind a hyphen, underscore or colon name the value.
      {R"(data-id="7" xml:lang="en" my_key="v")", {{"id", "7"}, {"lang", "en"}, {"key", "v"}}},
      // A quote never closed spoils only its own value.
      {R"(a="open b='ok')", {{"b", "ok"}}},
      {R"(a=")", {}},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseargs(text), want);
  }
}

TEST(UtilParseargs, AMegabyteOfAttributesIsReadInOnePass) {
  std::string text;
  for (int i = 0; text.size() < (1 << 20); ++i) text += "k" + std::to_string(i) + "='v' ";
  EXPECT_EQ(parseargs(text).size(),
            static_cast<std::size_t>(std::count(text.begin(), text.end(), '=')));
  // An opening that never closes, then a megabyte of names without values.
  const std::string unclosed = [] {
    std::string s = "a=\"";
    while (s.size() < (1 << 20)) s += "name=";
    return s;
  }();
  EXPECT_TRUE(parseargs(unclosed).empty());
}

// The tree as one line: texts quoted, elements as label{attributes}[children].
std::string outline(const Element& e);
std::string outline(const Node& n) {
  if (const std::string* t = n.text()) return "'" + *t + "'";
  return outline(*n.element());
}
std::string outline(const Element& e) {
  std::string out = e.label;
  if (e.empty) out += "/";
  if (!e.xarg.empty()) {
    out += "{";
    for (const auto& [k, v] : e.xarg) out += k + "=" + v + ";";
    out += "}";
  }
  out += "[";
  for (std::size_t i = 0; i < e.children.size(); ++i) {
    if (i) out += ",";
    out += outline(e.children[i]);
  }
  return out + "]";
}

TEST(UtilCollect, ReadsTextsAndElementsInDocumentOrder) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "[]"},
      {"  \n\t ", "[]"},
      {"just text", "['just text']"},
      {"<p>Hello <b>you</b>!</p>", "[p['Hello ',b['you'],'!']]"},
      {"<a href=\"x\" id='2'>go</a>", "[a{href=x;id=2;}['go']]"},
      // Whitespace-only text between tags goes; other text keeps its whitespace.
      {"<r>\n  <c/>\n  <c/> tail </r>", "[r[c/[],c/[],' tail ']]"},
      {"<br/>", "[br/[]]"},
      {"<img src=\"a.png\" />", "[img/{src=a.png;}[]]"},
      // Both marks make an empty element.
      {"</br/>", "[br/[]]"},
      {"<ns:tag>x</ns:tag>", "[ns:tag['x']]"},
      // Not tags: read as text.
      {"<!-- note --><a>b</a>", "['<!-- note -->',a['b']]"},
      {"<?xml version=\"1.0\"?><a/>", "['<?xml version=\"1.0\"?>',a/[]]"},
      {"a </ b> c", "['a </ b> c']"},
      {"1 < 2 and 3 > 2", "['1 < 2 and 3 > 2']"},
      {"<< x >>", "['<< x >>']"},
      {"<a>&amp;</a>", "[a['&amp;']]"},
      // A closing tag's attributes are passed over.
      {"<a>x</a junk='1'>", "[a['x']]"},
      {"trailing <a/> text", "['trailing ',a/[],' text']"},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(outline(collect(text)), want);
  }
}

TEST(UtilCollect, BadNestingStopsWithItsMessage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"</a>", "nothing to close with a"},
      {"text</p>", "nothing to close with p"},
      {"<a></b>", "trying to close a with b"},
      {"<A></a>", "trying to close A with a"},
      {"<a>", "unclosed a"},
      {"<a><b><c></c>", "unclosed b"},
      {"<a>x</a></a>", "nothing to close with a"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      collect(text);
      ADD_FAILURE() << "no error";
    } catch (const CollectError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(UtilCollect, AMegabyteOfNestingNeitherRecursesNorCrawls) {
  constexpr int kDepth = 150000;  // "<a>" and "</a>": a megabyte in all
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "<a>";
  for (int i = 0; i < kDepth; ++i) text += "</a>";
  ASSERT_GE(text.size(), 1u << 20);
  {
    Element root = collect(text);
    int depth = 0;
    for (const Element* e = &root; !e->children.empty(); e = e->children.front().element()) {
      ++depth;
    }
    EXPECT_EQ(depth, kDepth);
  }  // and torn down here without a deep stack
  try {
    collect(std::string(text, 0, text.size() / 2));
    ADD_FAILURE() << "no error";
  } catch (const CollectError& e) {
    EXPECT_EQ(std::string(e.what()), "unclosed a");
  }
  // Many '<' with no '>' behind them.
  EXPECT_EQ(collect(std::string(1 << 20, '<')).children.size(), 1u);
}

class UtilDisplay : public ::testing::Test {
 protected:
  platform::HeadlessHost host;
  platform::Runtime& rt = host.runtime();
};

TEST_F(UtilDisplay, WrappedTextPutsOneLinePerRowStartingWithAnEmptyOne) {
  auto group = wrappedText(rt, "abc def ghi\nxyz", {.limit = 7});
  ASSERT_EQ(group->numChildren(), 4u);
  std::vector<std::string> lines;
  for (const auto& child : group->children()) {
    lines.push_back(dynamic_cast<const platform::Text&>(*child).text());
  }
  EXPECT_THAT(lines, ElementsAre("", "abc def", "ghi", "xyz"));
  for (std::size_t k = 0; k < group->numChildren(); ++k) {
    const auto& line = *group->child(k);
    EXPECT_EQ(line.y(), std::trunc(1.3 * 12 * static_cast<double>(k)));
    // Left edges at x 0, within half a unit.
    EXPECT_NEAR(line.x() - line.width() / 2, 0, 0.5);
  }
  EXPECT_EQ(group->child(1)->y(), 15);
  EXPECT_EQ(group->child(2)->y(), 31);
}

TEST_F(UtilDisplay, WrappedTextReadsTheSizeFromANumericTextOnly) {
  const std::vector<std::pair<TextSize, double>> cases = {
      {20.0, 20},
      {std::string("20"), 20},
      {std::string(" 18.5 "), 18.5},
      {std::string("big"), 12},
      {std::string(""), 12},
      {std::string("20px"), 12},
  };
  for (const auto& [size, want] : cases) {
    auto group = wrappedText(rt, "a\nb", {.size = size});
    const auto& line = dynamic_cast<const platform::Text&>(*group->child(2));
    EXPECT_EQ(line.fontSize(), want);
    EXPECT_EQ(line.y(), std::trunc(1.3 * want * 2));
  }
  auto red = wrappedText(rt, "x", {.red = 255, .green = 0, .blue = 51});
  EXPECT_EQ(red->child(1)->tint(), (platform::Tint{1, 0, 0.2}));
}

class UtilLinks : public ::testing::Test {
 protected:
  UtilLinks() {
    list = newLinkList(rt);
    list->top = 0;
    list->bottom = 0;
    list->step = [this](const platform::FrameEvent&) { ++steps; };
  }

  std::shared_ptr<LinkButton> button(double x, double y, bool pressedImage = true) {
    LinkOptions options{.defaultImage = "cancelbutton.png",
                        .width = 100,
                        .height = 40,
                        .onRelease =
                            [this](LinkButton& b, const platform::TouchEvent&) {
                              released.push_back(b.buttonID);
                              return true;
                            },
                        .buttonID = "b" + std::to_string(list->numChildren() + 1),
                        .x = x,
                        .y = y};
    if (pressedImage) options.overImage = "settingsbutton.png";
    return newLink(rt, options, list.get());
  }

  platform::TouchEvent at(platform::TouchPhase phase, double x, double y, double timeMs) {
    return {.phase = phase, .x = x, .y = y, .xStart = x, .yStart = y, .timeMs = timeMs, .id = 1};
  }

  platform::HeadlessHost host;
  platform::Runtime& rt = host.runtime();
  std::shared_ptr<LinkList> list;
  std::vector<std::string> released;
  int steps = 0;
};

TEST_F(UtilLinks, NewLinkNeedsADefaultImageAndAReleaseCallback) {
  EXPECT_EQ(newLink(rt, {.defaultImage = "cancelbutton.png"}), nullptr);
  EXPECT_EQ(
      newLink(rt, {.onRelease = [](LinkButton&, const platform::TouchEvent&) { return true; }}),
      nullptr);
  auto b = button(50, 60);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->numChildren(), 2u);
  EXPECT_TRUE(b->defaultImage()->visible());
  EXPECT_FALSE(b->overImage()->visible());
  EXPECT_EQ(b->x(), 50);
  EXPECT_EQ(b->y(), 60);
  EXPECT_EQ(b->buttonID, "b1");
}

// Without a size each image comes at its own, so the button shows and takes touches.
TEST_F(UtilLinks, ImagesGivenNoSizeComeAtTheirOwn) {
  auto b = newLink(rt,
                   {.defaultImage = "cancelbutton.png",
                    .overImage = "settingsbutton.png",
                    .onRelease =
                        [this](LinkButton& button, const platform::TouchEvent&) {
                          released.push_back(button.buttonID);
                          return true;
                        },
                    .buttonID = "own",
                    .x = 240,
                    .y = 100},
                   list.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->defaultImage()->width(), 37);
  EXPECT_EQ(b->defaultImage()->height(), 37);
  EXPECT_EQ(b->overImage()->width(), 57);
  EXPECT_EQ(b->overImage()->height(), 58);
  host.tap(240 + 25, 100);  // beside the default image, inside the hidden pressed one
  EXPECT_THAT(released, IsEmpty());
  host.tap(240 + 15, 100 - 15);
  EXPECT_THAT(released, ElementsAre("own"));
  // A size given for one side only leaves the other at the image's own.
  auto wide =
      newLink(rt, {.defaultImage = "cancelbutton.png",
                   .width = 80,
                   .onRelease = [](LinkButton&, const platform::TouchEvent&) { return true; }});
  EXPECT_EQ(wide->defaultImage()->width(), 80);
  EXPECT_EQ(wide->defaultImage()->height(), 37);
}

TEST_F(UtilLinks, ATapCountsUnderTenUnitsOfTravelAndInsideTheButton) {
  auto b = button(240, 100, false);
  struct Case {
    double dx, dy;
    bool counts;
  };
  // Up and down by 9 counts, 10 does not; sideways travel counts while still inside.
  const std::vector<Case> cases = {{0, 0, true},    {0, 9, true},  {0, -9, true}, {0, 10, false},
                                   {0, -10, false}, {30, 0, true}, {60, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    released.clear();
    list->setY(0);
    host.down(240, 100);
    host.move(240 + c.dx, 100 + c.dy);
    // The list followed the finger, so the release is inside unless it went sideways.
    host.up(240 + c.dx, 100 + c.dy);
    EXPECT_EQ(released.size(), c.counts ? 1u : 0u);
    EXPECT_FALSE(b->isFocus);
  }
}

TEST_F(UtilLinks, ACancelledShortTouchInsideReleasesLikeAnEnd) {
  auto b = button(240, 100, false);
  b->deliverTouch(at(platform::TouchPhase::began, 240, 100, 0));
  b->deliverTouch(at(platform::TouchPhase::cancelled, 242, 104, 30));
  EXPECT_THAT(released, ElementsAre("b1"));
  EXPECT_TRUE(list->stepRunning());
}

TEST_F(UtilLinks, TheListFollowsAtHalfSpeedPastEitherEnd) {
  auto b = button(240, 100, false);
  button(240, 660, false);
  // 600 units of list on a 320-unit screen: it rests between y 0 and 320 - 600 = -280.
  ASSERT_EQ(list->height(), 600);
  b->deliverTouch(at(platform::TouchPhase::began, 240, 100, 0));
  b->deliverTouch(at(platform::TouchPhase::moved, 240, 120, 10));
  EXPECT_EQ(list->y(), 20);  // at rest: the whole way
  b->deliverTouch(at(platform::TouchPhase::moved, 240, 140, 20));
  EXPECT_EQ(list->y(), 30);  // pulled past the top: half
  list->setY(-300);
  b->deliverTouch(at(platform::TouchPhase::moved, 240, 120, 30));
  EXPECT_EQ(list->y(), -310);  // past the bottom: half
  list->bottom = 40;           // the bottom limit moves to -320
  b->deliverTouch(at(platform::TouchPhase::moved, 240, 140, 40));
  EXPECT_EQ(list->y(), -290);
}

TEST_F(UtilLinks, VelocityIsKeptWhenTwoMovesShareATime) {
  auto b = button(240, 100, false);
  // Far-off ends, so the list moves by whole deltas.
  list->top = 1000;
  list->bottom = 1000;
  b->deliverTouch(at(platform::TouchPhase::began, 240, 100, 0));
  EXPECT_EQ(list->prevTime, 0);
  b->deliverTouch(at(platform::TouchPhase::moved, 240, 120, 40));
  EXPECT_DOUBLE_EQ(list->velocity, 20.0 / 40);
  b->deliverTouch(at(platform::TouchPhase::moved, 240, 150, 50));
  EXPECT_DOUBLE_EQ(list->velocity, 30.0 / 10);
  b->deliverTouch(at(platform::TouchPhase::moved, 240, 170, 50));
  EXPECT_DOUBLE_EQ(list->velocity, 3.0);
  EXPECT_TRUE(std::isfinite(list->velocity));
  EXPECT_EQ(list->prevY, 70);
  EXPECT_EQ(list->y(), 70);
  b->deliverTouch(at(platform::TouchPhase::ended, 240, 170, 60));
  EXPECT_EQ(list->lastTime, 60);
}

TEST_F(UtilLinks, ATouchDownStopsTheGlideAndAReleaseStartsIt) {
  auto b = button(240, 100, false);
  list->startStep();
  host.frames(2);
  EXPECT_EQ(steps, 2);
  host.down(240, 100);
  EXPECT_FALSE(list->stepRunning());
  host.frames(2);
  EXPECT_EQ(steps, 2);
  host.up(240, 100);
  EXPECT_TRUE(list->stepRunning());
}

TEST_F(UtilLinks, ThePressedImageShowsOnlyAfterAHundredMillisecondsAtRest) {
  auto b = button(240, 100);
  host.down(240, 100);
  host.frames(1);  // 67 ms after the press
  EXPECT_TRUE(b->defaultImage()->visible());
  host.up(240, 100);
  host.frames(5);
  EXPECT_FALSE(b->overImage()->visible());

  host.down(240, 100);
  host.advanceMs(150);
  EXPECT_TRUE(b->overImage()->visible());
  EXPECT_FALSE(b->defaultImage()->visible());
  host.move(240, 103);  // any move puts it back
  EXPECT_FALSE(b->overImage()->visible());
  host.advanceMs(200);
  EXPECT_FALSE(b->overImage()->visible());
  host.up(240, 103);
  EXPECT_THAT(released, ElementsAre("b1", "b1"));
}

TEST_F(UtilLinks, AHighlightedButtonThatWasRemovedIsLeftAlone) {
  auto first = button(240, 100);
  host.down(240, 100);
  first->removeSelf();
  host.advanceMs(200);  // the check runs, finds the button gone and stops
  EXPECT_TRUE(first->defaultImage()->visible());
  EXPECT_FALSE(first->overImage()->visible());
  host.up(240, 100);
  // Another button takes the highlight over.
  auto second = button(240, 200);
  host.down(240, 200);
  host.advanceMs(200);
  EXPECT_TRUE(second->overImage()->visible());
  host.up(240, 200);
}

TEST_F(UtilLinks, ALinkOpensOnceWhenTheTouchEnds) {
  struct Site : platform::Image, LinkTarget {
    Site() : platform::Image(100, 40) {}
    const std::string& link() const override { return url; }
    std::string url = "https://example.org/quindle";
  };
  auto site = std::make_shared<Site>();
  rt.stage().insert(site);
  site->setPosition(240, 160);
  int calls = 0;
  site->addTouchListener([&](const platform::TouchEvent& e) {
    ++calls;
    return aLink(rt, e);
  });
  host.drag(240, 160, 250, 165, 200);
  EXPECT_GT(calls, 2);
  const auto& lines = rt.log().lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "link https://example.org/quindle"), 1);

  // A target without a link opens nothing.
  auto plain = rt.newImage("cancelbutton.png", 50, 50);
  plain->setPosition(40, 40);
  plain->addTouchListener([&](const platform::TouchEvent& e) { return aLink(rt, e); });
  host.tap(40, 40);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("link ", 0) == 0; }),
            1);
}

}  // namespace
}  // namespace quindle::shell::util

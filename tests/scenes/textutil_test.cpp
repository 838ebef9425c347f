/*
 * Checks the helpers that lay out text: one stacks lines in a group around its origin, one walks a
 * group's children, and one shrinks a row of texts until they stand apart. Blocks are built on a
 * headless host and judged by their children's positions, order and style. The row test compares
 * drawn edges, which depend on scale as well as width.
 */
#include "scenes/textutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/text/text.h"

namespace quindle::scenes {
namespace {

using platform::Text;

std::vector<double> lineYs(const platform::Group& block) {
  std::vector<double> ys;
  for (const auto& child : block.children()) ys.push_back(child->y());
  return ys;
}

std::vector<std::string> lines(int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back("line " + std::to_string(i));
  return out;
}

// At size 12 the default step is 12, and a spacing of 0 makes it 6. An even count puts the line
// after the middle at 0, so four lines start two steps up, at -24. Odd counts from three on sit 3
// higher than symmetric: three lines give -15, -3, 9 instead of -12, 0, 12.
TEST(TextUtil, LinesStackAtTheStepOfTheirCount) {
  platform::HeadlessHost host;
  const struct {
    int count;
    std::optional<double> spacing;
    std::vector<double> ys;
  } cases[] = {
      {0, std::nullopt, {}},
      {1, std::nullopt, {0}},
      {2, std::nullopt, {-12, 0}},
      {3, std::nullopt, {-15, -3, 9}},
      {4, std::nullopt, {-24, -12, 0, 12}},
      {5, std::nullopt, {-27, -15, -3, 9, 21}},
      // A spacing of 0 is a spacing, not the default.
      {4, 0.0, {-12, -6, 0, 6}},
      {1, 0.0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " lines");
    auto block =
        newCenteredMultilineText(host.runtime(), lines(c.count), "PrintBold", 12, c.spacing);
    EXPECT_EQ(block->x(), 0);
    EXPECT_EQ(block->y(), 0);
    EXPECT_EQ(lineYs(*block), c.ys);
  }
}

TEST(TextUtil, EveryLineIsACentredTextOfTheGivenFontInListOrder) {
  platform::HeadlessHost host;
  auto block = newCenteredMultilineText(host.runtime(), {"Puzzle", "Settings"}, "PrintBold", 12,
                                        std::nullopt, true);
  ASSERT_EQ(block->numChildren(), 2u);
  const char* want[] = {"Puzzle", "Settings"};
  for (std::size_t i = 0; i < 2; ++i) {
    auto* line = dynamic_cast<Text*>(block->child(i).get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), want[i]);
    EXPECT_EQ(line->font(), "PrintBold");
    EXPECT_EQ(line->fontSize(), 12);
    EXPECT_EQ(line->x(), 0);
    EXPECT_EQ(line->anchorX(), 0.5);
    EXPECT_EQ(line->anchorY(), 0.5);
    EXPECT_GT(line->width(), 0);
  }
}

// Positions are set once, when the block is built. A smaller font afterwards must not close up the
// lines, so the heights expected here are still those of size 12.
TEST(TextUtil, RestylingThroughLoopGroupKeepsEveryLineInPlace) {
  platform::HeadlessHost host;
  auto block = newCenteredMultilineText(host.runtime(), lines(3), "PrintBold", 12);
  std::vector<const platform::DisplayObject*> visited;
  loopGroup(*block, [&](platform::DisplayObject& child) {
    visited.push_back(&child);
    auto& line = dynamic_cast<Text&>(child);
    line.setFontSize(9);
    line.setColour(0.2, 0.4, 0.6);
  });
  ASSERT_EQ(visited.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(visited[i], block->child(i).get());
  EXPECT_EQ(lineYs(*block), (std::vector<double>{-15, -3, 9}));
  EXPECT_EQ(dynamic_cast<Text&>(*block->child(2)).fontSize(), 9);
  EXPECT_EQ(block->child(0)->tint(), (platform::Tint{0.2, 0.4, 0.6}));

  auto empty = newCenteredMultilineText(host.runtime(), {}, "PrintBold", 12);
  int calls = 0;
  loopGroup(*empty, [&](platform::DisplayObject&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

// Two neighbours that would meet shrink alike, just enough to keep the gap; one that fits stays
// as it is; the ends stay inside the room; nothing goes below a size a parent can read.
TEST(TextUtil, ARowShrinksJustEnoughAndNeverBelowReadable) {
  platform::HeadlessHost host;
  auto& rt = host.runtime();
  const auto word = [&](const std::string& text, double size, double x) {
    auto made = platform::newText(rt, text, {"CoolveticaRg-Regular", size, {}});
    made->setPosition(x, 100);
    return made;
  };
  // Both edges assume a text anchored at its centre, and use the scale because width() stays
  // unscaled.
  const auto right = [](const Text& t) { return t.x() + t.width() * t.xScale() / 2; };
  const auto left = [](const Text& t) { return t.x() - t.width() * t.xScale() / 2; };

  auto a = word("Hintergrund:", 22, 150), b = word("Umrisse:", 22, 260), c = word("An", 22, 440);
  const double aWidth = a->width();
  // The 4 is the gap to keep between neighbours. The centres of the first two are 110 apart, so
  // their scaled half widths may add up to 106, and both take the scale 212 / (sum of their
  // widths).
  fitRow({{a.get(), a->width()}, {b.get(), b->width()}, {c.get(), c->width()}}, 4, 476);
  EXPECT_LT(a->xScale(), 1);
  EXPECT_DOUBLE_EQ(a->xScale(), b->xScale());
  EXPECT_DOUBLE_EQ(a->xScale(), a->yScale());
  EXPECT_NEAR(left(*b) - right(*a), 4, 1e-9);
  EXPECT_DOUBLE_EQ(c->xScale(), 1);
  EXPECT_EQ(a->x(), 150);
  EXPECT_EQ(a->width(), aWidth);

  // The room's ends, and a word whose room would take it below the readable size.
  auto edge = word("Einstellungen", 12, 36);
  // Here the same argument acts as the left end of the room: from a centre at 36 the word may
  // reach 30 to the left, so its scale is 60 / width.
  fitRow({{edge.get(), edge->width()}}, 6, 474);
  EXPECT_LT(edge->xScale(), 1);
  EXPECT_NEAR(left(*edge), 6, 1e-9);
  auto tight = word("Einstellungen", 12, 20);
  // From 19 to 21 leaves one unit on each side of the centre. The readable size wins over the
  // room, so the word sticks out of it.
  fitRow({{tight.get(), tight->width()}}, 19, 21);
  EXPECT_DOUBLE_EQ(tight->fontSize() * tight->yScale(), kSmallestTextSize);
}

}  // namespace
}  // namespace quindle::scenes

// The characters' parts drawn by the engine from the generated sheets: each part is its own
// image at one common position, and the tables' source boxes must make them one figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/imagesheet.h"
#include "platform/host/host.h"
#include "sheets/brimselsprites/charactersheets.h"
#include "sheets/sheettable.h"

namespace quindle::platform {
namespace {

struct Pose {
  const char* character;
  std::vector<int> frames;  // back to front
  int eyes;                 // the frame a blink swaps out
  int blink;                // the frame it swaps in
};

struct InkBox {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  void add(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool empty() const { return x1 < 0; }
};

constexpr double kCentreX = 240, kCentreY = 160;

PixelImage render(const Pose& pose, const std::vector<int>& frames, int width, int height) {
  HeadlessHost host({.width = width, .height = height});
  Runtime& rt = host.runtime();
  const sheets::SheetTable* table =
      sheets::findSheetTable(sheets::characterSheetName(pose.character, 1));
  auto sheet = ImageSheet::load(rt, sheets::characterSheetImage(pose.character), table->getSheet());
  for (int frame : frames) {
    newImageFromSheet(rt, sheet, frame, &rt.stage())->setPosition(kCentreX, kCentreY);
  }
  host.frames(1);
  return host.screenshot();
}

// Where a base-table rectangle of the source box lands on a screen of the given scale.
InkBox screenBox(const sheets::Frame& f, double scale) {
  InkBox b;
  b.add(static_cast<int>((kCentreX - f.sourceWidth / 2.0 + f.sourceX) * scale),
        static_cast<int>((kCentreY - f.sourceHeight / 2.0 + f.sourceY) * scale));
  b.add(static_cast<int>((kCentreX - f.sourceWidth / 2.0 + f.sourceX + f.width) * scale),
        static_cast<int>((kCentreY - f.sourceHeight / 2.0 + f.sourceY + f.height) * scale));
  return b;
}

TEST(CharacterRender, PartsMakeOneFigureAndABlinkChangesOnlyTheEyes) {
  const std::vector<Pose> poses = {
      {"bunny1", {1, 7, 6}, 6, 5},     {"bunny2", {4, 7, 6}, 6, 5}, {"chick1", {5, 9, 4}, 4, 3},
      {"chick2", {7, 11, 6, 3}, 6, 5}, {"chick3", {4, 8, 2}, 2, 1},
  };
  const auto reviewDir = std::filesystem::temp_directory_path() / "quindle_characters";
  std::filesystem::create_directories(reviewDir);
  // 960 x 640 reads the "@2x" sheet with the base rectangles, as a phone would.
  for (const auto& [width, height] : {std::pair{480, 320}, std::pair{960, 640}}) {
    const double scale = width / 480.0;
    for (const Pose& pose : poses) {
      SCOPED_TRACE(std::string(pose.character) + " at " + std::to_string(width));
      PixelImage open = render(pose, pose.frames, width, height);
      writePng(open,
               (reviewDir / (std::string(pose.character) + "_" + std::to_string(width) + ".png"))
                   .string());
      std::vector<int> shut = pose.frames;
      std::replace(shut.begin(), shut.end(), pose.eyes, pose.blink);
      PixelImage closed = render(pose, shut, width, height);

      // One figure around the common position, not parts strewn about.
      const Rgba background = open.at(0, 0);
      InkBox ink;
      for (int y = 0; y < open.height(); ++y) {
        for (int x = 0; x < open.width(); ++x) {
          if (!(open.at(x, y) == background)) ink.add(x, y);
        }
      }
      ASSERT_FALSE(ink.empty());
      EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, kCentreX * scale, 40 * scale);
      EXPECT_LT(ink.x0, kCentreX * scale);
      EXPECT_GT(ink.x1, kCentreX * scale);

      // Every pixel the blink changes lies where the two eye frames are drawn.
      const auto& frames =
          sheets::findSheetTable(sheets::characterSheetName(pose.character, 1))->getSheet().frames;
      InkBox eyes = screenBox(frames[static_cast<std::size_t>(pose.eyes - 1)], scale);
      InkBox blink = screenBox(frames[static_cast<std::size_t>(pose.blink - 1)], scale);
      const int slack = 2 + static_cast<int>(scale);
      int changed = 0, outside = 0;
      for (int y = 0; y < open.height(); ++y) {
        for (int x = 0; x < open.width(); ++x) {
          const Rgba a = open.at(x, y), b = closed.at(x, y);
          if (a == b) continue;
          ++changed;
          auto inside = [&](const InkBox& box) {
            return x >= box.x0 - slack && x <= box.x1 + slack && y >= box.y0 - slack &&
                   y <= box.y1 + slack;
          };
          if (!inside(eyes) && !inside(blink)) ++outside;
        }
      }
      EXPECT_GT(changed, 0) << "the blink frame draws the same as the open eyes";
      EXPECT_EQ(outside, 0);
    }
  }
}

}  // namespace
}  // namespace quindle::platform

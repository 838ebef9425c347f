// The character and vehicle sheets: every part drawn inside its frame; parts cut from the
// generated sheet line up into one whole character, and a blink changes only the eyes.
#include "characters.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cars.h"
#include "inkbox.h"
#include "sheets/brimselsprites/charactersheets.h"
#include "sheets/carsprites/carsheets.h"

namespace assetgen {
namespace {

namespace sheets = quindle::sheets;
using testing::Box;
using testing::inkBox;

const sheets::SheetTable& table(std::string_view character) {
  return *sheets::findSheetTable(sheets::characterSheetName(character, 1));
}

// Every part alone in an enlarged box, so ink past the source box is seen too.
void expectPartsInsideFrames(const sheets::SheetTable& t,
                             const std::function<void(cairo_t*, std::string_view)>& draw) {
  const int margin = 40;
  for (const auto& [name, number] : t.frameIndex()) {
    const auto& f = t.getSheet().frames[static_cast<size_t>(number - 1)];
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.sourceWidth + 2 * margin,
                                                    f.sourceHeight + 2 * margin);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, margin, margin);
    draw(cr, name);
    cairo_destroy(cr);
    Box b = inkBox(s);
    cairo_surface_destroy(s);
    SCOPED_TRACE(name);
    ASSERT_FALSE(b.empty()) << "nothing drawn";
    // What lies outside the rectangle is cut off in the sheet; allow an anti-aliased pixel.
    EXPECT_GE(b.x0 - margin, f.sourceX - 1);
    EXPECT_GE(b.y0 - margin, f.sourceY - 1);
    EXPECT_LE(b.x1 - margin, f.sourceX + f.width + 1);
    EXPECT_LE(b.y1 - margin, f.sourceY + f.height + 1);
  }
}

TEST(CharacterSheets, EveryPartLiesInsideItsFrame) {
  for (auto character : sheets::kCharacters) {
    expectPartsInsideFrames(table(character), [character](cairo_t* cr, std::string_view name) {
      drawCharacterPart(cr, character, name);
    });
  }
}

// The vehicles' tables are the one layout of their sheets: a part redrawn larger than its
// frame would be cut off in the game, so it must come with a table that holds it.
TEST(CarSheets, EveryPartLiesInsideItsFrame) {
  for (auto figure : sheets::kCarFigures) {
    SCOPED_TRACE(figure);
    expectPartsInsideFrames(
        *sheets::findSheetTable(sheets::carSheetName(figure)),
        [figure](cairo_t* cr, std::string_view name) { drawCarPart(cr, figure, name); });
  }
}

// Composites the frames the way the display list does: each frame's rectangle, cut from the
// sheet image, at its place in the source box. Saved beside the test for review.
cairo_surface_t* assemble(std::string_view character, const std::vector<int>& frames,
                          cairo_surface_t* sheetImage) {
  const auto& t = table(character);
  const auto& first = t.getSheet().frames[0];
  cairo_surface_t* out =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, first.sourceWidth, first.sourceHeight);
  cairo_t* cr = cairo_create(out);
  for (int n : frames) {
    const auto& f = t.getSheet().frames[static_cast<size_t>(n - 1)];
    cairo_save(cr);
    cairo_rectangle(cr, f.sourceX, f.sourceY, f.width, f.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, sheetImage, f.sourceX - f.x, f.sourceY - f.y);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  return out;
}

struct Pose {
  const char* character;
  std::initializer_list<int> frames;  // back to front, as the character's parts are stacked
  int blinkFrame;                     // the frame that replaces frameToBlink in a blink
  int frameToBlink;
};

TEST(CharacterSheets, PartsFromTheGeneratedSheetMakeOneCharacter) {
  const std::string tree = QUINDLE_ASSET_DIR;
  const Pose poses[] = {
      {"bunny1", {1, 7, 6}, 5, 6},     {"bunny2", {4, 7, 6}, 5, 6}, {"chick1", {5, 9, 4}, 3, 4},
      {"chick2", {7, 11, 6, 3}, 5, 6}, {"chick3", {4, 8, 2}, 1, 2},
  };
  const auto reviewDir = std::filesystem::temp_directory_path() / "assetgen_tests";
  std::filesystem::create_directories(reviewDir);
  for (const auto& pose : poses) {
    SCOPED_TRACE(pose.character);
    std::string file = tree + "/" + sheets::characterSheetImage(pose.character);
    cairo_surface_t* sheet = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS) << file;

    cairo_surface_t* whole = assemble(pose.character, pose.frames, sheet);
    cairo_surface_write_to_png(
        whole, (reviewDir / (std::string(pose.character) + "_assembled.png")).c_str());
    // One character: its ink is one figure in the middle of the box, not parts strewn about.
    Box b = inkBox(whole);
    const int w = cairo_image_surface_get_width(whole), h = cairo_image_surface_get_height(whole);
    EXPECT_LT(std::abs((b.x0 + b.x1) / 2 - w / 2), w / 5);
    EXPECT_GT(b.y1 - b.y0, h / 2);

    // The blink: replace the eyes frame and compare the two composites pixel by pixel.
    std::vector<int> blinkFrames(pose.frames);
    std::replace(blinkFrames.begin(), blinkFrames.end(), pose.frameToBlink, pose.blinkFrame);
    cairo_surface_t* blink = assemble(pose.character, blinkFrames, sheet);
    const auto& t = table(pose.character);
    const auto& open = t.getSheet().frames[static_cast<size_t>(pose.frameToBlink - 1)];
    const auto& shut = t.getSheet().frames[static_cast<size_t>(pose.blinkFrame - 1)];
    const int ex0 = std::min(open.sourceX, shut.sourceX),
              ey0 = std::min(open.sourceY, shut.sourceY);
    const int ex1 = std::max(open.sourceX + open.width, shut.sourceX + shut.width);
    const int ey1 = std::max(open.sourceY + open.height, shut.sourceY + shut.height);
    cairo_surface_flush(whole);
    cairo_surface_flush(blink);
    const auto* a = cairo_image_surface_get_data(whole);
    const auto* c = cairo_image_surface_get_data(blink);
    const int stride = cairo_image_surface_get_stride(whole);
    int changedOutside = 0, changedInside = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        bool differs = std::memcmp(a + y * stride + x * 4, c + y * stride + x * 4, 4) != 0;
        bool inEyes = x >= ex0 && x < ex1 && y >= ey0 && y < ey1;
        (inEyes ? changedInside : changedOutside) += differs;
      }
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 20) << "the blink shows";
    cairo_surface_destroy(blink);
    cairo_surface_destroy(whole);
    cairo_surface_destroy(sheet);
  }
}

}  // namespace
}  // namespace assetgen

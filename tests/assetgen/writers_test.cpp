// Failures of the generator name their file; fonts that cannot show a text are errors.
#include "writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "generator.h"
#include "imagefiles.h"
#include "text.h"

namespace assetgen {
namespace {

// Creates the shared folder on demand and returns a path in it. Names are fixed and nothing is
// deleted, so a later run overwrites the files of an earlier one.
std::filesystem::path scratch(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / "assetgen_tests";
  std::filesystem::create_directories(dir);
  return dir / name;
}

TEST(Writers, UnwritableFileIsAnErrorNamingIt) {
  // A plain file where a folder must go.
  auto blocker = scratch("blocker");
  // The temporary stream closes at the end of this statement, so the file exists before the
  // writers run. No path can be created beneath a plain file, whatever rights the user has, which
  // makes the failure dependable.
  std::ofstream(blocker) << "x";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  const std::string png = (blocker / "a.png").string();
  const std::string jpg = (blocker / "sub" / "a.jpg").string();
  // Written out instead of EXPECT_THROW because the message is examined: it must contain the full
  // path.
  try {
    writePng(s, png);
    ADD_FAILURE() << "no error";
  } catch (const WriteError& e) {
    EXPECT_NE(std::string(e.what()).find(png), std::string::npos) << e.what();
  }
  EXPECT_THROW(writeJpeg(s, jpg), WriteError);
  EXPECT_THROW(writeWav({0.1f, 0.2f}, 44100, (blocker / "a.wav").string()), WriteError);
  cairo_surface_destroy(s);
}

TEST(Writers, JpegAndPngCarryTheSurfaceSize) {
  // Unequal sides let a swap of width and height show up, though only one side of each file is
  // compared.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 37, 21);
  writePng(s, scratch("s.png").string());
  writeJpeg(s, scratch("s.jpg").string());
  cairo_surface_destroy(s);
  auto png = testing::pngSize(testing::readBytes(scratch("s.png").string()));
  auto jpg = testing::jpegSize(testing::readBytes(scratch("s.jpg").string()));
  ASSERT_TRUE(png && jpg);
  EXPECT_EQ(png->width, 37);
  EXPECT_EQ(jpg->height, 21);
}

TEST(Writers, SoundsComeOutAtOneLoudnessWithoutClicks) {
  const int rate = 44100;
  auto tone = [&](float amplitude) {
    // A quarter of a second, 11025 samples; the step of 0.05 radians per sample makes a tone of
    // about 351 Hz.
    std::vector<float> s(rate / 4);
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * float(std::sin(i * 0.05));
    return s;
  };
  auto rms = [](const std::vector<float>& s) {
    double e = 0;
    for (float v : s) e += double(v) * v;
    return std::sqrt(e / double(s.size()));
  };
  auto quiet = masterSound(tone(0.05f), rate);
  auto loud = masterSound(tone(0.9f), rate);
  // The inputs differ 18-fold in amplitude, yet after mastering their RMS levels may differ by no
  // more than 0.005.
  EXPECT_NEAR(rms(quiet), rms(loud), 0.005);
  for (const auto& s : {quiet, loud}) {
    EXPECT_NEAR(s.front(), 0, 1e-6);
    EXPECT_NEAR(s.back(), 0, 1e-6);
    for (float v : s) ASSERT_LE(std::fabs(v), 0.9f);
  }

  writeWav(tone(0.5f), rate, scratch("t.wav").string());
  auto b = testing::readBytes(scratch("t.wav").string());
  // The 44-byte header is followed by two bytes for each of the 11025 samples, 22094 bytes in all.
  // The check is fatal because header bytes are indexed next.
  ASSERT_EQ(b.size(), 44u + 2 * (rate / 4));
  EXPECT_EQ(b[22], 1);                                // mono
  // The rate is stored little-endian: 44100 is the bytes 68, 172 and 0, and 68 + 172 * 256 gives
  // it back.
  EXPECT_EQ(b[24] | b[25] << 8 | b[26] << 16, rate);  // sample rate
  EXPECT_EQ(b[34], 16);                               // bits
}

TEST(Text, MissingFontIsAnErrorNotABlankImage) {
  EXPECT_THROW(requireFontCovers({"No Such Font Family", true, 20}, "Hello"), FontError);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 40);
  cairo_t* cr = cairo_create(s);
  // Drawing must raise the same error as the direct check above. The macro catches it, so the
  // context and surface are still released below.
  EXPECT_THROW(
      drawTextInBox(cr, "Hello", {"No Such Font Family", true, 20}, 0, 0, 100, 40, kWhite, kInk, 1),
      FontError);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

TEST(Text, FontMustCoverTheScript) {
  // A Latin font has no Arabic or Han glyphs; the fonts meant for them do.
  EXPECT_THROW(requireFontCovers({"DejaVu Serif", true, 20}, "ألغاز"), FontError);
  EXPECT_THROW(requireFontCovers({"Noto Sans", true, 20}, "拼图"), FontError);
  EXPECT_NO_THROW(requireFontCovers({"Noto Sans Arabic", true, 20}, "ألغاز رائعة"));
  EXPECT_NO_THROW(requireFontCovers({"Noto Sans CJK SC", true, 20}, "拼图"));
  try {
    // The "a" is covered by the font and the second character is not, so the message must name the
    // code point that is missing, U+62FC, and not merely the start of the text.
    requireFontCovers({"DejaVu Serif", true, 20}, "a拼");
    ADD_FAILURE() << "no error";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("U+62FC"), std::string::npos) << e.what();
  }
}

TEST(Text, DrawsInkInsideTheBox) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 40);
  cairo_t* cr = cairo_create(s);
  drawTextInBox(cr, "Parents", {"DejaVu Sans", true, 30}, 0, 0, 120, 40, kWhite, kInk, 2);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const auto* px = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s), inked = 0, edge = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      bool on = px[y * stride + x * 4 + 3] > 0;
      inked += on;
      // Ink in the first or last column would mean that the word touches the side of the box or is
      // cut off there.
      if (on && (x == 0 || x == 119)) ++edge;
    }
  }
  cairo_surface_destroy(s);
  // A floor of 400 out of 4800 pixels rules out a blank or nearly blank result.
  EXPECT_GT(inked, 400);
  EXPECT_EQ(edge, 0) << "text is shrunk to fit the box";
}

TEST(Render, SameImageTwiceGivesTheSameBytes) {
  ImageAsset a{"x.png", 40, 30, true, [](cairo_t* cr) {
                 egg(cr, 20, 15, 26, eggLook(2), 0.3);
                 drawTextInBox(cr, "Ab", {"DejaVu Sans", true, 12}, 0, 0, 40, 30, kWhite, kInk, 1);
               }};
  // Factor 4 renders the 40 by 30 image at 160 by 120, so repeatability is checked for a scaled
  // twin as well as for the plain size.
  for (int factor : {1, 4}) {
    cairo_surface_t* s1 = renderImage(a, factor);
    cairo_surface_t* s2 = renderImage(a, factor);
    ASSERT_EQ(cairo_image_surface_get_width(s1), 40 * factor);
    // Stride times height takes in any padding at the row ends, so those bytes must match too.
    size_t n = size_t(cairo_image_surface_get_stride(s1)) * cairo_image_surface_get_height(s1);
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(s1), cairo_image_surface_get_data(s2), n),
              0);
    cairo_surface_destroy(s1);
    cairo_surface_destroy(s2);
  }
}

TEST(Render, FailedDrawingNamesTheAsset) {
  ImageAsset a{
      "broken.png", 10, 10, true, [](cairo_t* cr) {
        drawTextInBox(cr, "x", {"No Such Font Family", true, 12}, 0, 0, 10, 10, kWhite, kInk, 0);
      }};
  // The error is thrown inside the draw callback and must reach the caller of renderImage() still
  // as a FontError.
  EXPECT_THROW(renderImage(a, 1), FontError);
}

}  // namespace
}  // namespace assetgen

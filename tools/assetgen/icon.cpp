// The game's icon for the desktop window: the splash's smiling sun over a meadow with an egg,
// on a rounded tile.
#include <cairo-svg.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "generator.h"
#include "kit.h"
#include "registry.h"
#include "writers.h"

namespace assetgen {

namespace {

// Side of the square the drawing is laid out in. It is a double, so size / kSize keeps its
// fraction: the 48 pixel icon is scaled by 0.1875.
constexpr double kSize = 256;
constexpr double kCorner = 52;
constexpr double kMargin = 8;

void icon(cairo_t* cr) {
  const double inner = kSize - 2 * kMargin;
  cairo_save(cr);
  // The clip keeps the scenery inside the rounded tile. cairo_clip uses the path up, which is why
  // the same outline is built again for the border.
  roundRectPath(cr, kMargin, kMargin, inner, inner, kCorner);
  cairo_clip(cr);
  sky(cr, kSize, kSize, hex(0x6cc4ff), hex(0xd4f0ff));
  sun(cr, 96, 92, 46, true);
  cloud(cr, 190, 70, 70);
  hill(cr, 0, kSize, 190, 10, 1.2, 0.6, kSize, hex(0x9ad86a));
  hill(cr, 0, kSize, 214, 8, 1.6, 2.0, kSize, hex(0x72c04e));
  flower(cr, 56, 220, 10, hex(0xff7aa8), hex(0xffd84a), 5);
  flower(cr, 120, 232, 8, hex(0xffffff), hex(0xffd84a), 5);
  egg(cr, 184, 196, 64, eggLook(2), 0.18);
  cairo_restore(cr);
  // Drawn after the restore, so the 7 unit border is not cut to its inner half; the 3.5 units that
  // fall outside the tile fit in the margin of 8.
  roundRectPath(cr, kMargin, kMargin, inner, inner, kCorner);
  strokeInk(cr, 7);
}

}  // namespace

void writeDesktopIcons(const std::string& folder, const std::string& name) {
  // The sizes a desktop looks for under hicolor, each drawn afresh rather than scaled down.
  for (const int size : {48, 64, 128, 256, 512}) {
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const auto dir = std::filesystem::path(folder) / "hicolor" / sizeName / "apps";
    // Folders that already exist are no error here; a real failure throws
    // std::filesystem::filesystem_error.
    std::filesystem::create_directories(dir);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kSize, size / kSize);
    icon(cr);
    cairo_destroy(cr);
    writePng(surface, (dir / (name + ".png")).string());
    cairo_surface_destroy(surface);
  }
  const auto dir = std::filesystem::path(folder) / "hicolor" / "scalable" / "apps";
  std::filesystem::create_directories(dir);
  const std::string svg = (dir / (name + ".svg")).string();
  cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kSize, kSize);
  // Pixels, as icon themes measure their icons.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  icon(cr);
  cairo_destroy(cr);
  // Finishing writes out the rest of the SVG, so a failed write shows in the status, which has to
  // be read before destroy releases the surface.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + svg + ": " + cairo_status_to_string(status));
  }
}

void registerIcon() {
  addImage({"icon.png", static_cast<int>(kSize), static_cast<int>(kSize), false, icon});
}

}  // namespace assetgen

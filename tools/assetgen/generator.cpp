/*
 * Turns the registered images and sounds into files, and can also lay the images out on one
 * labelled contact sheet. Both generate and manifest expand images through twinsOf and withSuffix,
 * so the paths written and the paths listed agree. generate makes one job per file, shares the
 * jobs among threads, gathers failures as text and writes the manifest last. renderImage does the
 * drawing for the files and for the contact sheet. Registration has to be finished first, because
 * the jobs keep pointers into the registries.
 */
#include "generator.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "writers.h"

namespace assetgen {

std::vector<Twin> twinsOf(const ImageAsset& asset) {
  if (!asset.twins) return {{1, ""}};
  return {{1, ""}, {2, "@2x"}, {4, "@4x"}};
}

std::string withSuffix(const std::string& name, const std::string& suffix) {
  auto dot = name.rfind('.');
  if (dot == std::string::npos) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

ImageFormat formatOf(const std::string& name) {
  // The length test keeps the unsigned subtraction from wrapping on short names. The match is
  // case-sensitive, and every other ending means PNG.
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0 ? ImageFormat::Jpeg
                                                                          : ImageFormat::Png;
}

std::vector<ManifestEntry> manifest() {
  std::vector<ManifestEntry> out;
  for (const auto& img : images()) {
    for (const auto& t : twinsOf(img)) {
      // Lists the real pixel size, so a 45 by 45 image appears as 45, 90 and 180.
      out.push_back({withSuffix(img.name, t.suffix), img.width * t.factor, img.height * t.factor});
    }
  }
  for (const auto& snd : sounds()) out.push_back({snd.name, 0, 0});
  return out;
}

std::string manifestText() {
  std::ostringstream os;
  os << "# path width height (sounds: 0 0)\n";
  for (const auto& e : manifest()) os << e.path << ' ' << e.width << ' ' << e.height << '\n';
  return os.str();
}

// The caller owns the returned surface and must destroy it; on a throw it has already been
// released here.
cairo_surface_t* renderImage(const ImageAsset& asset, int factor) {
  const int w = asset.width * factor;
  const int h = asset.height * factor;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // Draw callbacks work in base units at every factor. Twins are drawn afresh at their own
  // resolution, not enlarged from the small picture.
  cairo_scale(cr, factor, factor);
  try {
    asset.draw(cr);
  } catch (...) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw;
  }
  // Cairo errors stick to the context, so one check after drawing covers every call before it,
  // including a failed surface creation. It has to be read before the context is destroyed.
  cairo_status_t st = cairo_status(cr);
  cairo_destroy(cr);
  if (st != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error(asset.name + ": drawing failed: " + cairo_status_to_string(st));
  }
  return surface;
}

GenerateResult generate(const std::string& outDir, unsigned threads) {
  struct Job {
    double cost;
    std::function<void()> run;
  };
  std::vector<Job> jobs;
  std::mutex errorLock;
  GenerateResult result;
  auto fail = [&](const std::string& what) {
    // Workers call this at the same time, so the list is guarded. The pushes after the join need
    // no lock, since one thread is left.
    std::lock_guard<std::mutex> lock(errorLock);
    result.errors.push_back(what);
  };
  auto root = std::filesystem::path(outDir);

  for (const auto& img : images()) {
    for (const auto& t : twinsOf(img)) {
      // The job runs after this loop, so it keeps a pointer to the registry's entry, which must
      // stay in place until the threads are joined.
      const ImageAsset* a = &img;
      std::string path = (root / withSuffix(img.name, t.suffix)).string();
      int factor = t.factor;
      // The cost is the pixel count, worked out in double so that large pictures cannot overflow
      // int: 128 by 128 at factor 4 gives 262144.
      jobs.push_back({double(img.width) * img.height * factor * factor, [a, path, factor, &fail] {
                        cairo_surface_t* s = nullptr;
                        try {
                          s = renderImage(*a, factor);
                        } catch (const std::exception& e) {
                          // Failures become text inside the job, because an exception that leaves
                          // a thread's function ends the program. There is no surface to release
                          // at this point.
                          fail("cannot draw " + path + ": " + e.what());
                          return;
                        }
                        try {
                          if (formatOf(a->name) == ImageFormat::Jpeg) {
                            writeJpeg(s, path);
                          } else {
                            writePng(s, path);
                          }
                        } catch (const std::exception& e) {
                          fail(e.what());
                        }
                        // Reached whether the write succeeded or its exception was caught above.
                        cairo_surface_destroy(s);
                      }});
    }
  }
  for (const auto& snd : sounds()) {
    const SoundAsset* a = &snd;
    std::string path = (root / snd.name).string();
    // Sounds have no pixel count, so they get a fixed cost, ranking them beside an image of about
    // 316 by 316 pixels.
    jobs.push_back({1e5, [a, path, &fail] {
                      try {
                        writeWav(a->synth(a->sampleRate), a->sampleRate, path);
                      } catch (const std::exception& e) {
                        fail(e.what());
                      }
                    }});
  }
  // Largest first, so no big picture is left for the end of the run.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const Job& a, const Job& b) { return a.cost > b.cost; });

  std::atomic<size_t> next{0};
  auto worker = [&] {
    // The atomic increment hands each index to exactly one thread. The job list must not change
    // once the workers start.
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i].run();
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 4 threads means 3 in the pool, while 0 or 1
  // means none.
  for (unsigned i = 1; i < std::max(1u, threads); ++i) pool.emplace_back(worker);
  worker();
  // The jobs and workers refer to locals of this function, so every thread must be joined before
  // the results are read or the function returns.
  for (auto& t : pool) t.join();

  const std::string manifestPath = (root / "manifest.txt").string();
  {
    // Written under a temporary name and renamed once complete, so a failed write leaves an
    // earlier manifest as it was.
    std::ofstream m(manifestPath + ".tmp", std::ios::binary);
    m << manifestText();
    // Closing flushes the last data, so a late write error shows up in the test below.
    m.close();
    std::error_code ec;
    if (!m) {
      result.errors.push_back("cannot write " + manifestPath);
    } else {
      std::filesystem::rename(manifestPath + ".tmp", manifestPath, ec);
      if (ec) result.errors.push_back("cannot write " + manifestPath + ": " + ec.message());
    }
  }
  // Threads finish in no fixed order; sorting makes the report independent of timing.
  std::sort(result.errors.begin(), result.errors.end());
  // Counts the jobs plus the manifest, including those that failed; the errors list tells them
  // apart.
  result.files = static_cast<int>(jobs.size()) + 1;
  return result;
}

namespace {

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // Whole cells are drawn even at the right and bottom edges: a width of 20 takes three cells, 24
  // units, and the clip cuts off the rest.
  cairo_clip(cr);
  const double cell = 8;
  for (int j = 0; j * cell < h; ++j) {
    for (int i = 0; i * cell < w; ++i) {
      double g = (i + j) % 2 ? 0.80 : 0.92;
      cairo_set_source_rgb(cr, g, g, g);
      cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace

namespace {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool matchesFilter(const std::string& name, const std::string& filter) {
  // Ignores case and matches anywhere in the name, folder included; an empty filter matches every
  // image.
  return lowerCase(name).find(lowerCase(filter)) != std::string::npos;
}

void writeContactSheet(const std::string& path, const std::string& filter) {
  // Path and folder are checked before anything is drawn, so a wrong one fails at once.
  const std::string extension = lowerCase(std::filesystem::path(path).extension().string());
  const bool jpeg = extension == ".jpg" || extension == ".jpeg";
  if (!jpeg && extension != ".png") {
    throw std::runtime_error("a contact sheet is a .png or .jpg file, not " + path);
  }
  // A mistyped folder is an error, not a new folder somewhere unexpected.
  const auto folder = std::filesystem::path(path).parent_path();
  if (std::error_code ec; !folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    throw std::runtime_error("the folder " + folder.string() + " does not exist");
  }
  const double cellW = 420, cellH = 370, label = 18, pad = 10;
  std::vector<const ImageAsset*> all;
  for (const auto& img : images()) {
    if (matchesFilter(img.name, filter)) all.push_back(&img);
  }
  if (all.empty()) throw std::runtime_error("no image matches \"" + filter + "\"");
  const int columns = static_cast<int>(std::min<size_t>(8, all.size()));
  // Rounds up: 9 images in 8 columns give (9 + 7) / 8 = 2 rows. The check for an empty list above
  // also keeps this from dividing by zero.
  const int rows = static_cast<int>((all.size() + columns - 1) / columns);
  const int sheetW = static_cast<int>(columns * cellW);
  const int sheetH = static_cast<int>(rows * cellH);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.24);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 9");
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);

  for (size_t i = 0; i < all.size(); ++i) {
    const auto& img = *all[i];
    const double cx = static_cast<double>(i % columns) * cellW;
    const double cy = static_cast<double>(i / columns) * cellH;
    // Leaves 400 by 332 for the picture, above the strip for its label.
    const double boxW = cellW - 2 * pad, boxH = cellH - 2 * pad - label;
    // Small images are shown twice as large, from their "@2x" twin where there is one.
    int factor = img.twins && img.width * 2 <= boxW && img.height * 2 <= boxH ? 2 : 1;
    // Only ever shrinks. An 800 by 600 image gets min(1, 0.5, 0.553) = 0.5 and is shown at 400 by
    // 300; a 128 by 128 image with twins uses factor 2 and stays at 256 by 256.
    double fit = std::min({1.0, boxW / (img.width * factor), boxH / (img.height * factor)});
    double w = img.width * factor * fit, h = img.height * factor * fit;
    double x = cx + pad + (boxW - w) / 2, y = cy + pad + (boxH - h) / 2;
    checkerboard(cr, x, y, w, h);
    try {
      cairo_surface_t* s = renderImage(img, factor);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, fit, fit);
      // The source is fixed to the transformation in force when it is set, so the translate and
      // scale must come first.
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(s);
    } catch (const std::exception& e) {
      // One image that cannot be drawn leaves a red box in its cell, and the rest of the sheet
      // goes on.
      cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
    }
    // The label gives the base size, even where the twin is shown.
    std::string text =
        img.name + "  " + std::to_string(img.width) + "x" + std::to_string(img.height);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, cx + pad, cy + cellH - pad - label + 2);
    pango_cairo_show_layout(cr, layout);
  }
  g_object_unref(layout);
  cairo_destroy(cr);
  if (jpeg) {
    writeJpeg(sheet, path);
  } else {
    writePng(sheet, path);
  }
  cairo_surface_destroy(sheet);
}

}  // namespace assetgen

// Renders the registered assets into a tree, lists them in the manifest and draws the contact
// sheet. main() is a thin shell around these.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "registry.h"

namespace assetgen {

// The resolution twins of an image: factor and the suffix that goes before the extension.
struct Twin {
  int factor;
  const char* suffix;
};
std::vector<Twin> twinsOf(const ImageAsset& asset);

// "puzzle3.jpg" with "@2x" gives "puzzle3@2x.jpg".
std::string withSuffix(const std::string& name, const std::string& suffix);

ImageFormat formatOf(const std::string& name);

// One file of the tree with its pixel size; sounds have width and height 0.
struct ManifestEntry {
  std::string path;
  int width = 0;
  int height = 0;
};
// Every file that generate() writes, in registration order. Built from the registry, so the
// generator and the tests that check its output read the very same table.
std::vector<ManifestEntry> manifest();
std::string manifestText();

// Draws one image at the factor into a new surface. Throws std::runtime_error naming the asset
// when drawing fails (a missing font, a Cairo error).
cairo_surface_t* renderImage(const ImageAsset& asset, int factor);

struct GenerateResult {
  int files = 0;
  std::vector<std::string> errors;
};
// Writes every file and "manifest.txt" under outDir, on `threads` workers.
GenerateResult generate(const std::string& outDir, unsigned threads);

// Whether the image's name (its path under the asset root) holds the text, in any case.
bool matchesFilter(const std::string& name, const std::string& filter);

// One picture showing every image whose name matches `filter`, each with its name: a PNG, or a
// JPEG for a name ending in ".jpg" or ".jpeg". Throws std::runtime_error, before drawing
// anything, for another file name or a folder that does not exist.
void writeContactSheet(const std::string& path, const std::string& filter = "");

// The window icon's drawing as the desktop's icon theme wants it, under
// folder/hicolor/SIZE/apps/NAME.png for each size and folder/hicolor/scalable/apps/NAME.svg.
void writeDesktopIcons(const std::string& folder, const std::string& name);

}  // namespace assetgen

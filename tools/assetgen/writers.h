// File writers of the generator. Each throws WriteError naming the file when it cannot write.
#pragma once

#include <cairo.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

struct WriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes to a temporary file beside the target and renames it, so an interrupted run never
// leaves a truncated file that a later run would take for a finished one.
void writePng(cairo_surface_t* surface, const std::string& path);
// Opaque picture; transparent pixels are flattened onto white.
void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality = 90);
// 16-bit mono. The samples are normalised to one loudness, peaks kept below full scale, and the
// ends faded so nothing clicks.
void writeWav(std::vector<float> samples, int sampleRate, const std::string& path);

// The shaping done by writeWav, exposed for tests.
std::vector<float> masterSound(std::vector<float> samples, int sampleRate);

}  // namespace assetgen

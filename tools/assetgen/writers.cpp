/*
 * Turns cairo surfaces into PNG or JPEG files and float samples into WAV files. Each writer gets a
 * stream from openForWrite, which creates missing folders and opens the temporary file, then hands
 * it to finish, which closes it and lets commit rename it to its final path. The order matters:
 * until finish has succeeded, nothing appears under the target name. Sound passes through
 * masterSound before it is converted to integers.
 */
#include "writers.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace assetgen {
namespace {

// Opening, clean-up and renaming each derive the name here, so they must agree on it.
std::string tempPath(const std::string& path) { return path + ".tmp"; }

void commit(const std::string& path) {
  std::error_code ec;
  std::filesystem::rename(tempPath(path), path, ec);
  if (ec) {
    std::filesystem::remove(tempPath(path), ec);
    throw WriteError("cannot write " + path + ": " + ec.message());
  }
}

void makeParent(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  // A bare name such as "a.png" has no parent, and create_directories would report an error for an
  // empty path.
  if (parent.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) throw WriteError("cannot write " + path + ": " + ec.message());
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWrite(const std::string& path) {
  makeParent(path);
  File f(std::fopen(tempPath(path).c_str(), "wb"));
  if (!f) throw WriteError("cannot write " + path + ": " + std::strerror(errno));
  return f;
}

// Takes ownership of the stream, because the file must be closed before it is renamed.
void finish(File f, const std::string& path) {
  bool ok = std::ferror(f.get()) == 0;
  // fclose flushes the last buffered bytes, so it can fail even when ferror was clear. It stands
  // first so that it runs either way, and release keeps FileCloser from closing the stream twice.
  ok = std::fclose(f.release()) == 0 && ok;
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(tempPath(path), ec);
    throw WriteError("cannot write " + path + ": write failed");
  }
  commit(path);
}

cairo_status_t appendToFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<FILE*>(closure)) == length
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// Lowest byte first on any host: 0x1234 in 2 bytes becomes 0x34, 0x12.
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void writePng(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  File f = openForWrite(path);
  cairo_status_t st = cairo_surface_write_to_png_stream(surface, appendToFile, f.get());
  if (st != CAIRO_STATUS_SUCCESS) {
    // Close before removing, as some systems refuse to delete an open file.
    f.reset();
    std::error_code ec;
    std::filesystem::remove(tempPath(path), ec);
    throw WriteError("cannot write " + path + ": " + cairo_status_to_string(st));
  }
  finish(std::move(f), path);
}

void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  File f = openForWrite(path);

  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f.get());
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space set above and overwrite quality and sampling, so
  // those two are set afterwards.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Full-resolution chroma keeps the bold coloured outlines crisp.
  cinfo.comp_info[0].h_samp_factor = 1;
  cinfo.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Rows lie stride bytes apart, which may exceed w * 4. Pixels are read as native 32-bit words
    // with alpha in the top byte, so the surface must be ARGB32.
    const auto* px = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = px[x];
      int a = static_cast<int>(p >> 24);
      // Premultiplied colour over white.
      for (int c = 0; c < 3; ++c) {
        // c = 0, 1, 2 picks red, green, blue. Half-transparent red 0x80800000 has a = 128, giving
        // 128 + 127 = 255 for red and 127 for the others.
        int v = static_cast<int>((p >> (16 - 8 * c)) & 0xff) + (255 - a);
        row[static_cast<size_t>(x) * 3 + static_cast<size_t>(c)] =
            static_cast<JSAMPLE>(std::min(v, 255));
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  finish(std::move(f), path);
}

std::vector<float> masterSound(std::vector<float> s, int sampleRate) {
  if (s.empty()) return s;
  double mean = 0;
  for (float v : s) mean += v;
  mean /= static_cast<double>(s.size());
  double energy = 0;
  float peak = 0;
  for (float& v : s) {
    v = static_cast<float>(v - mean);
    energy += static_cast<double>(v) * v;
    peak = std::max(peak, std::fabs(v));
  }
  // Silence has no level to scale, and going on would divide by zero.
  if (peak <= 0) return s;
  const double rms = std::sqrt(energy / static_cast<double>(s.size()));
  // One loudness for every sound (RMS about -16 dBFS), but never above -1 dBFS at a peak.
  const double targetRms = 0.158;
  const double peakLimit = 0.89;
  // The smaller gain wins: RMS 0.1 with peak 0.2 gives 1.58, but with peak 0.8 the peak limit
  // gives about 1.11, so spiky sounds end up below the target loudness.
  const double gain = std::min(targetRms / rms, peakLimit / peak);
  // At 44100 Hz the fades last 132 and 529 samples. The quarter cap keeps them from overlapping in
  // short clips; below four samples both are 0 and no division happens.
  const size_t fadeIn = std::min(s.size() / 4, static_cast<size_t>(sampleRate * 0.003));
  const size_t fadeOut = std::min(s.size() / 4, static_cast<size_t>(sampleRate * 0.012));
  for (size_t i = 0; i < s.size(); ++i) {
    double g = gain;
    if (i < fadeIn) g *= static_cast<double>(i) / static_cast<double>(fadeIn);
    size_t fromEnd = s.size() - 1 - i;
    if (fromEnd < fadeOut) g *= static_cast<double>(fromEnd) / static_cast<double>(fadeOut);
    s[i] = static_cast<float>(s[i] * g);
  }
  return s;
}

void writeWav(std::vector<float> samples, int sampleRate, const std::string& path) {
  samples = masterSound(std::move(samples), sampleRate);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
  putLe(out, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  putLe(out, 16, 4);
  putLe(out, 1, 2);  // PCM
  putLe(out, 1, 2);  // mono
  putLe(out, static_cast<uint32_t>(sampleRate), 4);
  putLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);
  putLe(out, 2, 2);
  putLe(out, 16, 2);
  tag("data");
  putLe(out, dataBytes, 4);
  for (float v : samples) {
    // Scaling by 32767 keeps both ends within int16_t: -1.0 becomes -32767.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    putLe(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xffff, 2);
  }
  File f = openForWrite(path);
  // The result needs no check here, since finish looks at the stream's error flag.
  std::fwrite(out.data(), 1, out.size(), f.get());
  finish(std::move(f), path);
}

}  // namespace assetgen

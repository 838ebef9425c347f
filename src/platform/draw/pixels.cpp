/*
 * Handles pixels in plain memory: merging and cutting boxes, filling shapes, and moving images to
 * and from files. BoxUnion keeps its result in out_, which disjoint() builds and without() then
 * cuts down. The three fills work out how much of a pixel a shape covers and leave the mixing to
 * blend(). Reading goes from readImageFile() to decodeImageFile(), which checks the file's header
 * before SDL_image decodes the bytes through an in-memory stream, then converts the result to
 * RGBA.
 */
#include "platform/draw/pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/draw/imageheader.h"
#include "platform/services/files.h"

namespace quindle::platform {

namespace {

// Far above what the largest picture takes, and a bound on what one damaged file can cost.
constexpr std::size_t kLargestImageFile = 64 * 1024 * 1024;

// A file's bytes for SDL_image to read, ending hard. Its PNG reader takes no notice of a read that
// comes short: past the end of a file cut short, libpng finds in its buffer what the buffer held
// before, the last chunk header again, and where that chunk is one it skips with a warning (a
// bKGD whose check sum is wrong), it reads the same chunk for ever. Here what lies past the end
// reads as zero bytes, which libpng refuses at once as a chunk without a name.
struct FileBytes {
  // A view only: the content it points into must outlive the stream. Seeking and reading both keep
  // `at` within 0 .. bytes.size().
  std::string_view bytes;
  std::size_t at = 0;
};

// Valid only for streams made by readFrom(), which puts the pointer there.
FileBytes& fileBytes(SDL_RWops* source) {
  return *static_cast<FileBytes*>(source->hidden.unknown.data1);
}

Sint64 SDLCALL fileBytesSize(SDL_RWops* source) {
  return static_cast<Sint64>(fileBytes(source).bytes.size());
}

Sint64 SDLCALL fileBytesSeek(SDL_RWops* source, Sint64 offset, int whence) {
  FileBytes& f = fileBytes(source);
  const auto size = static_cast<Sint64>(f.bytes.size());
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(f.at);
  if (whence == RW_SEEK_END) base = size;
  // Compared before adding, so a huge offset can't overflow. With 100 bytes and `at` at 30, a
  // relative seek may go from -30 to 70; the end itself is allowed. SDL_SetError returns -1, which
  // SDL takes as a failed seek.
  if (offset < -base || offset > size - base) return SDL_SetError("seek outside an image file");
  f.at = static_cast<std::size_t>(base + offset);
  return static_cast<Sint64>(f.at);
}

std::size_t SDLCALL fileBytesRead(SDL_RWops* source, void* into, std::size_t size,
                                  std::size_t count) {
  FileBytes& f = fileBytes(source);
  // The division catches a size * count that would wrap round to a small number.
  if (size == 0 || count == 0 || count > SIZE_MAX / size) return 0;
  const std::size_t wanted = size * count;
  const std::size_t given = std::min(wanted, f.bytes.size() - f.at);
  std::memcpy(into, f.bytes.data() + f.at, given);
  std::memset(static_cast<char*>(into) + given, 0, wanted - given);
  f.at += given;
  // Counts whole objects only. With 10 bytes left, a read of 4 objects of 4 bytes copies 10,
  // clears 6 and returns 2, while `at` moves by 10.
  return given / size;
}

std::size_t SDLCALL fileBytesWrite(SDL_RWops*, const void*, std::size_t, std::size_t) {
  SDL_SetError("an image file is read only");
  return 0;
}

// Frees the stream alone; the FileBytes behind it belongs to the caller.
int SDLCALL fileBytesClose(SDL_RWops* source) {
  SDL_FreeRW(source);
  return 0;
}

// Keeps a pointer to `bytes`, which must stay in place until the stream is closed. Null when SDL
// can't allocate the stream.
SDL_RWops* readFrom(FileBytes& bytes) {
  SDL_RWops* source = SDL_AllocRW();
  if (!source) return nullptr;
  source->size = fileBytesSize;
  source->seek = fileBytesSeek;
  source->read = fileBytesRead;
  source->write = fileBytesWrite;
  source->close = fileBytesClose;
  source->type = SDL_RWOPS_UNKNOWN;
  source->hidden.unknown.data1 = &bytes;
  return source;
}

}  // namespace

// Clamped first, so the result always fits a byte; 0.5 gives 127.5, which rounds to 128.
std::uint8_t channelByte(double fraction) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
}

// Slices the boxes into horizontal bands at their top and bottom edges and merges the spans in
// each band. Boxes (0,0)-(10,10) and (5,5)-(15,15) give bands 0-5, 5-10 and 10-15 with spans 0-10,
// 0-15 and 5-15. The returned list changes with the next call of disjoint() or without().
const std::vector<PixelBox>& BoxUnion::disjoint() {
  out_.clear();
  edges_.clear();
  for (const PixelBox& b : boxes_) {
    edges_.push_back(b.y0);
    edges_.push_back(b.y1);
  }
  std::sort(edges_.begin(), edges_.end());
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  previous_.clear();
  std::size_t open = 0;  // where the boxes the band below may lengthen begin in out_
  for (std::size_t k = 0; k + 1 < edges_.size(); ++k) {
    const int top = edges_[k], bottom = edges_[k + 1];
    spans_.clear();
    for (const PixelBox& b : boxes_) {
      // No box edge falls inside a band, so a box either spans the band's full height or misses
      // it.
      if (b.y0 <= top && b.y1 >= bottom) spans_.push_back({b.x0, top, b.x1, bottom});
    }
    std::sort(spans_.begin(), spans_.end(),
              [](const PixelBox& a, const PixelBox& b) { return a.x0 < b.x0; });
    // Merges in place: sorted by left edge, a span can only join the last one kept. Touching spans
    // join too, and the max keeps a short span from shrinking a longer one.
    std::size_t kept = 0;
    for (const PixelBox& s : spans_) {
      if (kept > 0 && s.x0 <= spans_[kept - 1].x1) {
        spans_[kept - 1].x1 = std::max(spans_[kept - 1].x1, s.x1);
      } else {
        spans_[kept++] = s;
      }
    }
    spans_.resize(kept);
    // A band with the same spans as the one above lengthens those boxes instead of adding new
    // ones. An empty band leaves previous_ empty, so boxes with a gap between them stay apart.
    const bool same = !previous_.empty() && previous_.size() == spans_.size() &&
                      std::equal(spans_.begin(), spans_.end(), previous_.begin(),
                                 [](const PixelBox& a, const PixelBox& b) {
                                   return a.x0 == b.x0 && a.x1 == b.x1 && b.y1 == a.y0;
                                 });
    if (same) {
      for (std::size_t i = 0; i < spans_.size(); ++i) out_[open + i].y1 = bottom;
    } else {
      open = out_.size();
      out_.insert(out_.end(), spans_.begin(), spans_.end());
    }
    previous_.swap(spans_);
  }
  return out_;
}

// Works on what out_ already holds, so disjoint() must run first; further calls cut further holes.
// An empty hole changes nothing.
const std::vector<PixelBox>& BoxUnion::without(const PixelBox& hole) {
  if (hole.x1 <= hole.x0 || hole.y1 <= hole.y0) return out_;
  cut_.clear();
  for (const PixelBox& b : out_) {
    if (!b.meets(hole)) {
      cut_.push_back(b);
      continue;
    }
    // Above and below the hole across the whole box, then left and right of it between.
    const int top = std::max(b.y0, hole.y0), bottom = std::min(b.y1, hole.y1);
    // At most four pieces, none overlapping: (0,0)-(10,10) less (3,3)-(6,6) leaves full-width
    // strips at y 0-3 and 6-10, and pieces at x 0-3 and 6-10 between them.
    if (b.y0 < top) cut_.push_back({b.x0, b.y0, b.x1, top});
    if (bottom < b.y1) cut_.push_back({b.x0, bottom, b.x1, b.y1});
    if (b.x0 < hole.x0) cut_.push_back({b.x0, top, hole.x0, bottom});
    if (hole.x1 < b.x1) cut_.push_back({hole.x1, top, b.x1, bottom});
  }
  out_.swap(cut_);
  return out_;
}

// Negative sizes become 0. The pixel count uses the clamped members, so they must be declared
// before pixels_.
PixelImage::PixelImage(int width, int height, Rgba fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Rgba PixelImage::atOrClear(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return at(x, y);
}

// Lays `c` over the pixel in unmultiplied alpha, with coverage scaling its alpha. Opaque 255 at
// coverage 0.5 over opaque 0 gives 128; over a clear pixel the colour stays 255 and the alpha
// becomes 128. Pixels outside the image are ignored, which lets callers draw past its edges.
void PixelImage::blend(int x, int y, Rgba c, double coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  Rgba& d = pixels_[index(x, y)];
  const double sa = c.a / 255.0 * std::min(1.0, coverage);
  const double da = d.a / 255.0;
  const double oa = sa + da * (1 - sa);
  // Both sides are clear here, and mix() would divide by zero.
  if (oa <= 0) return;
  auto mix = [&](std::uint8_t s, std::uint8_t t) {
    return static_cast<std::uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
  };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), channelByte(oa)};
}

void PixelImage::fillRect(double x, double y, double w, double h, Rgba c) {
  const int x0 = std::max(0, static_cast<int>(std::floor(x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
  for (int py = y0; py < y1; ++py) {
    // Coverage is the overlap in height times the overlap in width: a rectangle from x = 1.25 to
    // 2.75 covers 0.75 of columns 1 and 2.
    const double cy = std::min<double>(py + 1, y + h) - std::max<double>(py, y);
    for (int px = x0; px < x1; ++px) {
      const double cx = std::min<double>(px + 1, x + w) - std::max<double>(px, x);
      blend(px, py, c, cx * cy);
    }
  }
}

void PixelImage::fillCircle(double cx, double cy, double radius, Rgba c) {
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - radius - 1)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(cx + radius + 1)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(cy + radius + 1)));
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy);
      // The edge fades over one pixel: for radius 5, a centre 4.5 away is fully covered, 5 away
      // half, 5.5 away not at all.
      blend(px, py, c, std::clamp(radius - d + 0.5, 0.0, 1.0));
    }
  }
}

void PixelImage::fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba c) {
  if (points.size() < 3) return;
  double minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
  for (const auto& [px, py] : points) {
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  // Even-odd test: a point is inside when a ray to its right crosses an odd number of edges, so
  // areas overlapped twice are left empty. Starting j at the last point closes the outline.
  auto inside = [&](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // The first half rejects level edges, so the division never meets yj == yi, and counts a
      // corner shared by two edges consistently.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  constexpr int samples = 4;
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(maxX)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      int hits = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          hits += inside(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples) ? 1 : 0;
        }
      }
      // Sixteen samples a pixel, so coverage moves in steps of 1/16; 8 hits give 0.5.
      blend(px, py, c, static_cast<double>(hits) / (samples * samples));
    }
  }
}

namespace {

// Gives nothing on failure, printing the reason only when `report` is set. A maxPixels of 0 sets
// no limit. Running out of memory may throw, which readImageFile() handles.
std::optional<PixelImage> decodeImageFile(const std::string& path, bool report,
                                          std::size_t maxPixels) {
  auto refuse = [&](const std::string& why) {
    if (report)
      std::fprintf(stderr, "quindle: cannot load image %s: %s\n", path.c_str(), why.c_str());
    return std::nullopt;
  };
  const OpenedFile opened = openRegularFile(path);
  if (!opened.ok()) return refuse(unreadableReason(opened));
  const ReadResult read = readFile(opened, path, kLargestImageFile);
  if (!read.ok()) return refuse(read.error);
  if (read.truncated) return refuse("larger than " + std::to_string(kLargestImageFile) + " bytes");
  // Must come before the header is used: the size and kind below are read from
  // imageSizeFromHeader() without checking that it found any.
  if (auto why = imageFileRefusal(read.content)) return refuse(*why);
  // Judged by the header, so a small file that declares a huge picture is refused before memory is
  // spent on decoding it.
  if (const auto size = imageSizeFromHeader(read.content);
      maxPixels > 0 &&
      static_cast<std::size_t>(size->width) * static_cast<std::size_t>(size->height) > maxPixels) {
    return refuse(std::to_string(size->width) + "x" + std::to_string(size->height) +
                  " pixels, more than such a picture of the game holds");
  }
  FileBytes content{read.content};
  SDL_RWops* bytes = readFrom(content);
  if (!bytes) return refuse(SDL_GetError());
  // As the kind its header was checked for, whatever else the content may look like.
  SDL_Surface* loaded = imageSizeFromHeader(read.content)->kind == ImageKind::png
                            ? IMG_LoadPNG_RW(bytes)
                            : IMG_LoadJPG_RW(bytes);
  // Closed before the result is checked, so a failed decode releases the stream too. The surface
  // holds its own pixels.
  SDL_RWclose(bytes);
  if (!loaded) return refuse(IMG_GetError());
  // Converted straight into the image's own pixels, without a third copy of a large picture,
  // where SDL can; a palette or a colour key goes through a converted surface.
  PixelImage image(loaded->w, loaded->h);
  bool converted = false;
  // SDL_ConvertPixels is told only the pixel format, so a palette or colour key would be lost on
  // the way.
  if (!loaded->format->palette && !SDL_HasColorKey(loaded)) {
    converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                                  loaded->pitch, SDL_PIXELFORMAT_RGBA32, image.data(),
                                  image.width() * 4) == 0;
  } else if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
    converted = SDL_ConvertPixels(rgba->w, rgba->h, rgba->format->format, rgba->pixels, rgba->pitch,
                                  SDL_PIXELFORMAT_RGBA32, image.data(), image.width() * 4) == 0;
    SDL_FreeSurface(rgba);
  }
  SDL_FreeSurface(loaded);
  if (!converted) {
    if (report)
      std::fprintf(stderr, "quindle: cannot convert image %s: %s\n", path.c_str(), SDL_GetError());
    return std::nullopt;
  }
  return image;
}

}  // namespace

// Turns a failed allocation into the same empty result as an unreadable file, so callers have one
// failure to handle; other exceptions pass through.
std::optional<PixelImage> readImageFile(const std::string& path, bool report,
                                        std::size_t maxPixels) {
  try {
    return decodeImageFile(path, report, maxPixels);
  } catch (const std::bad_alloc&) {
    if (report) {
      std::fprintf(stderr, "quindle: cannot load image %s: not enough memory to decode it\n",
                   path.c_str());
    }
    return std::nullopt;
  }
}

bool writePng(const PixelImage& image, const std::string& path) {
  // The surface borrows the image's pixels rather than copying them, so freeing it leaves them
  // alone. The const_cast is there because SDL takes a non-const pointer; saving only reads.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Rgba*>(image.data()), image.width(), image.height(), 32, image.width() * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::fprintf(stderr, "quindle: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "quindle: cannot write %s: %s\n", path.c_str(), IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace quindle::platform

// A wider Rgba would also break the row length of width * 4 used in reading and writing. Only the
// size is checked, not the order of the channels.
static_assert(sizeof(quindle::platform::Rgba) == 4, "pixels are handed to SDL as RGBA32");

#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quindle::platform {

// A block of whole pixels or texels; x1 and y1 are past the last.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(const PixelBox& b) const {
    return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1;
  }
  bool meets(const PixelBox& b) const { return b.x0 < x1 && x0 < b.x1 && b.y0 < y1 && y0 < b.y1; }
  long area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
  // The pixels of both; empty (x1 <= x0 or y1 <= y0) where they do not meet.
  PixelBox intersection(const PixelBox& b) const {
    return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
  }
};

// The pixels of several boxes as boxes that do not overlap, so that each is touched once: bands
// of rows cut where the boxes' edges fall, a band's columns merged, and bands below one another
// that cover the same columns joined. Kept from call to call, so that it allocates nothing once
// warm.
class BoxUnion {
 public:
  void clear() { boxes_.clear(); }
  void add(const PixelBox& box) {
    if (box.x1 > box.x0 && box.y1 > box.y0) boxes_.push_back(box);
  }
  // Those added since the last clear().
  const std::vector<PixelBox>& disjoint();
  // What disjoint() gave, less the pixels of `hole`; still disjoint.
  const std::vector<PixelBox>& without(const PixelBox& hole);

 private:
  std::vector<PixelBox> boxes_, out_, cut_;
  std::vector<int> edges_;
  std::vector<PixelBox> spans_, previous_;
};

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A colour channel or alpha of 0 .. 1 as a byte; values outside are held at the ends.
std::uint8_t channelByte(double fraction);

// Straight-alpha pixels in memory: images drawn by code, masks, screenshots.
class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Rgba fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  Rgba at(int x, int y) const { return pixels_[index(x, y)]; }
  // Transparent outside the image.
  Rgba atOrClear(int x, int y) const;
  void set(int x, int y, Rgba c) { pixels_[index(x, y)] = c; }
  const Rgba* data() const { return pixels_.data(); }
  Rgba* data() { return pixels_.data(); }

  // Source-over blend of c at the given coverage (0..1).
  void blend(int x, int y, Rgba c, double coverage);
  void fillRect(double x, double y, double w, double h, Rgba c);
  void fillCircle(double cx, double cy, double radius, Rgba c);
  // Closed polygon, even-odd rule, edges smoothed by 4x4 sampling.
  void fillPolygon(const std::vector<std::pair<double, double>>& points, Rgba c);

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// PNG or JPEG; nothing when the file is missing or unreadable, holds more than `maxPixels` (when
// not 0), or there is not the memory to decode it (the error names it on stderr when `report` is
// set).
std::optional<PixelImage> readImageFile(const std::string& path, bool report = true,
                                        std::size_t maxPixels = 0);
bool writePng(const PixelImage& image, const std::string& path);

}  // namespace quindle::platform

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/pixels.h"

namespace quindle::platform {

// SDL's renderer and texture, opaque to game code (platform/sdl.h converts them).
struct NativeRenderer;
struct NativeTexture;
struct NativeSurface;

// A texture made once and shared by every image that draws it. It outlives its renderer safely:
// once the renderer is gone the handle is simply not freed twice.
class Texture {
 public:
  Texture(NativeTexture* handle, int width, int height, std::weak_ptr<void> rendererAlive);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  NativeTexture* handle() const { return handle_; }
  // Unique for the run: a new texture at a freed one's address is still a different picture.
  std::uint64_t serial() const { return serial_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Its texels' bytes, four a texel.
  std::size_t bytes() const {
    return static_cast<std::size_t>(width_ > 0 ? width_ : 0) *
           static_cast<std::size_t>(height_ > 0 ? height_ : 0) * 4;
  }
  // The bytes of every texture alive in the process.
  static std::size_t bytesAlive() { return bytesAlive_.load(std::memory_order_relaxed); }

  // The image file it was read from; empty for textures made in memory.
  const std::string& sourceFile() const { return sourceFile_; }
  void setSourceFile(std::string file) { sourceFile_ = std::move(file); }

  // Kept for textures made in memory, so a mask can be cut from them later.
  const std::shared_ptr<const PixelImage>& pixels() const { return pixels_; }
  void keepPixels(std::shared_ptr<const PixelImage> pixels) { pixels_ = std::move(pixels); }

  // Every texel fully opaque: drawn without blending when the object is too.
  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }

  // The smallest block of texels that holds every one not fully clear: drawing outside it
  // changes nothing. All of the texture unless told otherwise.
  const PixelBox& visible() const { return visible_; }
  void setVisible(PixelBox visible) { visible_ = visible; }

  // Added onto what lies beneath instead of blended over it (glowing particles).
  bool additive() const { return additive_; }
  void setAdditive(bool additive) { additive_ = additive; }

  // Shape for hit tests (one byte per texel); none for a plain rectangle.
  bool hasShape() const { return !shape_.empty(); }
  bool shapeCovers(int x, int y) const;
  void setShape(std::vector<std::uint8_t> shape) { shape_ = std::move(shape); }

 private:
  NativeTexture* handle_;
  std::uint64_t serial_;
  int width_;
  int height_;
  std::weak_ptr<void> rendererAlive_;
  std::string sourceFile_;
  std::shared_ptr<const PixelImage> pixels_;
  std::vector<std::uint8_t> shape_;
  PixelBox visible_;
  bool opaque_ = false;
  bool additive_ = false;
  static inline std::atomic<std::size_t> bytesAlive_ = 0;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace quindle::platform

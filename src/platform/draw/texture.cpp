/*
 * Counts a texture's bytes in a process-wide total while it lives, frees its handle only if the
 * renderer still exists, and answers hit tests.
 */
#include "platform/draw/texture.h"

#include "platform/sdl.h"

namespace quindle::platform {

namespace {
// Raised before use, so the first texture gets 1.
std::uint64_t lastSerial = 0;
}  // namespace

Texture::Texture(NativeTexture* handle, int width, int height, std::weak_ptr<void> rendererAlive)
    : handle_(handle),
      serial_(++lastSerial),
      width_(width),
      height_(height),
      rendererAlive_(std::move(rendererAlive)),
      visible_{0, 0, width, height} {
  bytesAlive_.fetch_add(bytes(), std::memory_order_relaxed);
}

Texture::~Texture() {
  bytesAlive_.fetch_sub(bytes(), std::memory_order_relaxed);
  // Destroying the renderer already freed every texture it made.
  if (handle_ && !rendererAlive_.expired()) SDL_DestroyTexture(sdl(handle_));
}

bool Texture::shapeCovers(int x, int y) const {
  if (shape_.empty()) return x >= 0 && y >= 0 && x < width_ && y < height_;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  // Rows lie end to end, so the shape must hold width times height bytes: at width 4, texel (1, 2)
  // reads byte 9.
  return shape_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] > 0;
}

}  // namespace quindle::platform

#include "platform/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/framedrawer.h"
#include "platform/parallel.h"
#include "platform/sdl.h"

namespace quindle::platform {

Renderer::Renderer(NativeRenderer* renderer, std::string assetRoot)
    : renderer_(renderer), assetRoot_(std::move(assetRoot)), alive_(std::make_shared<int>(0)) {
  SDL_SetRenderDrawBlendMode(sdl(renderer_), SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ =
      SDL_GetRendererInfo(sdl(renderer_), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  painter_ = std::make_unique<ItemPainter>(sdl(renderer_), software_);
  frames_ = std::make_unique<FrameDrawer>(sdl(renderer_), software_);
  drawMode_ = drawModeFromEnvironment();
}

bool Renderer::assetsMissing(std::string_view file) {
  if (!assetsMissing_) {
    const auto problem = assetRootProblem(assetRoot_);
    if (problem) {
      std::fprintf(stderr, "%s\n", assetRootMessage(assetRoot_, *problem, file).c_str());
    }
    assetsMissing_ = problem.has_value();
  }
  return *assetsMissing_;
}

Renderer::~Renderer() {
  decoding_.clear();
  frames_.reset();
  scratch_.clear();
  files_.clear();
  alive_.reset();
  SDL_DestroyRenderer(sdl(renderer_));
}

int Renderer::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
  return w;
}

int Renderer::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
  return h;
}

Letterbox Renderer::letterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
  return letterboxFor(w, h);
}

Renderer::ReadyTexels Renderer::readyTexels(const PixelImage& pixels) {
  // What the texture's alpha tells the drawing: whether every texel is opaque, and the block
  // that holds every texel not fully clear (empty when there is none). One pass over the pixels.
  ReadyTexels survey;
  const int pitch = pixels.width() * 4;
  survey.argb.resize(static_cast<std::size_t>(pixels.width()) *
                     static_cast<std::size_t>(pixels.height()));
  SDL_ConvertPixels(pixels.width(), pixels.height(), SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch,
                    SDL_PIXELFORMAT_ARGB8888, survey.argb.data(), pitch);
  PixelBox& box = survey.visible;
  box = {pixels.width(), pixels.height(), 0, 0};
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      const std::uint8_t a = pixels.at(x, y).a;
      survey.opaque = survey.opaque && a == 255;
      if (a == 0) continue;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
             std::max(box.y1, y + 1)};
    }
  }
  if (box.x1 == 0) box = {};
  return survey;
}

TextureRef Renderer::makeTexture(const PixelImage& pixels, Pixels pixelsKept) {
  return makeTexture(pixels, pixelsKept, nullptr);
}

TextureRef Renderer::makeTexture(const PixelImage& pixels, Pixels pixelsKept,
                                 const ReadyTexels* ready) {
  if (pixels.empty()) return nullptr;
  // The software renderer's own format, so its blitters take their fast paths; there a texture
  // is a surface either way, and one made for streaming lets turned sprites read its texels.
  SDL_Texture* handle =
      SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_ARGB8888,
                        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                        pixels.width(), pixels.height());
  if (!handle) {
    std::fprintf(stderr, "quindle: cannot make a %dx%d texture: %s\n", pixels.width(),
                 pixels.height(), SDL_GetError());
    return nullptr;
  }
  ReadyTexels madeHere;
  if (!ready) {
    madeHere = readyTexels(pixels);
    ready = &madeHere;
  }
  SDL_UpdateTexture(handle, nullptr, ready->argb.data(), pixels.width() * 4);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  auto texture = std::make_shared<Texture>(native(handle), pixels.width(), pixels.height(), alive_);
  texture->setOpaque(ready->opaque);
  texture->setVisible(ready->visible);
  if (pixelsKept == Pixels::keep) texture->keepPixels(std::make_shared<const PixelImage>(pixels));
  return texture;
}

namespace {

std::size_t bytesOf(int width, int height) {
  return static_cast<std::size_t>(std::max(0, width)) *
         static_cast<std::size_t>(std::max(0, height)) * 4;
}

}  // namespace

Renderer::CachedFile* Renderer::cached(const std::string& path) {
  auto it = std::find_if(files_.begin(), files_.end(),
                         [&](const CachedFile& f) { return f.path == path; });
  if (it == files_.end()) return nullptr;
  files_.splice(files_.begin(), files_, it);
  return &files_.front();
}

void Renderer::keep(const std::string& path, TextureRef texture,
                    std::shared_ptr<const PixelImage> pixels) {
  if (fileCacheBytes() == 0) return;
  CachedFile* file = cached(path);
  if (!file) {
    files_.push_front({path, nullptr, nullptr, 0});
    file = &files_.front();
  }
  if (texture) file->texture = std::move(texture);
  if (pixels) file->pixels = std::move(pixels);
  cacheUsed_ -= file->bytes;
  file->bytes = (file->texture ? bytesOf(file->texture->width(), file->texture->height()) : 0) +
                (file->pixels ? bytesOf(file->pixels->width(), file->pixels->height()) : 0);
  cacheUsed_ += file->bytes;
  trimCache();
}

void Renderer::trimCache() {
  // The oldest go first; a file larger than the whole bound is not kept at all.
  const std::size_t budget = fileCacheBytes();
  while (cacheUsed_ > budget && !files_.empty()) {
    cacheUsed_ -= files_.back().bytes;
    files_.pop_back();
  }
}

std::size_t Renderer::fileCacheBytes() const {
  if (cacheBudget_) return *cacheBudget_;
  return resolutionSuffix(scaleFactor()) == "@4x" ? 4 * defaultFileCacheBytes
                                                  : defaultFileCacheBytes;
}

void Renderer::setFileCacheBytes(std::size_t bytes) {
  cacheBudget_ = bytes;
  trimCache();
}

TextureRef Renderer::loaded(const std::string& path) {
  if (CachedFile* file = cached(path); file && file->texture) return file->texture;
  if (auto it = cache_.find(path); it != cache_.end()) {
    if (auto texture = it->second.lock()) {
      keep(path, texture, nullptr);
      return texture;
    }
  }
  return nullptr;
}

TextureRef Renderer::textureFromFile(const std::string& path, bool report) {
  if (auto texture = loaded(path)) return texture;
  std::shared_ptr<const PixelImage> shared;
  std::optional<ReadyTexels> ready;
  if (CachedFile* file = cached(path); file && file->pixels) shared = file->pixels;
  if (!shared) {
    auto read = readFile(path, report);
    if (!read) return nullptr;
    shared = std::make_shared<const PixelImage>(std::move(read->pixels));
    ready = std::move(read->texels);
  }
  // A file can be read again when a mask needs it.
  auto texture = makeTexture(*shared, Pixels::drop, ready ? &*ready : nullptr);
  if (!texture) return nullptr;
  texture->setSourceFile(path);
  scratch_[path] = std::move(shared);
  cache_[path] = texture;
  keep(path, texture, nullptr);
  return texture;
}

// One preload: its files, and each one's pixels once decoded (none when it could not be).
struct Renderer::Decoding {
  std::vector<std::string> paths;
  std::vector<std::optional<FilePixels>> results;
  // Set by the worker once results[i] stands; a file taken early has its path emptied.
  std::unique_ptr<std::atomic<bool>[]> ready;
  // Last, so that it waits for its workers before the rest goes.
  std::unique_ptr<ParallelWork> work;
};

namespace {

// Preloaded pixels nobody takes within this many frames are let go.
constexpr std::uint64_t kPreloadKeepFrames = 300;
// At most this many bytes of preloaded texels a frame become textures ahead of their build.
constexpr std::size_t kAheadBytesPerFrame = 8u << 20;

}  // namespace

void Renderer::preload(const std::vector<std::string>& files, bool exact, bool forTextures) {
  auto decoding = std::make_unique<Decoding>();
  std::error_code ec;
  for (const std::string& file : files) {
    std::string path;
    if (exact) {
      path = assetPath(assetRoot_, file);
    } else {
      for (const auto& candidate : imageCandidates(file, scaleFactor())) {
        std::string twin = assetPath(assetRoot_, candidate.file);
        if (loaded(twin)) break;
        if (std::filesystem::is_regular_file(twin, ec)) {
          path = std::move(twin);
          break;
        }
      }
    }
    if (path.empty() || loaded(path) || decoded_.contains(path) || scratch_.contains(path)) {
      continue;
    }
    if (const CachedFile* file = cached(path); file && file->pixels) continue;
    const bool pending =
        std::any_of(decoding_.begin(), decoding_.end(),
                    [&](const auto& d) {
                      return std::find(d->paths.begin(), d->paths.end(), path) != d->paths.end();
                    }) ||
        std::find(decoding->paths.begin(), decoding->paths.end(), path) != decoding->paths.end();
    if (!pending) decoding->paths.push_back(std::move(path));
  }
  if (decoding->paths.empty()) return;
  decoding->results.resize(decoding->paths.size());
  decoding->ready = std::make_unique<std::atomic<bool>[]>(decoding->paths.size());
  Decoding* d = decoding.get();
  // Quietly: a file that cannot be read is named when it is loaded.
  d->work = std::make_unique<ParallelWork>(d->paths.size(), [d, forTextures](std::size_t i) {
    auto pixels = readImageFile(d->paths[i], false);
    if (pixels) {
      std::optional<ReadyTexels> texels;
      if (forTextures) texels = readyTexels(*pixels);
      d->results[i] = FilePixels{std::move(*pixels), std::move(texels)};
    }
    d->ready[i].store(true, std::memory_order_release);
  });
  decoding_.push_back(std::move(decoding));
}

void Renderer::takeDecoding(std::size_t index) {
  std::unique_ptr<Decoding> decoding = std::move(decoding_[index]);
  decoding_.erase(decoding_.begin() + static_cast<std::ptrdiff_t>(index));
  decoding->work->wait();
  for (std::size_t i = 0; i < decoding->paths.size(); ++i) takeDecoded(*decoding, i);
}

void Renderer::takeDecoded(Decoding& decoding, std::size_t i) {
  if (decoding.paths[i].empty()) return;
  if (decoding.results[i]) {
    decoded_[decoding.paths[i]] = {std::move(*decoding.results[i]), frame_};
    decoding.results[i].reset();
  }
  decoding.paths[i].clear();
}

std::optional<Renderer::FilePixels> Renderer::readFile(const std::string& path, bool report) {
  for (std::size_t i = 0; i < decoding_.size(); ++i) {
    const auto& paths = decoding_[i]->paths;
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) {
      takeDecoding(i);
      break;
    }
  }
  if (auto it = decoded_.find(path); it != decoded_.end()) {
    auto node = decoded_.extract(it);
    return std::optional<FilePixels>(std::move(node.mapped().file));
  }
  auto pixels = readImageFile(path, report);
  if (!pixels) return std::nullopt;
  ++decodedHere_;
  return FilePixels{std::move(*pixels), std::nullopt};
}

void Renderer::tidyPreloads() {
  ++frame_;
  for (std::size_t i = decoding_.size(); i-- > 0;) {
    Decoding& decoding = *decoding_[i];
    if (decoding.work->finished()) {
      takeDecoding(i);
      continue;
    }
    // The files decoded so far, so that their textures can be made while the rest decode.
    for (std::size_t j = 0; j < decoding.paths.size(); ++j) {
      if (decoding.ready[j].load(std::memory_order_acquire)) takeDecoded(decoding, j);
    }
  }
  std::erase_if(decoded_, [&](const auto& entry) {
    return frame_ - entry.second.frame > kPreloadKeepFrames;
  });
  makeTexturesAhead();
}

void Renderer::makeTexturesAhead() {
  if (fileCacheBytes() == 0) return;
  std::size_t made = 0;
  for (auto it = decoded_.begin(); it != decoded_.end() && made < kAheadBytesPerFrame;) {
    FilePixels& file = it->second.file;
    const std::size_t bytes = bytesOf(file.pixels.width(), file.pixels.height());
    // Only pictures to be drawn, and only those the cache can hold beside what it has.
    if (!file.texels || bytes * 2 > fileCacheBytes()) {
      ++it;
      continue;
    }
    const std::string path = it->first;
    auto pixels = std::make_shared<const PixelImage>(std::move(file.pixels));
    auto texture = makeTexture(*pixels, Pixels::drop, &*file.texels);
    it = decoded_.erase(it);
    if (!texture) continue;
    texture->setSourceFile(path);
    cache_[path] = texture;
    // Its pixels stay with it, for a mask that cuts it later.
    keep(path, texture, std::move(pixels));
    made += bytes;
    ++madeAhead_;
  }
}

bool Renderer::findTwin(std::string_view file,
                        const std::function<bool(const std::string&, double, bool)>& use) {
  std::error_code ec;
  bool present = false;
  for (const auto& candidate : imageCandidates(file, scaleFactor())) {
    const std::string path = assetPath(assetRoot_, candidate.file);
    const bool onDisk = std::filesystem::is_regular_file(path, ec);
    present = present || onDisk;
    if (use(path, candidate.pixelsPerUnit, onDisk)) return true;
  }
  if (missing_.insert(std::string(file)).second && !assetsMissing(file)) {
    std::fprintf(stderr, "quindle: image %.*s %s under %s\n", static_cast<int>(file.size()),
                 file.data(), present ? "cannot be read" : "not found", assetRoot_.c_str());
  }
  return false;
}

LoadedTexture Renderer::loadTexture(std::string_view file) {
  LoadedTexture out;
  findTwin(file, [&](const std::string& path, double pixelsPerUnit, bool onDisk) {
    TextureRef texture = loaded(path);
    if (!texture && onDisk) texture = textureFromFile(path, !missing_.contains(file));
    if (texture) out = {texture, pixelsPerUnit};
    return texture != nullptr;
  });
  return out;
}

std::shared_ptr<const PixelImage> Renderer::pixelsFromFile(const std::string& path, bool report) {
  if (CachedFile* file = cached(path); file && file->pixels) return file->pixels;
  if (auto it = scratch_.find(path); it != scratch_.end()) return it->second;
  auto read = readFile(path, report);
  if (!read) return nullptr;
  auto shared = std::make_shared<const PixelImage>(std::move(read->pixels));
  keep(path, nullptr, shared);
  return shared;
}

std::optional<LoadedPixels> Renderer::loadPixels(std::string_view file,
                                                 std::optional<double> pixelsPerUnit) {
  if (pixelsPerUnit) {
    const bool first = !missing_.contains(file);
    if (auto pixels = pixelsFromFile(assetPath(assetRoot_, file), first)) {
      return LoadedPixels{pixels, *pixelsPerUnit};
    }
    missing_.insert(std::string(file));
    return std::nullopt;
  }
  std::optional<LoadedPixels> out;
  findTwin(file, [&](const std::string& path, double units, bool onDisk) {
    const CachedFile* known = cached(path);
    if (!onDisk && !(known && known->pixels)) return false;
    if (auto pixels = pixelsFromFile(path, !missing_.contains(file)))
      out = LoadedPixels{pixels, units};
    return out.has_value();
  });
  return out;
}

TextureRef Renderer::loadExactTexture(std::string_view file) {
  const std::string path = assetPath(assetRoot_, file);
  std::error_code ec;
  const bool report =
      !missing_.contains(file) && (std::filesystem::exists(path, ec) || !assetsMissing(file));
  auto texture = textureFromFile(path, report);
  if (!texture) missing_.insert(std::string(file));
  return texture;
}

std::shared_ptr<const PixelImage> Renderer::pixelsOf(const Texture& texture) {
  if (texture.pixels()) return texture.pixels();
  const std::string& path = texture.sourceFile();
  if (path.empty()) return nullptr;
  if (auto it = scratch_.find(path); it != scratch_.end()) {
    keep(path, nullptr, it->second);
    return it->second;
  }
  if (CachedFile* file = cached(path); file && file->pixels) return file->pixels;
  auto read = readFile(path, true);
  if (!read) return nullptr;
  auto shared = std::make_shared<const PixelImage>(std::move(read->pixels));
  scratch_[path] = shared;
  // Pictures cut by masks are cut again at the next visit: their pixels are kept too.
  keep(path, nullptr, shared);
  return shared;
}

namespace {

// A mask texel keeps its alpha times its brightness.
double coverageOf(Rgba c) {
  return c.a / 255.0 * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
}

double maskTexel(const PixelImage& mask, int x, int y) { return coverageOf(mask.atOrClear(x, y)); }

// Alpha times brightness, bilinear between texel centres, 0 outside the mask.
double maskCoverage(const PixelImage& mask, double x, double y) {
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  const double top = maskTexel(mask, x0, y0) * (1 - tx) + maskTexel(mask, x0 + 1, y0) * tx;
  const double bottom =
      maskTexel(mask, x0, y0 + 1) * (1 - tx) + maskTexel(mask, x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

// What a mask leaves of a picture: the kept texels, in the bounds of the shape (box texels
// from `left`, `top`), and the shape's coverage. Plain pixels only, so it can be worked on any
// thread.
struct MaskCut {
  PixelImage out;
  std::vector<std::uint8_t> shape;
  int left = 0, top = 0;
  double rx = 1, ry = 1;
};

MaskCut cutByMask(const PixelImage& picture, const Rect& source, const Rect& placement,
                  double imageWidth, double imageHeight, const PixelImage& mask, double maskUnits,
                  double offsetX, double offsetY) {
  // Texels of the box at the picture's own resolution; box texel i's centre lies at mask
  // texel coordinate (i + 0.5) * scale + shift.
  const double rx = source.w / placement.w;
  const double ry = source.h / placement.h;
  const int boxW = std::max(1, static_cast<int>(std::lround(imageWidth * rx)));
  const int boxH = std::max(1, static_cast<int>(std::lround(imageHeight * ry)));
  const double scaleX = maskUnits / rx, scaleY = maskUnits / ry;
  const double shiftX = mask.width() / 2.0 - (imageWidth / 2 + offsetX) * maskUnits;
  const double shiftY = mask.height() / 2.0 - (imageHeight / 2 + offsetY) * maskUnits;
  // Mask and picture share a resolution and the mask sits on whole texels: each box texel is
  // one mask texel, no blending between them.
  const bool texelForTexel =
      std::abs(scaleX - 1) < 1e-9 && std::abs(scaleY - 1) < 1e-9 && whole(shiftX) && whole(shiftY);
  const int dx = static_cast<int>(std::lround(shiftX)), dy = static_cast<int>(std::lround(shiftY));

  // Only the box texels the mask can reach are looked at.
  auto reach = [](double shift, double scale, int size, int count, int& from, int& to) {
    from = std::clamp(static_cast<int>(std::floor((-1 - shift) / scale)) - 1, 0, count);
    to = std::clamp(static_cast<int>(std::ceil((size + 1 - shift) / scale)) + 1, 0, count);
  };
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  if (texelForTexel) {
    i0 = std::clamp(-dx, 0, boxW);
    i1 = std::clamp(mask.width() - dx, 0, boxW);
    j0 = std::clamp(-dy, 0, boxH);
    j1 = std::clamp(mask.height() - dy, 0, boxH);
  } else {
    reach(shiftX, scaleX, mask.width(), boxW, i0, i1);
    reach(shiftY, scaleY, mask.height(), boxH, j0, j1);
  }
  const int reachW = std::max(0, i1 - i0), reachH = std::max(0, j1 - j0);
  std::vector<double> coverage(static_cast<std::size_t>(reachW) * static_cast<std::size_t>(reachH));
  // The bounds of what the mask keeps, in box texels.
  int left = boxW, top = boxH, right = -1, bottom = -1;
  for (int j = j0; j < j1; ++j) {
    // Within the mask on the texel-for-texel path, by the reach above.
    const Rgba* row = texelForTexel
                          ? mask.data() + static_cast<std::ptrdiff_t>(j + dy) * mask.width() + dx
                          : nullptr;
    for (int i = i0; i < i1; ++i) {
      double c = 0;
      if (row) {
        const Rgba t = row[i];
        if (t.a == 0) continue;
        c = coverageOf(t);
      } else {
        c = maskCoverage(mask, (i + 0.5) * scaleX + shiftX, (j + 0.5) * scaleY + shiftY);
      }
      if (channelByte(c) == 0) continue;
      coverage[static_cast<std::size_t>(j - j0) * static_cast<std::size_t>(reachW) +
               static_cast<std::size_t>(i - i0)] = c;
      left = std::min(left, i);
      right = std::max(right, i);
      top = std::min(top, j);
      bottom = std::max(bottom, j);
    }
  }
  // Nothing kept: one clear texel that nothing touches.
  if (right < left) left = right = top = bottom = 0;
  const int outW = right - left + 1, outH = bottom - top + 1;

  PixelImage out(outW, outH);
  std::vector<std::uint8_t> shape(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
  for (int j = top; j <= bottom; ++j) {
    const double uy = (j + 0.5) / ry;
    const int sy = static_cast<int>(std::floor(source.y + (uy - placement.y) * ry));
    for (int i = left; i <= right; ++i) {
      if (i < i0 || i >= i1 || j < j0 || j >= j1) continue;
      const double c =
          coverage[static_cast<std::size_t>(j - j0) * static_cast<std::size_t>(reachW) +
                   static_cast<std::size_t>(i - i0)];
      const std::uint8_t kept = channelByte(c);
      if (kept == 0) continue;
      const auto k = static_cast<std::size_t>(j - top) * static_cast<std::size_t>(outW) +
                     static_cast<std::size_t>(i - left);
      shape[k] = kept;
      const double ux = (i + 0.5) / rx;
      const int sx = static_cast<int>(std::floor(source.x + (ux - placement.x) * rx));
      const bool inPlacement = ux >= placement.x && uy >= placement.y &&
                               ux < placement.x + placement.w && uy < placement.y + placement.h;
      Rgba colour = inPlacement ? picture.atOrClear(sx, sy) : Rgba{};
      colour.a = static_cast<std::uint8_t>(colour.a * c + 0.5);
      out.set(i - left, j - top, colour);
    }
  }
  return {std::move(out), std::move(shape), left, top, rx, ry};
}

}  // namespace

bool Renderer::applyMask(Image& image, std::string_view maskFile, double offsetX, double offsetY,
                         std::optional<double> pixelsPerUnit) {
  return applyMasks({{&image, std::string(maskFile), offsetX, offsetY, pixelsPerUnit}}).front();
}

std::vector<bool> Renderer::applyMasks(const std::vector<MaskRequest>& requests) {
  struct Job {
    ImageFrame frame;
    std::shared_ptr<const PixelImage> picture, mask;
    double maskUnits = 0;
    MaskCut cut;
    ReadyTexels texels;
  };
  std::vector<Job> jobs(requests.size());
  // The masks read together first; then each picture and mask at hand, on this thread.
  std::vector<std::string> exact, byName;
  for (const MaskRequest& r : requests) (r.pixelsPerUnit ? exact : byName).push_back(r.maskFile);
  preload(exact, true, false);
  preload(byName, false, false);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const MaskRequest& r = requests[i];
    Job& job = jobs[i];
    job.frame = r.image->frame();
    if (!job.frame.texture || job.frame.placement.w <= 0 || job.frame.placement.h <= 0) continue;
    const auto picture = pixelsOf(*job.frame.texture);
    if (!picture) continue;
    // The mask is only read, never drawn: its pixels, not a texture of it.
    const auto loadedMask = loadPixels(r.maskFile, r.pixelsPerUnit);
    if (!loadedMask || loadedMask->pixelsPerUnit <= 0) continue;
    job.picture = picture;
    job.mask = loadedMask->pixels;
    job.maskUnits = loadedMask->pixelsPerUnit;
  }
  forEachInParallel(jobs.size(), [&](std::size_t i) {
    Job& job = jobs[i];
    if (!job.mask) return;
    const MaskRequest& r = requests[i];
    job.cut = cutByMask(*job.picture, job.frame.source, job.frame.placement, r.image->width(),
                        r.image->height(), *job.mask, job.maskUnits, r.offsetX, r.offsetY);
    // The cut's texels too, so that only the texture is left to this thread.
    if (!job.cut.out.empty()) job.texels = readyTexels(job.cut.out);
  });
  std::vector<bool> applied(requests.size(), false);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    MaskCut& cut = jobs[i].cut;
    if (!jobs[i].mask) continue;
    auto texture = makeTexture(cut.out, Pixels::drop, &jobs[i].texels);
    if (!texture) continue;
    texture->setShape(std::move(cut.shape));
    // The box and anchor stay; only the shape's bounds carry a picture.
    const double w = static_cast<double>(cut.out.width()),
                 h = static_cast<double>(cut.out.height());
    requests[i].image->setFrame({std::move(texture),
                                 {0, 0, w, h},
                                 {cut.left / cut.rx, cut.top / cut.ry, w / cut.rx, h / cut.ry}});
    applied[i] = true;
  }
  return applied;
}

void Renderer::draw(const std::vector<const Group*>& roots) { drawTrees(roots, true); }

bool Renderer::drawFrame(const std::vector<const Group*>& roots) { return drawTrees(roots, false); }

void Renderer::invalidate() {
  frames_->invalidate();
  presentWhole_ = true;
  // A target's pixels may be gone with the screen's.
  layers_.clear();
}

void Renderer::setScreen(NativeSurface* screen) { frames_->setScreen(sdl(screen)); }

Renderer::DrawMode Renderer::drawModeFromEnvironment() {
  const char* mode = std::getenv("QUINDLE_DRAW");
  return mode && std::string_view(mode) == "naive" ? DrawMode::naive : DrawMode::saving;
}

void Renderer::setDrawMode(DrawMode mode) {
  drawMode_ = mode;
  invalidate();
}

bool Renderer::drawTrees(const std::vector<const Group*>& roots, bool force) {
  const Letterbox box = letterbox();
  const Affine view =
      Affine::translation(box.offsetX, box.offsetY) * Affine::scaling(box.scale, box.scale);
  items_.clear();
  for (const Group* root : roots) {
    if (root) collect(*root, 1.0, view);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
  drawLayers();
  bool drawn = true;
  coverBeyondPictures(box, view);
  if (drawMode_ == DrawMode::saving) {
    drawn = frames_->draw(items_, w, h, force);
    if (drawn) {
      const std::vector<PixelBox>* changed = frames_->changed();
      if (changed) unpresented_.insert(unpresented_.end(), changed->begin(), changed->end());
      presentWhole_ = presentWhole_ || !changed;
    }
  } else {
    presentWhole_ = true;
    SDL_SetRenderDrawColor(sdl(renderer_), 0, 0, 0, 255);
    SDL_RenderClear(sdl(renderer_));
    for (const DrawItem& item : items_) painter_->paint(item);
  }
  items_.clear();
  // A layer not drawn this frame goes with its picture (the fade is over).
  std::erase_if(layers_, [](const Layer& layer) { return !layer.used; });
  for (Layer& layer : layers_) layer.used = layer.shown = false;
  // During a fade the whole window goes out: the faded pictures cover all of it anyway.
  if (!layers_.empty()) presentWhole_ = true;
  return drawn;
}

void Renderer::collect(const DisplayObject& object, double alpha, const Affine& view) {
  const auto* group = dynamic_cast<const Group*>(&object);
  // A flattened group's picture is made even while it is wholly faded, so that it is ready
  // the moment it shows (a scene's first frame in its fade).
  const bool flat = group && group->flattened() && into_ == &items_;
  if (!object.visible() || (object.alpha() <= 0 && !flat)) return;
  const double a = alpha * std::max(object.alpha(), 0.0);
  if (group) {
    if (flat && collectFlat(*group, a, view)) return;
    for (const auto& child : group->children()) collect(*child, a, view);
  } else if (const auto* image = dynamic_cast<const Image*>(&object)) {
    if (auto item = drawItemFor(*image, a, view)) into_->push_back(std::move(*item));
  }
}

Renderer::Layer* Renderer::layerFor(const Group& group, int width, int height) {
  auto it = std::find_if(layers_.begin(), layers_.end(),
                         [&](const Layer& l) { return l.group.lock().get() == &group; });
  if (it != layers_.end() && it->picture->width() == width && it->picture->height() == height) {
    return &*it;
  }
  if (it != layers_.end()) layers_.erase(it);
  if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(sdl(renderer_))) return nullptr;
  SDL_Texture* handle = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!handle) return nullptr;
  Layer layer;
  layer.group = group.weak_from_this();
  layer.picture = std::make_shared<Texture>(native(handle), width, height, alive_);
  // Drawn onto black, it covers what lies beneath (filtering may leave the odd texel a shade
  // short of opaque, which the drawing allows for).
  layer.picture->setOpaque(true);
  if (software_) {
    SDL_Texture* copy = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!copy) {
      SDL_DestroyTexture(handle);
      return nullptr;
    }
    layer.copy = std::make_shared<Texture>(native(copy), width, height, alive_);
    layer.copy->setOpaque(true);
  }
  layers_.push_back(std::move(layer));
  return &layers_.back();
}

bool Renderer::collectFlat(const Group& group, double alpha, const Affine& view) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
  Layer* layer = layerFor(group, w, h);
  if (!layer) return false;
  layer->used = true;
  DrawItem item;
  item.a = channelByte(alpha);
  layer->items.clear();
  into_ = &layer->items;
  for (const auto& child : group.children()) collect(*child, 1.0, view);
  into_ = &items_;
  layer->shown = true;

  std::uint64_t content = layer->picture->serial();
  for (const DrawItem& member : layer->items) content = mixSignature(content, member.signature);
  layer->content = content;
  item.texture = layer->copy ? layer->copy : layer->picture;
  item.s1x = item.x1 = w;
  item.s1y = item.y1 = h;
  item.bounds = {0, 0, static_cast<double>(w), static_cast<double>(h)};
  item.signature = mixSignature(content, item.a);
  if (item.a > 0) items_.push_back(std::move(item));
  return true;
}

void Renderer::drawLayers() {
  for (Layer& layer : layers_) {
    // The saving drawing draws a picture again only when its members changed, and then with
    // SDL's own calls, as the naive drawing does every frame, so that the two pictures match.
    if (!layer.shown || (drawMode_ == DrawMode::saving && layer.drawn == layer.content)) continue;
    SDL_Renderer* r = sdl(renderer_);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, sdl(layer.picture->handle())) != 0) continue;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const DrawItem& item : layer.items) painter_->paint(item);
    void* pixels = nullptr;
    int pitch = 0;
    bool drawn = !layer.copy;
    if (layer.copy && SDL_LockTexture(sdl(layer.copy->handle()), nullptr, &pixels, &pitch) == 0) {
      drawn = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
      SDL_UnlockTexture(sdl(layer.copy->handle()));
    }
    if (drawn) layer.drawn = layer.content;
    SDL_SetRenderTarget(r, previous);
  }
}

void Renderer::present() {
  SDL_Renderer* renderer = sdl(renderer_);
  // Only the software renderer's window takes parts of a frame (a hidden window is not drawn
  // at all, and one shown again is drawn whole).
  SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer) : nullptr;
  if (window && !presentWhole_) {
    SDL_RenderFlush(renderer);
    std::vector<SDL_Rect>& rects = presentRects_;
    rects.clear();
    for (const PixelBox& r : unpresented_) {
      if (r.area() > 0) rects.push_back(FrameDrawer::sdlRect(r));
    }
    // Where the parts cannot go (a surface SDL dropped), the whole window goes.
    if (!rects.empty() &&
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) {
      SDL_RenderPresent(renderer);
    }
  } else {
    SDL_RenderPresent(renderer);
  }
  presentWhole_ = false;
  unpresented_.clear();
}

void Renderer::coverBeyondPictures(const Letterbox& box, const Affine& view) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
  // The pictures' area in whole pixels, so no pixel is half picture and half bar.
  const double marginX = (BuildConfig::pictureWidth - BuildConfig::contentWidth) / 2;
  const double marginY = (BuildConfig::pictureHeight - BuildConfig::contentHeight) / 2;
  const double x0 = std::round(box.offsetX - marginX * box.scale);
  const double x1 = std::round(box.offsetX + box.width + marginX * box.scale);
  const double y0 = std::round(box.offsetY - marginY * box.scale);
  const double y1 = std::round(box.offsetY + box.height + marginY * box.scale);
  const double sw = w, sh = h;
  const Rect bars[] = {
      {0, 0, x0, sh}, {x1, 0, sw - x1, sh}, {x0, 0, x1 - x0, y0}, {x0, y1, x1 - x0, sh - y1}};
  for (const Rect& bar : bars) {
    if (bar.w < 1 || bar.h < 1) continue;
    if (!black_) black_ = makeTexture(PixelImage(1, 1, {0, 0, 0, 255}), Pixels::drop);
    if (!black_) return;
    Image cover(bar.w / box.scale, bar.h / box.scale);
    cover.setTexture(black_);
    cover.setPosition((bar.x + bar.w / 2 - box.offsetX) / box.scale,
                      (bar.y + bar.h / 2 - box.offsetY) / box.scale);
    if (auto item = drawItemFor(cover, 1.0, view)) items_.push_back(std::move(*item));
  }
}

PixelImage Renderer::readPixels() const {
  PixelImage out(pixelWidth(), pixelHeight());
  if (out.empty()) return out;
  if (SDL_RenderReadPixels(sdl(renderer_), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(),
                           out.width() * 4) != 0) {
    std::fprintf(stderr, "quindle: cannot read the screen: %s\n", SDL_GetError());
  }
  return out;
}

}  // namespace quindle::platform

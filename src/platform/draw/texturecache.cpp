#include "platform/draw/texturecache.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/config.h"
#include "platform/draw/imagesheet.h"
#include "platform/draw/maskcutter.h"
#include "platform/sdl.h"
#include "platform/services/parallel.h"

namespace quindle::platform {

namespace {

// Pictures are blocks of megabytes, made and freed on every thread. Left to itself the C library
// takes blocks of up to 32 MB from its heaps once one such block has been freed, and those heaps
// give little back: the game's memory would grow with every scene. Each block of a megabyte or
// more (a picture, not a piece cut from one) is mapped on its own instead, and goes back to the
// system when it is freed.
void largeBlocksMappedApart() {
#ifdef __GLIBC__
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 1 << 20); });
#endif
}

}  // namespace

TextureCache::TextureCache(NativeRenderer* renderer, bool software, std::string assetRoot,
                           std::function<double()> scaleFactor, std::weak_ptr<void> rendererAlive)
    : renderer_(renderer),
      software_(software),
      assetRoot_(std::move(assetRoot)),
      scaleFactor_(std::move(scaleFactor)),
      rendererAlive_(std::move(rendererAlive)) {
  largeBlocksMappedApart();
}

TextureCache::~TextureCache() {
  // The workers first, as they write into what follows.
  cutsAhead_.clear();
  decoding_.clear();
}

bool TextureCache::assetsMissing(std::string_view file) {
  if (!assetsMissing_) {
    const auto problem = assetRootProblem(assetRoot_);
    if (problem) {
      std::fprintf(stderr, "%s\n", assetRootMessage(assetRoot_, *problem, file).c_str());
    }
    assetsMissing_ = problem.has_value();
  }
  return *assetsMissing_;
}

TextureCache::ReadyTexels TextureCache::readyTexels(PixelImage pixels) {
  // What the texture's alpha tells the drawing: whether every texel is opaque, and the block
  // that holds every texel not fully clear (empty when there is none). One pass over the pixels.
  ReadyTexels survey;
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
  // Then the pixels become the texels where they lie: the conversion reads each pixel before it
  // writes it.
  const int pitch = pixels.width() * 4;
  SDL_ConvertPixels(pixels.width(), pixels.height(), SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch,
                    SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch);
  survey.argb = std::move(pixels);
  return survey;
}

std::shared_ptr<const PixelImage> TextureCache::pixelsOf(const ReadyTexels& texels) {
  return std::make_shared<const PixelImage>(
      pixelsOfTexels(texels.texels(), texels.width(), texels.height(), texels.width() * 4));
}

PixelImage TextureCache::pixelsOfTexels(const std::uint32_t* argb, int width, int height,
                                        int pitch) {
  PixelImage pixels(width, height);
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, argb, pitch, SDL_PIXELFORMAT_RGBA32,
                    pixels.data(), width * 4);
  return pixels;
}

TextureRef TextureCache::makeTexture(const PixelImage& pixels, Pixels pixelsKept) {
  if (pixels.empty()) return nullptr;
  auto texture = makeTexture(readyTexels(pixels));
  if (texture && pixelsKept == Pixels::keep) {
    texture->keepPixels(std::make_shared<const PixelImage>(pixels));
  }
  return texture;
}

TextureRef TextureCache::makeTexture(const ReadyTexels& ready) {
  if (ready.argb.empty()) return nullptr;
  // The software renderer's own format, so its blitters take their fast paths; there a texture
  // is a surface either way, and one made for streaming lets turned sprites read its texels.
  SDL_Texture* handle =
      SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_ARGB8888,
                        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                        ready.width(), ready.height());
  if (!handle) {
    std::fprintf(stderr, "quindle: cannot make a %dx%d texture: %s\n", ready.width(),
                 ready.height(), SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(handle, nullptr, ready.texels(), ready.width() * 4);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  auto texture =
      std::make_shared<Texture>(native(handle), ready.width(), ready.height(), rendererAlive_);
  texture->setOpaque(ready.opaque);
  texture->setVisible(ready.visible);
  return texture;
}

namespace {

std::size_t bytesOf(int width, int height) {
  return static_cast<std::size_t>(std::max(0, width)) *
         static_cast<std::size_t>(std::max(0, height)) * 4;
}

}  // namespace

std::size_t TextureCache::largestPicturePixels(const std::string& path) {
  // The twin's density from its name, as the suffix rule names twins.
  const std::string name = std::filesystem::path(path).stem().string();
  const double units = name.ends_with("@4x") ? 4 : name.ends_with("@2x") ? 2 : 1;
  // The largest pictures (a backdrop, a character's sheet) hold about as many pixels as the
  // whole picture area; twice that is the most any may.
  return static_cast<std::size_t>(2 * BuildConfig::pictureWidth * BuildConfig::pictureHeight *
                                  units * units);
}

TextureCache::CachedFile* TextureCache::cached(const std::string& path) {
  auto it = std::find_if(files_.begin(), files_.end(),
                         [&](const CachedFile& f) { return f.path == path; });
  if (it == files_.end()) return nullptr;
  files_.splice(files_.begin(), files_, it);
  return &files_.front();
}

void TextureCache::keep(const std::string& path, TextureRef texture,
                        std::shared_ptr<const PixelImage> pixels,
                        std::shared_ptr<const MaskImage> mask) {
  if (fileCacheBytes() == 0) return;
  CachedFile* file = cached(path);
  if (!file) {
    files_.push_front({path, nullptr, nullptr, nullptr, 0});
    file = &files_.front();
  }
  if (texture) file->texture = std::move(texture);
  if (pixels) file->pixels = std::move(pixels);
  if (mask) file->mask = std::move(mask);
  cacheUsed_ -= file->bytes;
  file->bytes = (file->texture ? bytesOf(file->texture->width(), file->texture->height()) : 0) +
                (file->pixels ? bytesOf(file->pixels->width(), file->pixels->height()) : 0) +
                (file->mask ? file->mask->bytes() : 0);
  cacheUsed_ += file->bytes;
  trimCache();
}

void TextureCache::trimCache() {
  // The oldest go first; a file larger than the whole bound is not kept at all.
  const std::size_t budget = fileCacheBytes();
  while (cacheUsed_ > budget && !files_.empty()) {
    cacheUsed_ -= files_.back().bytes;
    files_.pop_back();
  }
}

std::size_t TextureCache::fileCacheBytes() const {
  if (cacheBudget_) return *cacheBudget_;
  return resolutionSuffix(scaleFactor_()) == "@4x" ? defaultFileCacheBytes * 5 / 2
                                                   : defaultFileCacheBytes;
}

void TextureCache::setFileCacheBytes(std::size_t bytes) {
  cacheBudget_ = bytes;
  trimCache();
}

TextureRef TextureCache::loaded(const std::string& path) {
  if (CachedFile* file = cached(path); file && file->texture) return file->texture;
  if (auto it = cache_.find(path); it != cache_.end()) {
    if (auto texture = it->second.lock()) {
      keep(path, texture, nullptr);
      return texture;
    }
  }
  return nullptr;
}

TextureRef TextureCache::textureFromFile(const std::string& path, bool report) {
  try {
    return decodedTexture(path, report);
  } catch (const std::bad_alloc&) {
    if (report) {
      std::fprintf(stderr, "quindle: cannot load image %s: not enough memory for it\n",
                   path.c_str());
    }
    return nullptr;
  }
}

TextureRef TextureCache::decodedTexture(const std::string& path, bool report) {
  if (auto texture = loaded(path)) return texture;
  std::shared_ptr<const PixelImage> shared;
  std::optional<ReadyTexels> ready;
  if (CachedFile* file = cached(path); file && file->pixels) shared = file->pixels;
  if (!shared) {
    auto read = readFile(path, report, Need::picture);
    if (!read) return nullptr;
    shared = std::move(read->pixels);
    ready = std::move(read->texels);
  }
  if (!ready) ready = readyTexels(*shared);
  // A file can be read again when a mask needs it.
  auto texture = makeTexture(*ready);
  if (!texture) return nullptr;
  texture->setSourceFile(path);
  if (shared) scratch_[path] = std::move(shared);
  cache_[path] = texture;
  keep(path, texture, nullptr);
  return texture;
}

// One preload: its files, and each one's pixels once decoded (none when it could not be).
struct TextureCache::Decoding {
  std::vector<std::string> paths;
  std::vector<std::optional<FilePixels>> results;
  // Set by the worker once results[i] stands; a file taken early has its path emptied.
  std::unique_ptr<std::atomic<bool>[]> ready;
  // Set when cuts ahead are to be made from the file: its pixels are kept beside its texels.
  std::unique_ptr<std::atomic<bool>[]> pixelsWanted;
  // Last, so that it waits for its workers before the rest goes.
  std::unique_ptr<ParallelWork> work;
};

namespace {

// Preloaded pixels nobody takes within this many frames are let go.
constexpr std::uint64_t kPreloadKeepFrames = 300;
// At most this many bytes of preloaded texels a frame become textures ahead of their build.
constexpr std::size_t kAheadBytesPerFrame = 8u << 20;

}  // namespace

std::vector<ImageCandidate> TextureCache::twins(std::string_view file, double drawnScale) const {
  auto out = imageCandidates(file, scaleFactor_());
  // Drawn smaller than its box, a picture needs fewer texels: the larger twins go last while the
  // next smaller one still has a texel for every pixel it covers.
  const double density = scaleFactor_() * drawnScale;
  std::size_t larger = 0;
  while (larger + 1 < out.size() && out[larger + 1].pixelsPerUnit >= density) ++larger;
  std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(larger), out.end());
  return out;
}

void TextureCache::preload(const std::vector<std::string>& files, bool exact, bool forTextures,
                           double drawnScale) {
  auto decoding = std::make_unique<Decoding>();
  std::error_code ec;
  for (const std::string& file : files) {
    std::string path;
    if (exact) {
      path = assetPath(assetRoot_, file);
    } else {
      for (const auto& candidate : twins(file, drawnScale)) {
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
    if (const CachedFile* file = cached(path);
        file && (file->pixels || (!forTextures && file->mask))) {
      continue;
    }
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
  decoding->pixelsWanted = std::make_unique<std::atomic<bool>[]>(decoding->paths.size());
  Decoding* d = decoding.get();
  // Quietly: a file that cannot be read is named when it is loaded.
  d->work = std::make_unique<ParallelWork>(d->paths.size(), [d, forTextures](std::size_t i) {
    try {
      auto pixels = readImageFile(d->paths[i], false, largestPicturePixels(d->paths[i]));
      if (pixels) {
        FilePixels& file = d->results[i].emplace();
        // A picture only to be drawn is held by its texels alone, made where its pixels lay; a
        // mask as the cutter reads it.
        const bool pixelsWanted = d->pixelsWanted[i].load(std::memory_order_acquire);
        if (forTextures) {
          file.texels = pixelsWanted ? readyTexels(*pixels) : readyTexels(std::move(*pixels));
        } else {
          file.mask = std::make_shared<const MaskImage>(*pixels);
        }
        if (pixelsWanted) file.pixels = std::make_shared<const PixelImage>(std::move(*pixels));
      }
    } catch (const std::bad_alloc&) {
      // Named when it is loaded.
      d->results[i].reset();
    }
    d->ready[i].store(true, std::memory_order_release);
  });
  decoding_.push_back(std::move(decoding));
}

void TextureCache::takeDecoding(std::size_t index) {
  std::unique_ptr<Decoding> decoding = std::move(decoding_[index]);
  decoding_.erase(decoding_.begin() + static_cast<std::ptrdiff_t>(index));
  decoding->work->wait();
  for (std::size_t i = 0; i < decoding->paths.size(); ++i) takeDecoded(*decoding, i);
}

void TextureCache::takeDecoded(Decoding& decoding, std::size_t i) {
  if (decoding.paths[i].empty()) return;
  if (decoding.results[i]) {
    // A picture only to be drawn keeps its texels alone; cuts waiting for it need its pixels.
    FilePixels& file = *decoding.results[i];
    const bool awaited = awaitedByCutsAhead(decoding.paths[i]);
    if (file.texels && !awaited) file.pixels.reset();
    if (file.texels && awaited && !file.pixels) file.pixels = pixelsOf(*file.texels);
    decoded_[decoding.paths[i]] = {std::move(file), frame_};
    decoding.results[i].reset();
  }
  decoding.paths[i].clear();
}

std::optional<TextureCache::FilePixels> TextureCache::readFile(const std::string& path, bool report,
                                                               Need need) {
  for (const auto& decoding : decoding_) {
    const auto& paths = decoding->paths;
    const auto it = std::find(paths.begin(), paths.end(), path);
    if (it == paths.end()) continue;
    // Only this file is waited for; the rest of its preload goes on decoding meanwhile. Files
    // are begun in order, so what this thread takes on lies no further on than it.
    const auto i = static_cast<std::size_t>(it - paths.begin());
    while (!decoding->ready[i].load(std::memory_order_acquire)) {
      if (!decoding->work->workOne()) std::this_thread::yield();
    }
    takeDecoded(*decoding, i);
    break;
  }
  if (auto it = decoded_.find(path); it != decoded_.end()) {
    auto node = decoded_.extract(it);
    FilePixels& file = node.mapped().file;
    if (!file.pixels && file.texels && need != Need::picture) file.pixels = pixelsOf(*file.texels);
    if (need == Need::mask && !file.mask && file.pixels) {
      file.mask = std::make_shared<const MaskImage>(*file.pixels);
    }
    // A mask read as a mask alone is decoded again to be a picture.
    const bool served = need == Need::mask ? file.mask != nullptr
                                           : file.pixels != nullptr || file.texels.has_value();
    if (served) return std::optional<FilePixels>(std::move(file));
  }
  auto pixels = readImageFile(path, report, largestPicturePixels(path));
  if (!pixels) return std::nullopt;
  ++decodedHere_;
  if (need == Need::mask) {
    return FilePixels{nullptr, std::nullopt, std::make_shared<const MaskImage>(*pixels)};
  }
  return FilePixels{std::make_shared<const PixelImage>(std::move(*pixels)), std::nullopt, nullptr};
}

// A cut made ahead, and whether it was made and taken.
struct TextureCache::MaskCutReady {
  MaskPlacement at;
  MaskCut cut;
  ReadyTexels texels;
  // Made from the cut in a frame before it was taken; the cut keeps its bounds then.
  TextureRef texture;
  bool made = false, taken = false;
};

// One sheet picture's cuts made ahead, and what they are cut from once it is at hand.
struct TextureCache::CutsAhead {
  std::string picturePath;
  FrameTable table;
  std::vector<CutAhead> cuts;
  std::vector<std::string> maskPaths;
  std::uint64_t frame = 0;  // when the cutting began
  std::shared_ptr<const PixelImage> picture;
  std::vector<std::shared_ptr<const MaskImage>> masks;
  std::vector<MaskCutReady> results;
  // Last, so that it waits for its workers before the rest goes.
  std::unique_ptr<ParallelWork> work;
};

void TextureCache::tidyPreloads() {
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
  // Pixels a cut ahead still waits to begin with stay until it begins.
  std::erase_if(decoded_, [&](const auto& entry) {
    return frame_ - entry.second.frame > kPreloadKeepFrames && !awaitedByCutsAhead(entry.first);
  });
  // Those still waiting for their files wait on: the files come, or are found missing.
  std::erase_if(cutsAhead_,
                [&](const auto& c) { return c->work && frame_ - c->frame > kPreloadKeepFrames; });
  makeTexturesAhead();
  beginCutsAhead();
  makeCutTexturesAhead();
}

void TextureCache::makeTexturesAhead() {
  if (fileCacheBytes() == 0) return;
  std::size_t made = 0;
  for (auto it = decoded_.begin(); it != decoded_.end() && made < kAheadBytesPerFrame;) {
    FilePixels& file = it->second.file;
    // Only pictures to be drawn, and only those the cache can hold beside what it has.
    const std::size_t bytes =
        file.texels ? bytesOf(file.texels->width(), file.texels->height()) : 0;
    if (!file.texels || bytes * 2 > fileCacheBytes()) {
      ++it;
      continue;
    }
    const std::string path = it->first;
    auto pixels = std::move(file.pixels);
    auto texture = makeTexture(*file.texels);
    it = decoded_.erase(it);
    if (!texture) continue;
    texture->setSourceFile(path);
    cache_[path] = texture;
    // Its pixels stay with it when cuts waited for them.
    keep(path, texture, std::move(pixels));
    made += bytes;
    ++madeAhead_;
  }
}

std::shared_ptr<const PixelImage> TextureCache::pixelsAtHand(const std::string& path,
                                                             bool& pending) {
  pending = false;
  if (CachedFile* file = cached(path); file && file->pixels) return file->pixels;
  if (auto it = scratch_.find(path); it != scratch_.end()) return it->second;
  if (auto it = decoded_.find(path); it != decoded_.end() && it->second.file.pixels) {
    return it->second.file.pixels;
  }
  pending = beingDecoded(path);
  return nullptr;
}

std::shared_ptr<const MaskImage> TextureCache::maskAtHand(const std::string& path, bool& pending) {
  pending = false;
  if (CachedFile* file = cached(path); file && file->mask) return file->mask;
  if (auto it = decoded_.find(path); it != decoded_.end()) {
    // Made here once, so that the build applying the mask finds the same one.
    FilePixels& file = it->second.file;
    if (!file.mask && file.pixels) file.mask = std::make_shared<const MaskImage>(*file.pixels);
    if (file.mask) return file.mask;
  }
  pending = beingDecoded(path);
  return nullptr;
}

bool TextureCache::beingDecoded(const std::string& path) const {
  return std::any_of(decoding_.begin(), decoding_.end(), [&](const auto& d) {
    return std::find(d->paths.begin(), d->paths.end(), path) != d->paths.end();
  });
}

void TextureCache::preloadCuts(std::string_view pictureFile, const FrameTable& table,
                               std::vector<CutAhead> cuts) {
  const std::string picturePath = assetPath(assetRoot_, pictureFile);
  const bool asked = std::any_of(cutsAhead_.begin(), cutsAhead_.end(), [&](const auto& c) {
    return c->picturePath == picturePath && c->cuts == cuts && c->table.frames == table.frames;
  });
  if (asked || cuts.empty()) return;
  auto ahead = std::make_unique<CutsAhead>();
  ahead->picturePath = picturePath;
  ahead->table = table;
  for (const CutAhead& cut : cuts) ahead->maskPaths.push_back(assetPath(assetRoot_, cut.maskFile));
  for (const auto& decoding : decoding_) {
    for (std::size_t i = 0; i < decoding->paths.size(); ++i) {
      if (decoding->paths[i] == picturePath) {
        decoding->pixelsWanted[i].store(true, std::memory_order_release);
      }
    }
  }
  ahead->cuts = std::move(cuts);
  // Begun at the frame's end, so that a build that follows at once cuts as it always has.
  cutsAhead_.push_back(std::move(ahead));
}

bool TextureCache::awaitedByCutsAhead(const std::string& path) const {
  return std::any_of(cutsAhead_.begin(), cutsAhead_.end(), [&](const auto& c) {
    return !c->work &&
           (c->picturePath == path ||
            std::find(c->maskPaths.begin(), c->maskPaths.end(), path) != c->maskPaths.end());
  });
}

void TextureCache::beginCutsAhead() {
  for (std::size_t n = cutsAhead_.size(); n-- > 0;) {
    CutsAhead& c = *cutsAhead_[n];
    if (c.work) continue;
    bool pending = false;
    auto picture = pixelsAtHand(c.picturePath, pending);
    if (!picture) {
      if (!pending) cutsAhead_.erase(cutsAhead_.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    std::vector<std::shared_ptr<const MaskImage>> masks;
    bool waiting = false;
    for (const std::string& path : c.maskPaths) {
      masks.push_back(maskAtHand(path, pending));
      waiting = waiting || pending;
    }
    if (waiting) continue;
    // A mask that is not at hand is cut, or found missing, when it is applied. The decoded
    // files stay as long as the cuts, so that the build taking the cuts finds the same pixels.
    auto keepDecoded = [&](const std::string& path) {
      if (auto it = decoded_.find(path); it != decoded_.end()) it->second.frame = frame_;
    };
    keepDecoded(c.picturePath);
    for (const std::string& path : c.maskPaths) keepDecoded(path);
    c.picture = std::move(picture);
    c.masks = std::move(masks);
    c.results.resize(c.cuts.size());
    cutsBegun_ += c.cuts.size();
    c.frame = frame_;
    CutsAhead* p = &c;
    c.work = std::make_unique<ParallelWork>(c.cuts.size(), [p](std::size_t i) {
      const CutAhead& cut = p->cuts[i];
      const auto rects =
          sheetFrameRects(p->table, p->picture->width(), p->picture->height(), cut.frame);
      if (!p->masks[i] || !rects || rects->placement.w <= 0 || rects->placement.h <= 0) return;
      MaskCutReady& ready = p->results[i];
      ready.at = {rects->source,     rects->placement, rects->boxWidth, rects->boxHeight,
                  cut.pixelsPerUnit, cut.offsetX,      cut.offsetY};
      ready.cut = cutByMask(*p->picture, *p->masks[i], ready.at);
      // The cut's pixels become its texels where they lie.
      if (!ready.cut.out.empty()) ready.texels = readyTexels(std::move(ready.cut.out));
      ready.made = true;
    });
  }
}

void TextureCache::finishCutsAhead() {
  for (const auto& c : cutsAhead_) {
    if (c->work) c->work->wait();
  }
}

TextureRef TextureCache::cutTexture(MaskCut& cut, const ReadyTexels& texels) {
  auto texture = makeTexture(texels);
  if (texture) texture->setShape(std::move(cut.shape));
  return texture;
}

void TextureCache::makeCutTexturesAhead() {
  std::size_t made = 0;
  for (const auto& c : cutsAhead_) {
    if (!c->work || !c->work->finished()) continue;
    for (MaskCutReady& ready : c->results) {
      if (made >= kAheadBytesPerFrame) return;
      if (!ready.made || ready.texture) continue;
      made += bytesOf(ready.texels.width(), ready.texels.height());
      ready.texture = cutTexture(ready.cut, ready.texels);
      if (!ready.texture) continue;
      ++madeAhead_;
      // The texture holds them now.
      ready.texels = {};
    }
  }
}

TextureCache::MaskCutReady* TextureCache::cutMadeAhead(
    const std::shared_ptr<const PixelImage>& picture, const std::shared_ptr<const MaskImage>& mask,
    const MaskPlacement& at) {
  for (const auto& c : cutsAhead_) {
    if (!c->work || c->picture != picture) continue;
    for (std::size_t i = 0; i < c->masks.size(); ++i) {
      if (c->masks[i] != mask) continue;
      c->work->wait();
      MaskCutReady& ready = c->results[i];
      if (!ready.made || ready.taken || !(ready.at == at)) continue;
      ready.taken = true;
      return &ready;
    }
  }
  return nullptr;
}

bool TextureCache::findTwin(std::string_view file, double drawnScale,
                            const std::function<bool(const std::string&, double, bool)>& use) {
  std::error_code ec;
  bool present = false;
  for (const auto& candidate : twins(file, drawnScale)) {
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

LoadedTexture TextureCache::loadTexture(std::string_view file, double drawnScale) {
  LoadedTexture out;
  findTwin(file, drawnScale, [&](const std::string& path, double pixelsPerUnit, bool onDisk) {
    TextureRef texture = loaded(path);
    if (!texture && onDisk) texture = textureFromFile(path, !missing_.contains(file));
    if (texture) out = {texture, pixelsPerUnit};
    return texture != nullptr;
  });
  return out;
}

std::shared_ptr<const MaskImage> TextureCache::maskFromFile(const std::string& path, bool report) {
  if (CachedFile* file = cached(path); file && file->mask) return file->mask;
  std::shared_ptr<const MaskImage> mask;
  if (auto it = scratch_.find(path); it != scratch_.end()) {
    mask = std::make_shared<const MaskImage>(*it->second);
  } else {
    auto read = readFile(path, report, Need::mask);
    if (!read) return nullptr;
    mask = std::move(read->mask);
  }
  keep(path, nullptr, nullptr, mask);
  return mask;
}

std::optional<LoadedMask> TextureCache::loadMask(std::string_view file,
                                                 std::optional<double> pixelsPerUnit) {
  if (pixelsPerUnit) {
    const bool first = !missing_.contains(file);
    if (auto mask = maskFromFile(assetPath(assetRoot_, file), first)) {
      return LoadedMask{mask, *pixelsPerUnit};
    }
    missing_.insert(std::string(file));
    return std::nullopt;
  }
  std::optional<LoadedMask> out;
  findTwin(file, 1, [&](const std::string& path, double units, bool onDisk) {
    const CachedFile* known = cached(path);
    if (!onDisk && !(known && known->mask)) return false;
    if (auto mask = maskFromFile(path, !missing_.contains(file))) out = LoadedMask{mask, units};
    return out.has_value();
  });
  return out;
}

TextureRef TextureCache::loadExactTexture(std::string_view file) {
  const std::string path = assetPath(assetRoot_, file);
  std::error_code ec;
  const bool report =
      !missing_.contains(file) && (std::filesystem::exists(path, ec) || !assetsMissing(file));
  auto texture = textureFromFile(path, report);
  if (!texture) missing_.insert(std::string(file));
  return texture;
}

std::shared_ptr<const PixelImage> TextureCache::pixelsOf(const Texture& texture) {
  if (texture.pixels()) return texture.pixels();
  const std::string& path = texture.sourceFile();
  if (path.empty()) return nullptr;
  if (auto it = scratch_.find(path); it != scratch_.end()) {
    keep(path, nullptr, it->second);
    return it->second;
  }
  if (CachedFile* file = cached(path); file && file->pixels) return file->pixels;
  std::shared_ptr<const PixelImage> shared;
  // The software renderer's texture is a surface in memory: its texels are the file's pixels.
  void* texels = nullptr;
  int pitch = 0;
  if (software_ && SDL_LockTexture(sdl(texture.handle()), nullptr, &texels, &pitch) == 0) {
    shared = std::make_shared<const PixelImage>(pixelsOfTexels(
        static_cast<const std::uint32_t*>(texels), texture.width(), texture.height(), pitch));
    SDL_UnlockTexture(sdl(texture.handle()));
  } else {
    auto read = readFile(path, true, Need::pixels);
    if (!read) return nullptr;
    shared = std::move(read->pixels);
  }
  scratch_[path] = shared;
  // Pictures cut by masks are cut again at the next visit: their pixels are kept too.
  keep(path, nullptr, shared);
  return shared;
}

bool TextureCache::applyMask(Image& image, std::string_view maskFile, double offsetX,
                             double offsetY, std::optional<double> pixelsPerUnit) {
  return applyMasks({{&image, std::string(maskFile), offsetX, offsetY, pixelsPerUnit}}).front();
}

std::vector<bool> TextureCache::applyMasks(const std::vector<MaskRequest>& requests) {
  struct Job {
    ImageFrame frame;
    std::shared_ptr<const PixelImage> picture;
    std::shared_ptr<const MaskImage> mask;
    MaskPlacement at;
    MaskCut cut;
    ReadyTexels texels;
    TextureRef texture;
    bool madeAhead = false;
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
    const auto loadedMask = loadMask(r.maskFile, r.pixelsPerUnit);
    if (!loadedMask || loadedMask->pixelsPerUnit <= 0) continue;
    job.picture = picture;
    job.mask = loadedMask->mask;
    job.at = {job.frame.source,          job.frame.placement, r.image->width(), r.image->height(),
              loadedMask->pixelsPerUnit, r.offsetX,           r.offsetY};
    if (MaskCutReady* ready = cutMadeAhead(job.picture, job.mask, job.at)) {
      job.cut = std::move(ready->cut);
      job.texels = std::move(ready->texels);
      job.texture = std::move(ready->texture);
      job.madeAhead = true;
      ++cutsTaken_;
    }
  }
  // What was made ahead for these pictures is taken, or will not be.
  std::erase_if(cutsAhead_, [&](const auto& c) {
    return std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) {
      return job.frame.texture && (c->picture ? c->picture == job.picture
                                              : c->picturePath == job.frame.texture->sourceFile());
    });
  });
  forEachInParallel(jobs.size(), [&](std::size_t i) {
    Job& job = jobs[i];
    if (!job.mask || job.madeAhead) return;
    job.cut = cutByMask(*job.picture, *job.mask, job.at);
    // The cut's texels too, so that only the texture is left to this thread.
    if (!job.cut.out.empty()) job.texels = readyTexels(std::move(job.cut.out));
  });
  std::vector<bool> applied(requests.size(), false);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    MaskCut& cut = jobs[i].cut;
    if (!jobs[i].mask) continue;
    TextureRef texture = std::move(jobs[i].texture);
    if (!texture) texture = cutTexture(cut, jobs[i].texels);
    // The texture holds them now: each cut's texels go as its texture comes, not all at the end.
    jobs[i].texels = {};
    if (!texture) continue;
    // The box and anchor stay; only the shape's bounds carry a picture.
    const double w = static_cast<double>(texture->width()),
                 h = static_cast<double>(texture->height());
    requests[i].image->setFrame({std::move(texture),
                                 {0, 0, w, h},
                                 {cut.left / cut.rx, cut.top / cut.ry, w / cut.rx, h / cut.ry}});
    applied[i] = true;
  }
  return applied;
}

TextureCache::Holdings TextureCache::holdings() const {
  Holdings out;
  auto texelBytes = [](const ReadyTexels& texels) {
    return bytesOf(texels.width(), texels.height());
  };
  for (const CachedFile& file : files_) {
    if (file.texture) {
      out.fileTextures += file.texture->bytes();
      if (file.texture.use_count() == 1) out.unusedFileTextures += file.texture->bytes();
    }
    if (file.pixels) out.filePixels += bytesOf(file.pixels->width(), file.pixels->height());
    if (file.mask) out.filePixels += file.mask->bytes();
  }
  for (const auto& [path, decoded] : decoded_) {
    if (decoded.file.pixels) {
      out.preloaded += bytesOf(decoded.file.pixels->width(), decoded.file.pixels->height());
    }
    if (decoded.file.texels) out.preloaded += texelBytes(*decoded.file.texels);
    if (decoded.file.mask) out.preloaded += decoded.file.mask->bytes();
  }
  for (const auto& c : cutsAhead_) {
    for (const MaskCutReady& ready : c->results) {
      if (ready.taken) continue;
      out.cutsAhead += bytesOf(ready.cut.out.width(), ready.cut.out.height()) +
                       texelBytes(ready.texels) + (ready.texture ? ready.texture->bytes() : 0);
    }
  }
  return out;
}

}  // namespace quindle::platform

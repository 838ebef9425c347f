#include "platform/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/framedrawer.h"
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

namespace {

// What the texture's alpha tells the drawing: whether every texel is opaque, and the block that
// holds every texel not fully clear (empty when there is none). One pass over the pixels.
struct AlphaSurvey {
  bool opaque = true;
  PixelBox visible;
};

AlphaSurvey surveyAlpha(const PixelImage& pixels) {
  AlphaSurvey survey;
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

}  // namespace

TextureRef Renderer::makeTexture(const PixelImage& pixels, Pixels pixelsKept) {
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
  const int pitch = pixels.width() * 4;
  std::vector<std::uint8_t> converted(static_cast<std::size_t>(pitch) *
                                      static_cast<std::size_t>(pixels.height()));
  SDL_ConvertPixels(pixels.width(), pixels.height(), SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch,
                    SDL_PIXELFORMAT_ARGB8888, converted.data(), pitch);
  SDL_UpdateTexture(handle, nullptr, converted.data(), pitch);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  auto texture = std::make_shared<Texture>(native(handle), pixels.width(), pixels.height(), alive_);
  const AlphaSurvey alpha = surveyAlpha(pixels);
  texture->setOpaque(alpha.opaque);
  texture->setVisible(alpha.visible);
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
  if (cacheBudget_ == 0) return;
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
  while (cacheUsed_ > cacheBudget_ && !files_.empty()) {
    cacheUsed_ -= files_.back().bytes;
    files_.pop_back();
  }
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
  if (CachedFile* file = cached(path); file && file->pixels) shared = file->pixels;
  if (!shared) {
    auto pixels = readImageFile(path, report);
    if (!pixels) return nullptr;
    shared = std::make_shared<const PixelImage>(std::move(*pixels));
  }
  // A file can be read again when a mask needs it.
  auto texture = makeTexture(*shared, Pixels::drop);
  if (!texture) return nullptr;
  texture->setSourceFile(path);
  scratch_[path] = std::move(shared);
  cache_[path] = texture;
  keep(path, texture, nullptr);
  return texture;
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
  auto pixels = readImageFile(path, report);
  if (!pixels) return nullptr;
  auto shared = std::make_shared<const PixelImage>(std::move(*pixels));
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
  auto pixels = readImageFile(path);
  if (!pixels) return nullptr;
  auto shared = std::make_shared<const PixelImage>(std::move(*pixels));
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

}  // namespace

bool Renderer::applyMask(Image& image, std::string_view maskFile, double offsetX, double offsetY,
                         std::optional<double> pixelsPerUnit) {
  const ImageFrame frame = image.frame();
  if (!frame.texture || frame.placement.w <= 0 || frame.placement.h <= 0) return false;
  const auto picture = pixelsOf(*frame.texture);
  if (!picture) return false;
  // The mask is only read, never drawn: its pixels, not a texture of it.
  const auto loadedMask = loadPixels(maskFile, pixelsPerUnit);
  if (!loadedMask || loadedMask->pixelsPerUnit <= 0) return false;
  const PixelImage& mask = *loadedMask->pixels;
  const double maskUnits = loadedMask->pixelsPerUnit;

  // Texels of the box at the picture's own resolution; box texel i's centre lies at mask
  // texel coordinate (i + 0.5) * scale + shift.
  const double rx = frame.source.w / frame.placement.w;
  const double ry = frame.source.h / frame.placement.h;
  const int boxW = std::max(1, static_cast<int>(std::lround(image.width() * rx)));
  const int boxH = std::max(1, static_cast<int>(std::lround(image.height() * ry)));
  const double scaleX = maskUnits / rx, scaleY = maskUnits / ry;
  const double shiftX = mask.width() / 2.0 - (image.width() / 2 + offsetX) * maskUnits;
  const double shiftY = mask.height() / 2.0 - (image.height() / 2 + offsetY) * maskUnits;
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
    const int sy = static_cast<int>(std::floor(frame.source.y + (uy - frame.placement.y) * ry));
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
      const int sx = static_cast<int>(std::floor(frame.source.x + (ux - frame.placement.x) * rx));
      const bool inPlacement = ux >= frame.placement.x && uy >= frame.placement.y &&
                               ux < frame.placement.x + frame.placement.w &&
                               uy < frame.placement.y + frame.placement.h;
      Rgba colour = inPlacement ? picture->atOrClear(sx, sy) : Rgba{};
      colour.a = static_cast<std::uint8_t>(colour.a * c + 0.5);
      out.set(i - left, j - top, colour);
    }
  }
  auto texture = makeTexture(out, Pixels::drop);
  if (!texture) return false;
  texture->setShape(std::move(shape));
  // The box and anchor stay; only the shape's bounds carry a picture.
  const double w = static_cast<double>(outW), h = static_cast<double>(outH);
  image.setFrame({std::move(texture), {0, 0, w, h}, {left / rx, top / ry, w / rx, h / ry}});
  return true;
}

void Renderer::draw(const std::vector<const Group*>& roots) { drawTrees(roots, true); }

bool Renderer::drawFrame(const std::vector<const Group*>& roots) { return drawTrees(roots, false); }

void Renderer::invalidate() { frames_->invalidate(); }

void Renderer::setScreen(NativeSurface* screen) { frames_->setScreen(sdl(screen)); }

Renderer::DrawMode Renderer::drawModeFromEnvironment() {
  const char* mode = std::getenv("QUINDLE_DRAW");
  return mode && std::string_view(mode) == "naive" ? DrawMode::naive : DrawMode::saving;
}

void Renderer::setDrawMode(DrawMode mode) {
  drawMode_ = mode;
  frames_->invalidate();
}

bool Renderer::drawTrees(const std::vector<const Group*>& roots, bool force) {
  const Letterbox box = letterbox();
  const Affine view =
      Affine::translation(box.offsetX, box.offsetY) * Affine::scaling(box.scale, box.scale);
  items_.clear();
  for (const Group* root : roots) {
    if (root) collect(*root, 1.0, view);
  }
  coverBeyondPictures(box, view);
  if (drawMode_ == DrawMode::saving) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
    const bool drawn = frames_->draw(items_, w, h, force);
    items_.clear();
    return drawn;
  }
  SDL_SetRenderDrawColor(sdl(renderer_), 0, 0, 0, 255);
  SDL_RenderClear(sdl(renderer_));
  for (const DrawItem& item : items_) painter_->paint(item);
  items_.clear();
  return true;
}

void Renderer::collect(const DisplayObject& object, double alpha, const Affine& view) {
  if (!object.visible() || object.alpha() <= 0) return;
  const double a = alpha * object.alpha();
  if (const auto* group = dynamic_cast<const Group*>(&object)) {
    for (const auto& child : group->children()) collect(*child, a, view);
  } else if (const auto* image = dynamic_cast<const Image*>(&object)) {
    if (auto item = drawItemFor(*image, a, view)) items_.push_back(std::move(*item));
  }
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

void Renderer::present() { SDL_RenderPresent(sdl(renderer_)); }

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

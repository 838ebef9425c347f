/*
 * Flattens display trees into a back-to-front list of draw items in window pixels, then has that
 * list painted and sent to the window. drawTrees() runs each frame in a fixed order: collect()
 * fills the list, drawLayers() renews the pictures of flattened groups that items in it show, and
 * the bars go on last so that they cover everything. Either the saving drawer or the plain painter
 * then takes the list. What changed gathers over the drawn frames until present() sends it and
 * starts afresh.
 */
#include "platform/draw/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/draw/framedrawer.h"
#include "platform/sdl.h"

namespace quindle::platform {

Renderer::Renderer(NativeRenderer* renderer, std::string assetRoot)
    : renderer_(renderer), alive_(std::make_shared<int>(0)) {
  SDL_SetRenderDrawBlendMode(sdl(renderer_), SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // The flags are read only once the query has succeeded; a renderer that cannot be queried counts
  // as not software.
  software_ =
      SDL_GetRendererInfo(sdl(renderer_), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  painter_ = std::make_unique<ItemPainter>(sdl(renderer_), software_);
  frames_ = std::make_unique<FrameDrawer>(sdl(renderer_), software_);
  drawMode_ = drawModeFromEnvironment();
  textures_ = std::make_unique<TextureCache>(
      renderer_, software_, std::move(assetRoot), [this] { return scaleFactor(); }, alive_);
}

Renderer::~Renderer() {
  // SDL frees a renderer's textures along with it, so the holders of textures go first and alive_,
  // which the textures were given, is dropped before the renderer is destroyed.
  frames_.reset();
  textures_.reset();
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

void Renderer::draw(const std::vector<const Group*>& roots) { drawTrees(roots, true); }

bool Renderer::drawFrame(const std::vector<const Group*>& roots) { return drawTrees(roots, false); }

void Renderer::invalidate() {
  frames_->invalidate();
  presentWhole_ = true;
  // A target's pixels may be gone with the screen's.
  layers_.clear();
  layerTarget_.reset();
}

void Renderer::setScreen(NativeSurface* screen) { frames_->setScreen(sdl(screen)); }

Renderer::DrawMode Renderer::drawModeFromEnvironment() {
  const char* mode = std::getenv("QUINDLE_DRAW");
  // Only the exact value "naive" chooses the plain drawing. The null test comes first because a
  // string_view cannot be made from a null pointer.
  return mode && std::string_view(mode) == "naive" ? DrawMode::naive : DrawMode::saving;
}

void Renderer::setDrawMode(DrawMode mode) {
  drawMode_ = mode;
  // The saving drawer is not told what naive frames paint, so after a switch it must not rely on
  // what it last knew of the screen.
  invalidate();
}

bool Renderer::drawTrees(const std::vector<const Group*>& roots, bool force) {
  const Letterbox box = letterbox();
  // Scales first, then moves: with scale 2 and offset (100, 0), the point (10, 5) lands on pixel
  // (120, 10).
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
      // Added to, not replaced: when two frames are drawn before one present, the window needs the
      // changes of both.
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
  if (layers_.empty()) layerTarget_.reset();
  for (Layer& layer : layers_) layer.used = layer.shown = false;
  // During a fade the whole window goes out: the faded pictures cover all of it anyway.
  if (!layers_.empty()) presentWhole_ = true;
  return drawn;
}

void Renderer::collect(const DisplayObject& object, double alpha, const Affine& view) {
  const auto* group = dynamic_cast<const Group*>(&object);
  // A flattened group keeps its picture while it is wholly faded, but draws it only once it
  // shows: a scene's build frame does not also draw its picture, which its first frame in the
  // fade does.
  const bool flat = group && group->flattened() && into_ == &items_;
  if (!object.visible() || (object.alpha() <= 0 && !flat)) return;
  // Strengths multiply down the tree: a child at 0.5 in a group at 0.5 is drawn at 0.25.
  const double a = alpha * std::max(object.alpha(), 0.0);
  if (group) {
    // When no picture can be had, the members are faded one by one instead, and where they overlap
    // the lower ones show through.
    if (flat && collectFlat(*group, a, view)) return;
    for (const auto& child : group->children()) collect(*child, a, view);
  } else if (const auto* image = dynamic_cast<const Image*>(&object)) {
    if (auto item = drawItemFor(*image, a, view)) into_->push_back(std::move(*item));
  }
}

Renderer::Layer* Renderer::layerFor(const Group& group, int width, int height) {
  // Matched through the weak pointer, so a new group that happens to reuse a dead one's address
  // does not inherit its picture. The group must be owned by a shared_ptr, or its layer would not
  // be found again.
  auto it = std::find_if(layers_.begin(), layers_.end(),
                         [&](const Layer& l) { return l.group.lock().get() == &group; });
  if (it != layers_.end() && it->onScreen()->width() == width &&
      it->onScreen()->height() == height) {
    return &*it;
  }
  if (it != layers_.end()) layers_.erase(it);
  if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(sdl(renderer_))) return nullptr;
  SDL_Texture* handle = SDL_CreateTexture(
      sdl(renderer_), SDL_PIXELFORMAT_ARGB8888,
      software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, width, height);
  if (!handle) return nullptr;
  Layer layer;
  layer.group = group.weak_from_this();
  (software_ ? layer.copy : layer.picture) =
      std::make_shared<Texture>(native(handle), width, height, alive_);
  // Drawn onto black, it covers what lies beneath (filtering may leave the odd texel a shade
  // short of opaque, which the drawing allows for).
  layer.onScreen()->setOpaque(true);
  layers_.push_back(std::move(layer));
  // Good only until layers_ next grows or loses an entry, either of which can move the layers.
  return &layers_.back();
}

bool Renderer::collectFlat(const Group& group, double alpha, const Affine& view) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl(renderer_), &w, &h);
  Layer* layer = layerFor(group, w, h);
  if (!layer) return false;
  // Set even at zero strength, since drawTrees() erases the layers that were not used in the
  // frame.
  layer->used = true;
  DrawItem item;
  item.a = channelByte(alpha);
  layer->items.clear();
  // While into_ points here, a flattened group further down gets no layer of its own and is
  // collected member by member. That also keeps layers_ from changing while `layer` points into
  // it.
  into_ = &layer->items;
  for (const auto& child : group.children()) collect(*child, 1.0, view);
  into_ = &items_;
  layer->shown = item.a > 0;

  std::uint64_t content = layer->onScreen()->serial();
  for (const DrawItem& member : layer->items) content = mixSignature(content, member.signature);
  layer->content = content;
  item.texture = layer->onScreen();
  item.s1x = item.x1 = w;
  item.s1y = item.y1 = h;
  item.bounds = {0, 0, static_cast<double>(w), static_cast<double>(h)};
  // The strength is mixed in here but left out of `content`: a step of the fade changes the
  // frame's item without making the picture be drawn again.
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
    Texture* target = layer.picture ? layer.picture.get()
                                    : layerTarget(layer.copy->width(), layer.copy->height());
    // A layer skipped here keeps its old `drawn`, so the next frame that shows it tries again.
    if (!target || SDL_SetRenderTarget(r, sdl(target->handle())) != 0) continue;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const DrawItem& item : layer.items) painter_->paint(item);
    void* pixels = nullptr;
    int pitch = 0;
    bool drawn = !layer.copy;
    if (layer.copy && SDL_LockTexture(sdl(layer.copy->handle()), nullptr, &pixels, &pitch) == 0) {
      // Reads from the current target, so it has to come before the previous target is put back.
      drawn = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
      SDL_UnlockTexture(sdl(layer.copy->handle()));
    }
    if (drawn) layer.drawn = layer.content;
    SDL_SetRenderTarget(r, previous);
  }
}

Texture* Renderer::layerTarget(int width, int height) {
  if (!layerTarget_ || layerTarget_->width() != width || layerTarget_->height() != height) {
    layerTarget_.reset();
    SDL_Texture* handle = SDL_CreateTexture(sdl(renderer_), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!handle) return nullptr;
    layerTarget_ = std::make_shared<Texture>(native(handle), width, height, alive_);
  }
  return layerTarget_.get();
}

void Renderer::present() {
  SDL_Renderer* renderer = sdl(renderer_);
  // Only the software renderer's window takes parts of a frame (a hidden window is not drawn
  // at all, and one shown again is drawn whole).
  SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer) : nullptr;
  if (window && !presentWhole_) {
    // SDL may still hold drawing calls in its queue; they must reach the surface before parts of
    // it are copied to the window.
    SDL_RenderFlush(renderer);
    std::vector<SDL_Rect>& rects = presentRects_;
    rects.clear();
    for (const PixelBox& r : unpresented_) {
      if (r.area() > 0) rects.push_back(sdlRect(r));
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
  // With a margin of 100, scale 0.5 and offset 80, the left bar ends at 80 - 50 = 30; with offset
  // 30 it would end at -20, and the bar is skipped below.
  const double x0 = std::round(box.offsetX - marginX * box.scale);
  const double x1 = std::round(box.offsetX + box.width + marginX * box.scale);
  const double y0 = std::round(box.offsetY - marginY * box.scale);
  const double y1 = std::round(box.offsetY + box.height + marginY * box.scale);
  const double sw = w, sh = h;
  // The side bars take the full height and the other two only the width between them, so no corner
  // is covered twice.
  const Rect bars[] = {
      {0, 0, x0, sh}, {x1, 0, sw - x1, sh}, {x0, 0, x1 - x0, y0}, {x0, y1, x1 - x0, sh - y1}};
  for (const Rect& bar : bars) {
    if (bar.w < 1 || bar.h < 1) continue;
    if (!black_) {
      black_ = textures_->makeTexture(PixelImage(1, 1, {0, 0, 0, 255}), TextureCache::Pixels::drop);
    }
    if (!black_) return;
    // Size and centre are taken back through `view`, which drawItemFor() applies again: with
    // offset 80 and scale 0.5, a centre at pixel 15 becomes -130, and -130 * 0.5 + 80 is 15.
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
    // The caller is not told of a failure: it still gets an image of the full size.
    std::fprintf(stderr, "quindle: cannot read the screen: %s\n", SDL_GetError());
  }
  return out;
}

}  // namespace quindle::platform

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/draw/drawitem.h"
#include "platform/draw/pixels.h"
#include "platform/draw/texture.h"
#include "platform/draw/texturecache.h"
#include "platform/tree/display.h"

struct SDL_Rect;

namespace quindle::platform {

class FrameDrawer;
class ItemPainter;

// Draws display trees into an SDL renderer, letterboxed; its textures come from its cache.
class Renderer {
 public:
  // Takes ownership of the SDL renderer.
  Renderer(NativeRenderer* renderer, std::string assetRoot);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  NativeRenderer* handle() const { return renderer_; }
  TextureCache& textures() { return *textures_; }
  const TextureCache& textures() const { return *textures_; }
  int pixelWidth() const;
  int pixelHeight() const;
  Letterbox letterbox() const;
  double scaleFactor() const { return letterbox().scale; }

  // Clears to black and draws the trees in order (later ones on top).
  void draw(const std::vector<const Group*>& roots);
  // The same, but false, drawing nothing, when the screen already shows what the trees would
  // draw; then there is nothing to present either.
  bool drawFrame(const std::vector<const Group*>& roots);
  // The screen no longer shows the last frame drawn (uncovered, resized, its textures lost).
  void invalidate();
  // The surface a software renderer made for it draws into (none for a window's).
  void setScreen(NativeSurface* screen);

  // Every visible object drawn back to front with SDL's own calls, every frame, as the
  // environment's QUINDLE_DRAW=naive asks: what the saving drawing must match.
  enum class DrawMode { saving, naive };
  DrawMode drawMode() const { return drawMode_; }
  void setDrawMode(DrawMode mode);
  static DrawMode drawModeFromEnvironment();
  // The saving drawing, for what it tells of the work it saved.
  const FrameDrawer& frameDrawer() const { return *frames_; }
  void present();
  PixelImage readPixels() const;

 private:
  bool drawTrees(const std::vector<const Group*>& roots, bool force);
  void collect(const DisplayObject& object, double alpha, const Affine& view);
  // Black over whatever lies outside the full-screen pictures' area, on top of everything.
  void coverBeyondPictures(const Letterbox& box, const Affine& view);

  // A flattened group's picture: its members drawn into it at their own strength, each frame
  // it is faded, and with the saving drawing only when they changed.
  struct Layer {
    std::weak_ptr<const DisplayObject> group;
    // The members drawn into; none with the software renderer, whose layers take turns to be
    // drawn into the one target that every layer shares.
    TextureRef picture;
    // With the software renderer, the picture's pixels copied where the saving drawing can read
    // them (it cannot lock a picture drawn into); that copy is what the screen gets.
    TextureRef copy;
    const TextureRef& onScreen() const { return copy ? copy : picture; }
    // The members' signature as the picture holds them.
    std::uint64_t drawn = 0;
    std::vector<DrawItem> items;
    // The signature of the members as they were collected last.
    std::uint64_t content = 0;
    // Collected this frame, and seen in it.
    bool used = false, shown = false;
  };
  // False when the group cannot have a picture: it is then drawn member by member.
  bool collectFlat(const Group& group, double alpha, const Affine& view);
  Layer* layerFor(const Group& group, int width, int height);
  void drawLayers();

  NativeRenderer* renderer_;
  // With the software renderer in a window, what the frames drawn since the last present
  // changed, so that only those parts go to the window; all of it when not known.
  bool presentWhole_ = true;
  std::vector<PixelBox> unpresented_;
  std::vector<SDL_Rect> presentRects_;  // kept, so that no present allocates
  bool software_ = false;
  DrawMode drawMode_ = DrawMode::saving;
  std::unique_ptr<ItemPainter> painter_;
  std::unique_ptr<FrameDrawer> frames_;
  std::vector<DrawItem> items_;
  // Where collect() puts the items: the frame's, or a layer's while its group is collected.
  std::vector<DrawItem>* into_ = &items_;
  std::vector<Layer> layers_;
  // With the software renderer, what a layer's members are drawn into before they are copied;
  // kept while there are layers.
  TextureRef layerTarget_;
  Texture* layerTarget(int width, int height);
  TextureRef black_;
  std::shared_ptr<int> alive_;
  std::unique_ptr<TextureCache> textures_;
};

}  // namespace quindle::platform

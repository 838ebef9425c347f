#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config.h"
#include "platform/display.h"
#include "platform/drawitem.h"
#include "platform/pixels.h"
#include "platform/texture.h"

struct SDL_Rect;

namespace quindle::platform {

class FrameDrawer;
class ItemPainter;

struct LoadedTexture {
  TextureRef texture;
  double pixelsPerUnit = 1;  // of the twin that was found

  // The picture's own size in content units; none without a texture.
  double contentWidth() const { return texture ? texture->width() / pixelsPerUnit : 0; }
  double contentHeight() const { return texture ? texture->height() / pixelsPerUnit : 0; }
};

struct LoadedPixels {
  std::shared_ptr<const PixelImage> pixels;
  double pixelsPerUnit = 1;
};

// Draws display trees into an SDL renderer, letterboxed, and makes and caches the textures.
class Renderer {
 public:
  // Takes ownership of the SDL renderer.
  Renderer(NativeRenderer* renderer, std::string assetRoot);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  NativeRenderer* handle() const { return renderer_; }
  const std::string& assetRoot() const { return assetRoot_; }
  // Asked when a file cannot be found: whether the whole asset folder is missing or empty.
  // That is said once, the first time, with the file, so the files are not named one by one.
  bool assetsMissing(std::string_view file);
  int pixelWidth() const;
  int pixelHeight() const;
  Letterbox letterbox() const;
  double scaleFactor() const { return letterbox().scale; }

  // An image file under the asset root, by the resolution-suffix rule with fall-back to the next
  // lower twin. Made once per file while anything uses it, and kept a while after in a cache
  // bounded in bytes, so a scene visited again does not decode its pictures again; a file that
  // cannot be read is named on stderr once and gives no texture.
  LoadedTexture loadTexture(std::string_view file);
  // The cache's bound; 0 keeps nothing that nothing uses. Lowering it drops the oldest at once.
  void setFileCacheBytes(std::size_t bytes);
  // Unless set, the default for the "@2x" set and below, and four times that for the "@4x" set,
  // whose pictures hold four times the pixels: enough for the title and a puzzle either way.
  std::size_t fileCacheBytes() const;
  std::size_t fileCacheUsed() const { return cacheUsed_; }
  static constexpr std::size_t defaultFileCacheBytes = 96u << 20;
  // The exact file, no suffix rule.
  TextureRef loadExactTexture(std::string_view file);
  // An image file's pixels, by the suffix rule or, given its resolution, the exact file: read
  // but never drawn (masks), and kept in the file cache.
  std::optional<LoadedPixels> loadPixels(std::string_view file,
                                         std::optional<double> pixelsPerUnit = std::nullopt);
  // A picture drawn in memory keeps its pixels, so a mask can be cut from it later; one that can
  // be had again (from a file, a mask, a text) need not hold them twice.
  enum class Pixels { keep, drop };
  TextureRef makeTexture(const PixelImage& pixels, Pixels pixelsKept = Pixels::keep);

  // Cuts the image's picture by a mask file into a texture of its own, once. The mask's centre
  // sits at the centre of the image's box moved by (offsetX, offsetY) unscaled units; a mask
  // pixel counts by its alpha times its brightness. With no pixelsPerUnit the mask follows the
  // suffix rule and its twin's resolution. The texture holds only the shape's bounds: the
  // image's box and anchor stay, and its frame's placement is the trimmed rectangle. Returns
  // false, leaving the image as it was, when the picture or the mask cannot be read.
  bool applyMask(Image& image, std::string_view maskFile, double offsetX, double offsetY,
                 std::optional<double> pixelsPerUnit = std::nullopt);
  struct MaskRequest {
    Image* image = nullptr;
    std::string maskFile;
    double offsetX = 0, offsetY = 0;
    std::optional<double> pixelsPerUnit = std::nullopt;
  };
  // Several at once, as applyMask each; the files are read together and the cutting shared by
  // worker threads. Whether each was applied.
  std::vector<bool> applyMasks(const std::vector<MaskRequest>& requests);

  // Begins decoding the image files on worker threads and returns at once; a later load of one
  // of them takes its pixels, waiting for them if they are not ready yet. Named by the suffix
  // rule, or as they are when `exact`. Files already at hand are left alone.
  // `forTextures`: the files are to be drawn, so their texels are made ready for a texture on
  // the worker threads too; else they are only read (masks).
  void preload(const std::vector<std::string>& files, bool exact = false, bool forTextures = true);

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

  // The texture's picture: the pixels it keeps, else its file decoded again. A decoded file is
  // kept until the frame ends, so cutting several things from it reads it once.
  std::shared_ptr<const PixelImage> pixelsOf(const Texture& texture);
  // How many image files were decoded on this thread because no preload held them.
  std::size_t filesDecodedHere() const { return decodedHere_; }
  // How many preloaded pictures became textures before anything loaded them.
  std::size_t texturesMadeAhead() const { return madeAhead_; }
  void releaseScratch() {
    scratch_.clear();
    tidyPreloads();
  }

 private:
  // A file decoded lately: its texture, its pixels, or both, as they were asked for.
  struct CachedFile {
    std::string path;
    TextureRef texture;
    std::shared_ptr<const PixelImage> pixels;
    std::size_t bytes = 0;
  };
  CachedFile* cached(const std::string& path);
  void keep(const std::string& path, TextureRef texture, std::shared_ptr<const PixelImage> pixels);
  void trimCache();
  // The file's texture if one is in use or in the cache.
  TextureRef loaded(const std::string& path);
  std::shared_ptr<const PixelImage> pixelsFromFile(const std::string& path, bool report);
  // Offers use() each file of an image loaded by name, best twin first, until it takes one;
  // names the image on stderr once when none serves.
  bool findTwin(
      std::string_view file,
      const std::function<bool(const std::string& path, double pixelsPerUnit, bool onDisk)>& use);

  TextureRef textureFromFile(const std::string& path, bool report);
  // A picture's texels as a texture takes them, and what their alpha tells the drawing: whether
  // every one is opaque, and the block that holds every one not fully clear. Plain pixels only,
  // so it can be worked out on any thread.
  struct ReadyTexels {
    std::vector<std::uint32_t> argb;
    bool opaque = true;
    PixelBox visible;
  };
  static ReadyTexels readyTexels(const PixelImage& pixels);
  TextureRef makeTexture(const PixelImage& pixels, Pixels pixelsKept, const ReadyTexels* ready);
  struct FilePixels {
    PixelImage pixels;
    std::optional<ReadyTexels> texels;
  };
  // The file's pixels, from a preload when one holds it (with its texels made ready when it was
  // preloaded to be drawn), else decoded now.
  std::optional<FilePixels> readFile(const std::string& path, bool report);
  // Puts a preload's pixels where readFile finds them, waiting for the last.
  void takeDecoding(std::size_t index);
  struct Decoding;
  // Puts one decoded file of a preload where readFile finds them, once.
  void takeDecoded(Decoding& decoding, std::size_t i);
  // Drops preloaded pixels that nobody took for a long while, and gathers finished preloads.
  void tidyPreloads();
  // Turns some of the preloaded pictures to be drawn into cached textures, a frame's share at a
  // time, so that the build that loads them has only to take them.
  void makeTexturesAhead();
  bool drawTrees(const std::vector<const Group*>& roots, bool force);
  void collect(const DisplayObject& object, double alpha, const Affine& view);
  // Black over whatever lies outside the full-screen pictures' area, on top of everything.
  void coverBeyondPictures(const Letterbox& box, const Affine& view);

  // A flattened group's picture: its members drawn into it at their own strength, each frame
  // it is faded, and with the saving drawing only when they changed.
  struct Layer {
    std::weak_ptr<const DisplayObject> group;
    TextureRef picture;
    // With the software renderer, the picture's pixels copied where the saving drawing can read
    // them (it cannot lock a picture drawn into); that copy is what the screen gets.
    TextureRef copy;
    // The members' signature as the picture holds them.
    std::uint64_t drawn = 0;
    std::vector<DrawItem> items;
    // The signature of the members as they were collected last.
    std::uint64_t content = 0;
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
  std::string assetRoot_;
  std::optional<bool> assetsMissing_;
  bool software_ = false;
  DrawMode drawMode_ = DrawMode::saving;
  std::unique_ptr<ItemPainter> painter_;
  std::unique_ptr<FrameDrawer> frames_;
  std::vector<DrawItem> items_;
  // Where collect() puts the items: the frame's, or a layer's while its group is collected.
  std::vector<DrawItem>* into_ = &items_;
  std::vector<Layer> layers_;
  TextureRef black_;
  std::shared_ptr<int> alive_;
  std::map<std::string, std::weak_ptr<Texture>, std::less<>> cache_;
  std::set<std::string, std::less<>> missing_;
  std::map<std::string, std::shared_ptr<const PixelImage>, std::less<>> scratch_;
  std::list<CachedFile> files_;  // most lately used first
  std::vector<std::unique_ptr<Decoding>> decoding_;
  struct Decoded {
    FilePixels file;
    std::uint64_t frame = 0;
  };
  std::map<std::string, Decoded, std::less<>> decoded_;
  std::uint64_t frame_ = 0;
  std::size_t decodedHere_ = 0, madeAhead_ = 0;
  std::optional<std::size_t> cacheBudget_;
  std::size_t cacheUsed_ = 0;
};

}  // namespace quindle::platform

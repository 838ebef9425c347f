#pragma once

#include <cstdint>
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
#include "platform/draw/frametable.h"
#include "platform/draw/maskcutter.h"
#include "platform/draw/pixels.h"
#include "platform/draw/texture.h"
#include "platform/tree/display.h"

namespace quindle::platform {

struct LoadedTexture {
  TextureRef texture;
  double pixelsPerUnit = 1;  // of the twin that was found

  // The picture's own size in content units; none without a texture.
  double contentWidth() const { return texture ? texture->width() / pixelsPerUnit : 0; }
  double contentHeight() const { return texture ? texture->height() / pixelsPerUnit : 0; }
};

struct LoadedMask {
  std::shared_ptr<const MaskImage> mask;
  double pixelsPerUnit = 1;
};

// The textures a renderer draws: image files found by the resolution-suffix rule, decoded ahead
// on worker threads when asked and kept a while after use; pictures drawn in memory; pictures
// cut by masks.
class TextureCache {
 public:
  // The screen's scale, asked whenever a twin is chosen; textures made here stop freeing their
  // handles once `rendererAlive` is gone.
  TextureCache(NativeRenderer* renderer, bool software, std::string assetRoot,
               std::function<double()> scaleFactor, std::weak_ptr<void> rendererAlive);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const std::string& assetRoot() const { return assetRoot_; }
  // Asked when a file cannot be found: whether the whole asset folder is missing or empty.
  // That is said once, the first time, with the file, so the files are not named one by one.
  bool assetsMissing(std::string_view file);

  // An image file under the asset root, by the resolution-suffix rule with fall-back to the next
  // lower twin. Made once per file while anything uses it, and kept a while after in a cache
  // bounded in bytes, so a scene visited again does not decode its pictures again; a file that
  // cannot be read is named on stderr once and gives no texture. An image always drawn at
  // `drawnScale` of its box, below 1, takes the smallest twin that still has a texel for every
  // pixel it covers.
  LoadedTexture loadTexture(std::string_view file, double drawnScale = 1);
  // The cache's bound; 0 keeps nothing that nothing uses. Lowering it drops the oldest at once.
  void setFileCacheBytes(std::size_t bytes);
  // Unless set, the default for the "@2x" set and below, and two and a half times that for the
  // "@4x" set (its masks a byte a texel):
  // the title and a puzzle either way, so a revisit decodes nothing, and not every puzzle seen.
  std::size_t fileCacheBytes() const;
  std::size_t fileCacheUsed() const { return cacheUsed_; }
  static constexpr std::size_t defaultFileCacheBytes = 64u << 20;
  // The exact file, no suffix rule.
  TextureRef loadExactTexture(std::string_view file);
  // A mask file, by the suffix rule or, given its resolution, the exact file: read but never
  // drawn, and kept in the file cache as the cutter reads it.
  std::optional<LoadedMask> loadMask(std::string_view file,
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

  // A mask cut of one frame of a sheet picture, to be made ahead as applyMasks cuts an image of
  // that frame by the mask file, named exactly, at its resolution.
  struct CutAhead {
    int frame = 0;
    std::string maskFile;
    double offsetX = 0, offsetY = 0;
    double pixelsPerUnit = 1;
    friend bool operator==(const CutAhead&, const CutAhead&) = default;
  };
  // Cuts those frames of the picture file (named exactly) on worker threads from the end of the
  // frame on, once the picture and the masks are at hand, decoded by a preload or kept from
  // before; applyMasks on images of those frames then takes the cuts instead of cutting. Returns
  // at once. Cuts nobody takes are let go a while after they are made, as preloaded pixels are.
  void preloadCuts(std::string_view pictureFile, const FrameTable& table,
                   std::vector<CutAhead> cuts);
  // How many cuts ahead were begun on worker threads, and how many masks applyMasks applied
  // from them.
  std::size_t cutsBegunAhead() const { return cutsBegun_; }
  std::size_t cutsTakenAhead() const { return cutsTaken_; }
  // Waits until every cut ahead begun so far is made, working along on this thread.
  void finishCutsAhead();

  // Begins decoding the image files on worker threads and returns at once; a later load of one
  // of them takes its pixels, waiting for them if they are not ready yet. Named by the suffix
  // rule, or as they are when `exact`. Files already at hand are left alone.
  // `forTextures`: the files are to be drawn, so their texels are made ready for a texture on
  // the worker threads too; else they are masks, read as the cutter reads them.
  // `drawnScale` as for loadTexture.
  void preload(const std::vector<std::string>& files, bool exact = false, bool forTextures = true,
               double drawnScale = 1);

  // The texture's picture: the pixels it keeps, else its file decoded again. A decoded file is
  // kept until the frame ends, so cutting several things from it reads it once.
  std::shared_ptr<const PixelImage> pixelsOf(const Texture& texture);
  // How many image files were decoded on this thread because no preload held them.
  std::size_t filesDecodedHere() const { return decodedHere_; }
  // How many preloaded pictures, and cuts made ahead, became textures before anything took them.
  std::size_t texturesMadeAhead() const { return madeAhead_; }
  // What the cache holds, in bytes: the textures of files it keeps (those nothing else holds
  // among them), the decoded files it keeps, the files decoded ahead and not yet taken (their
  // pixels and the texels ready for their textures), and the cuts made ahead and not yet taken.
  struct Holdings {
    std::size_t fileTextures = 0, unusedFileTextures = 0, filePixels = 0, preloaded = 0,
                cutsAhead = 0;
  };
  Holdings holdings() const;
  // At the end of each frame.
  void releaseScratch() {
    scratch_.clear();
    tidyPreloads();
  }

 private:
  // A file decoded lately: its texture, its pixels, or both, as they were asked for; or a mask.
  struct CachedFile {
    std::string path;
    TextureRef texture;
    std::shared_ptr<const PixelImage> pixels;
    std::shared_ptr<const MaskImage> mask;
    std::size_t bytes = 0;
  };
  CachedFile* cached(const std::string& path);
  void keep(const std::string& path, TextureRef texture, std::shared_ptr<const PixelImage> pixels,
            std::shared_ptr<const MaskImage> mask = nullptr);
  void trimCache();
  // The file's texture if one is in use or in the cache.
  TextureRef loaded(const std::string& path);
  std::shared_ptr<const MaskImage> maskFromFile(const std::string& path, bool report);
  // Offers use() each file of an image loaded by name, best twin first, until it takes one;
  // names the image on stderr once when none serves.
  bool findTwin(
      std::string_view file, double drawnScale,
      const std::function<bool(const std::string& path, double pixelsPerUnit, bool onDisk)>& use);
  // The file's twins by the suffix rule, the one to try first first.
  std::vector<ImageCandidate> twins(std::string_view file, double drawnScale) const;

  // The file's texture; not enough memory for it is said with its name.
  TextureRef textureFromFile(const std::string& path, bool report);
  TextureRef decodedTexture(const std::string& path, bool report);
  // The most pixels a picture of the game may hold, by its twin's suffix: beyond them a file is
  // refused before it is decoded.
  static std::size_t largestPicturePixels(const std::string& path);
  // A picture's texels as a texture takes them, and what their alpha tells the drawing: whether
  // every one is opaque, and the block that holds every one not fully clear. Plain pixels only,
  // so it can be worked out on any thread.
  struct ReadyTexels {
    // Its "pixels" are ARGB8888 texels as SDL takes them, each one's four bytes a 32-bit value.
    PixelImage argb;
    bool opaque = true;
    PixelBox visible;
    int width() const { return argb.width(); }
    int height() const { return argb.height(); }
    const std::uint32_t* texels() const {
      return reinterpret_cast<const std::uint32_t*>(argb.data());
    }
  };
  static ReadyTexels readyTexels(PixelImage pixels);
  TextureRef makeTexture(const ReadyTexels& ready);
  static PixelImage pixelsOfTexels(const std::uint32_t* argb, int width, int height, int pitch);
  static std::shared_ptr<const PixelImage> pixelsOf(const ReadyTexels& texels);
  // A decoded file: its pixels, or its texels made ready for a texture, or both; or a mask.
  struct FilePixels {
    std::shared_ptr<const PixelImage> pixels;
    std::optional<ReadyTexels> texels;
    std::shared_ptr<const MaskImage> mask;
  };
  // What a read needs of a file: a picture to be drawn (its pixels or its texels), its pixels,
  // or its mask.
  enum class Need { picture, pixels, mask };
  // The file's pixels, from a preload when one holds it (with its texels made ready when it was
  // preloaded to be drawn, and then its pixels only when needed or cuts wait for them), else
  // decoded now.
  std::optional<FilePixels> readFile(const std::string& path, bool report, Need need);
  // Puts a preload's pixels where readFile finds them, waiting for the last.
  void takeDecoding(std::size_t index);
  struct Decoding;
  // Puts one decoded file of a preload where readFile finds them, once.
  void takeDecoded(Decoding& decoding, std::size_t i);
  // Drops preloaded pixels that nobody took for a long while, and gathers finished preloads.
  void tidyPreloads();
  // The file's pixels when they are at hand without decoding it here; none, with `pending` set,
  // while a preload still decodes it.
  std::shared_ptr<const PixelImage> pixelsAtHand(const std::string& path, bool& pending);
  std::shared_ptr<const MaskImage> maskAtHand(const std::string& path, bool& pending);
  // Whether a preload still decodes the file.
  bool beingDecoded(const std::string& path) const;
  struct CutsAhead;
  // A cut's texture, the shape going with it for touches.
  TextureRef cutTexture(MaskCut& cut, const ReadyTexels& texels);
  // The textures of finished cuts ahead, a frame's share at a time, as makeTexturesAhead.
  void makeCutTexturesAhead();
  // Whether a cut ahead waits to begin with the file.
  bool awaitedByCutsAhead(const std::string& path) const;
  // Begins the cuts whose picture and masks have come to hand; drops those that cannot begin.
  void beginCutsAhead();
  struct MaskCutReady;
  // The cut made ahead for exactly that picture, mask and placement, waiting for it if it is
  // still being made; taken once.
  MaskCutReady* cutMadeAhead(const std::shared_ptr<const PixelImage>& picture,
                             const std::shared_ptr<const MaskImage>& mask, const MaskPlacement& at);
  // Turns some of the preloaded pictures to be drawn into cached textures, a frame's share at a
  // time, so that the build that loads them has only to take them.
  void makeTexturesAhead();

  NativeRenderer* renderer_;
  bool software_;
  std::string assetRoot_;
  std::function<double()> scaleFactor_;
  std::weak_ptr<void> rendererAlive_;
  std::optional<bool> assetsMissing_;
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
  std::vector<std::unique_ptr<CutsAhead>> cutsAhead_;
  std::size_t decodedHere_ = 0, madeAhead_ = 0, cutsBegun_ = 0, cutsTaken_ = 0;
  std::optional<std::size_t> cacheBudget_;
  std::size_t cacheUsed_ = 0;
};

}  // namespace quindle::platform

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/draw/drawitem.h"
#include "platform/draw/itempainter.h"
#include "platform/draw/screenpainter.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace quindle::platform {

// Draws a frame's items doing as little as gives the same screen: nothing at all when nothing
// changed; nothing that is transparent, off screen or hidden under something solid; the run of
// items at the bottom that stayed as they were from a picture of them made once, where a few
// small items in the run that move (a turning windmill under a still frame) are redrawn only
// where they were and are; and, with the software renderer, small turned sprites from turned
// copies made once per angle and size.
class FrameDrawer {
 public:
  FrameDrawer(SDL_Renderer* renderer, bool software);
  // With the software renderer drawing into a surface of the caller's rather than a window's,
  // that surface: turned sprites are then drawn straight into its pixels.
  void setScreen(SDL_Surface* screen) { screen_ = screen; }
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  // False, drawing nothing, when the items would draw what the screen already shows, unless
  // `force`.
  bool draw(const std::vector<DrawItem>& items, int width, int height, bool force);
  // The screen may no longer show the last frame (uncovered, resized, its textures lost).
  void invalidate();
  // Where the last frame drawn may differ from the one before it; none when that is not known,
  // and then the whole screen may.
  const std::vector<PixelBox>* changed() const { return changedKnown_ ? &changed_ : nullptr; }

  struct Counts {
    std::uint64_t frames = 0, skipped = 0, baseBuilds = 0, basePatches = 0, turnedHits = 0,
                  turnedMisses = 0, onScreen = 0, repairsCut = 0, repairs = 0, stretches = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  // The whole pixels an item may touch, widened by `margin`, within the screen.
  static PixelBox touched(const DrawItem& item, int margin, int width, int height);

  void cull(const std::vector<DrawItem>& items, int width, int height);
  std::size_t baseRun(std::size_t still, int width, int height) const;
  void buildBase(std::size_t count, int width, int height);
  // The picture now holds the first `count` items as they stand.
  void holdRun(std::size_t count);
  bool patchBase(int width, int height);
  // The run's first `count` items again, within `area` of its picture.
  bool redrawBase(const PixelBox& area, std::size_t count);
  bool paintIntoScratch(const DrawItem& item, const PixelBox& area);
  // The item's triangles drawn into `rows` within `area` as SDL's own would draw them, between
  // `before` and `after`; false when SDL would draw it otherwise or a step fails.
  template <typename Before, typename After>
  bool paintPixels(const DrawItem& item, const PixelRows& rows, bool alpha, const PixelBox& area,
                   Before before, After after);
  void paint(const DrawItem& item);
  bool paintTurned(const DrawItem& item);
  bool paintOnScreen(const DrawItem& item);
  // Within `area` of the screen alone.
  bool paintFaded(const DrawItem& item, const PixelBox& area);
  // The screen drawn again only where this frame's items differ from the last one's, when the
  // screen shows the last frame over the picture of the bottom run, which the items from
  // `from` on lie above; false, drawing nothing, when they differ too much.
  bool repairChanged(std::size_t from);
  // Whether the item can be drawn within part of the screen pixel for pixel as it is drawn
  // whole, which paintWithin() does.
  bool cuttable(const DrawItem& item);
  void paintWithin(const DrawItem& item, const PixelBox& area);
  // A copy SDL scales, drawn within `area`, as a copy at its own size of its stretch (all of it,
  // or of a large one the part in the area), made once and kept while it is drawn, in `copy`;
  // false when it is no such copy or too large to keep.
  bool fromStretch(const DrawItem& item, const PixelBox& area, DrawItem& copy);
  void trimStretched();
  bool screenReady();
  // The surface the software renderer draws into, if it is known.
  SDL_Surface* screenSurface() const;
  // The screen put back to the bottom run's picture within the areas, but for what the items
  // from `from` on paint over whatever lies beneath; where it was put back.
  const std::vector<PixelBox>& restoreBase(std::size_t from, const std::vector<PixelBox>& areas,
                                           const std::vector<PixelBox>& more);
  // Where on the screen the item replaces every pixel it touches; empty when nowhere.
  PixelBox coverOf(const DrawItem& item);
  // The largest block of the texture's texels that are wholly opaque, found once a texture.
  PixelBox opaqueCore(const Texture& texture);
  void dropBase();
  void dropScratch();
  void trimTurned();

  SDL_Renderer* renderer_;
  bool software_;
  SDL_Surface* screen_ = nullptr;
  // Set while items are drawn onto the screen itself, which drawing into its pixels allows;
  // then the screen's pixels.
  bool onScreen_ = false;
  PixelRows screenRows_;
  bool screenAlpha_ = false;
  ItemPainter painter_;
  Counts counts_;

  bool shown_ = false;
  std::uint64_t shownSignature_ = 0;
  std::uint64_t frame_ = 0;

  // Kept from frame to frame so that culling allocates nothing once warm.
  std::vector<const DrawItem*> candidates_;
  std::vector<PixelBox> covers_;
  std::vector<const DrawItem*> kept_;
  // Where each kept item may touch the screen, widened for SDL's rounding.
  std::vector<PixelBox> keptBounds_;
  std::vector<std::uint64_t> previous_;
  std::vector<PixelBox> previousBounds_;
  std::vector<int> ages_;

  // The bottom run, drawn once into a texture the size of the screen, with where each item
  // may touch it.
  SDL_Texture* base_ = nullptr;
  int baseWidth_ = 0, baseHeight_ = 0;
  std::vector<std::uint64_t> baseSignatures_;
  std::vector<PixelBox> baseBounds_;

  // Where the run is redrawn, before those pixels are copied into its picture; where turned
  // sprites are drawn into the scratch picture's pixels; and the parts of the picture redrawn
  // this frame.
  SDL_Texture* scratch_ = nullptr;
  int scratchWidth_ = 0, scratchHeight_ = 0;
  std::vector<std::uint32_t> scratchPixels_;
  std::vector<PixelBox> dirty_;

  // What the screen shows of the last frame: whether it holds the picture as it stands with
  // items drawn over it, in which pixels, and where those items lay.
  bool restorable_ = false;
  const std::uint32_t* shownPixels_ = nullptr;
  std::vector<PixelBox> shownAbove_;
  BoxUnion restore_;
  // Where this frame differs from the last, and which items above the picture are drawn whole.
  BoxUnion damage_;
  std::vector<PixelBox> damaged_;
  std::vector<char> whole_;
  std::map<std::uint64_t, PixelBox> cores_;
  // What the last frame drawn changed on the screen, when known.
  bool changedKnown_ = false;
  std::vector<PixelBox> changed_;

  // Texture, place within a pixel, source rectangle, size in half pixels, angle in half degrees.
  using TurnedKey = std::tuple<std::uint64_t, int, int, int, int, int, int, int, int>;
  struct Turned {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  std::map<TurnedKey, Turned> turned_;
  // Texture, source rectangle, size in pixels, the part kept.
  using StretchKey = std::tuple<std::uint64_t, int, int, int, int, int, int, int, int, int, int>;
  struct Stretched {
    // Owned here: the texture's own handle is not freed with it.
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUsed = 0;
  };
  std::map<StretchKey, Stretched> stretched_;
  std::size_t stretchedBytes_ = 0;
  // Parts of large copies asked for once, and when last.
  std::map<StretchKey, std::uint64_t> asked_;
  // Per texture: how often a turned copy was there, and how often not, lately.
  struct Usage {
    std::uint64_t hits = 0, misses = 0;
  };
  std::map<std::uint64_t, Usage> usage_;
  std::size_t turnedBytes_ = 0;
};

}  // namespace quindle::platform

#include "platform/draw/framedrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl.h"

namespace quindle::platform {

namespace {

// Turned copies are made only for sprites this small (device pixels): larger ones are few.
constexpr double kTurnedLargest = 192;
// Steps of the copies: half a degree and half a pixel, finer than the eye follows a moving sprite.
constexpr double kAngleSteps = 2;
constexpr double kSizeSteps = 2;
// Copies not drawn for this many frames go; all go past the budget.
constexpr std::uint64_t kTurnedKeepFrames = 300;
constexpr std::size_t kTurnedBudgetBytes = 48u << 20;
// Stretches of scaled copies, or of the parts of larger ones that are repaired again and again,
// are kept when no larger than this share of the screen, within the budget.
constexpr long kStretchedShare = 6;
constexpr std::size_t kStretchedBudgetBytes = 16u << 20;
constexpr int kPartTile = 64;
// A solid item hides what lies beneath only when this share of the screen is worth the test.
constexpr int kCoverShare = 16;
constexpr std::size_t kMaxCovers = 8;
// Frames an item must stand still before it goes into the picture of the bottom run.
constexpr int kStillFrames = 3;
// Items that move may lie within that run, to be redrawn where they touch it, while they are
// this few and together cover no more than this share of the screen; what is redrawn in a frame
// covers no more than the second share.
constexpr std::size_t kMaxMovers = 8;
constexpr long kMoversShare = 8;
constexpr long kRedrawShare = 4;
// Pixels around an item's bounds that count as touched, for the edges SDL rounds outwards.
constexpr int kTouchMargin = 2;
// Where an item's opaque texels land is trusted only this many pixels within their block; and
// a block smaller than this many pixels is not worth cutting the screen's repair around.
constexpr int kCoverInset = 2;
constexpr long kLeastHole = 1024;
// Textures larger than this many texels are not searched for their opaque block.
constexpr long kLargestSearched = 1L << 20;
constexpr std::size_t kCoresKept = 512;

// Changes between the last frame's items and this one's beyond which the screen is drawn again
// from the bottom run's picture up rather than only where it changed.
constexpr std::size_t kMaxRepaired = 160;
// Two parts of a frame's repair this close become one when that draws no more than a quarter
// more pixels and this few besides.
constexpr int kJoinGap = 8;
constexpr long kJoinSlack = 2048;

// Matches a run of items as they were (their signatures, in order) against the items now, as far
// as the run goes: an item that stayed as it was matches itself; one that changed, came or went
// is told to `gone` (where it was in the run) or `came` (where it is now). How many of the items
// now the run reached; none past `most` changes.
template <typename Gone, typename Came>
std::optional<std::size_t> matchRun(const std::vector<std::uint64_t>& was,
                                    const std::vector<const DrawItem*>& now, std::size_t most,
                                    Gone gone, Came came) {
  std::size_t i = 0, j = 0, changed = 0;
  while (i < was.size()) {
    if (j < now.size() && now[j]->signature == was[i]) {
      ++i;
      ++j;
      continue;
    }
    if (++changed > most) return std::nullopt;
    if (j + 1 < now.size() && now[j + 1]->signature == was[i]) {
      came(j++);
    } else if (j == now.size() || (i + 1 < was.size() && now[j]->signature == was[i + 1])) {
      gone(i++);
    } else {
      gone(i++);
      came(j++);
    }
  }
  return j;
}

// Boxes become the box around them while `join(a, b, around)` says so, until no two more do.
template <typename Join>
void joinBoxes(std::vector<PixelBox>& boxes, Join join) {
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const PixelBox& r = boxes[a];
      const PixelBox& o = boxes[b];
      const PixelBox around{std::min(r.x0, o.x0), std::min(r.y0, o.y0), std::max(r.x1, o.x1),
                            std::max(r.y1, o.y1)};
      if (!join(r, o, around)) continue;
      boxes[a] = around;
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
      // The larger box may now join those passed over.
      b = a;
    }
  }
}

// Restores the render target that was current when it was made.
class TargetScope {
 public:
  TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
      : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    ok_ = SDL_SetRenderTarget(renderer_, target) == 0;
  }
  ~TargetScope() { SDL_SetRenderTarget(renderer_, previous_); }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;
  bool ok() const { return ok_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* previous_;
  bool ok_ = false;
};

// A picture the size of the screen to draw into, copied out as it is.
SDL_Texture* screenPicture(SDL_Renderer* renderer, int width, int height,
                           Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
  SDL_Texture* picture =
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (picture) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  return picture;
}

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, bool software)
    : renderer_(renderer),
      software_(software && SDL_RenderTargetSupported(renderer)),
      painter_(renderer, software) {}

FrameDrawer::~FrameDrawer() {
  // The textures go with the renderer, which outlives this.
  dropBase();
  dropScratch();
  for (auto& [key, copy] : turned_) SDL_DestroyTexture(copy.texture);
  for (auto& [key, copy] : stretched_) SDL_DestroyTexture(sdl(copy.texture->handle()));
}

void FrameDrawer::invalidate() {
  shown_ = false;
  restorable_ = false;
  previous_.clear();
  previousBounds_.clear();
  ages_.clear();
  dropBase();
  dropScratch();
}

void FrameDrawer::dropBase() {
  if (base_) SDL_DestroyTexture(base_);
  base_ = nullptr;
  baseWidth_ = baseHeight_ = 0;
  baseSignatures_.clear();
  baseBounds_.clear();
}

void FrameDrawer::dropScratch() {
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  scratchWidth_ = scratchHeight_ = 0;
  scratchPixels_.clear();
}

PixelBox FrameDrawer::touched(const DrawItem& item, int margin, int width, int height) {
  const Rect& b = item.bounds;
  return {std::max(static_cast<int>(std::floor(b.x)) - margin, 0),
          std::max(static_cast<int>(std::floor(b.y)) - margin, 0),
          std::min(static_cast<int>(std::ceil(b.x + b.w)) + margin, width),
          std::min(static_cast<int>(std::ceil(b.y + b.h)) + margin, height)};
}

bool FrameDrawer::draw(const std::vector<DrawItem>& items, int width, int height, bool force) {
  ++frame_;
  ++counts_.frames;
  std::uint64_t signature =
      mixSignature(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
  for (const DrawItem& item : items) signature = mixSignature(signature, item.signature);
  if (!force && shown_ && signature == shownSignature_) {
    ++counts_.skipped;
    return false;
  }
  shown_ = true;
  shownSignature_ = signature;

  cull(items, width, height);

  // How long each item has stood as it is: a bottom run that stood still for a few frames is
  // likely to stand still for more, and is worth drawing once for them all.
  ages_.resize(kept_.size());
  std::size_t still = 0;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    const bool same = i < previous_.size() && kept_[i]->signature == previous_[i];
    ages_[i] = same ? ages_[i] + 1 : 0;
    if (still == i && ages_[i] >= kStillFrames) ++still;
  }
  const std::size_t run = baseRun(still, width, height);
  if (base_ && !patchBase(width, height)) dropBase();
  if (software_ && run >= 2 && run > baseSignatures_.size()) buildBase(run, width, height);

  std::size_t from = 0;
  onScreen_ = screenReady();
  changedKnown_ = false;
  changed_.clear();
  if (base_) {
    // The screen still shows the last frame: the picture is copied back only where that
    // frame's items above it lay and where the picture itself was redrawn.
    from = baseSignatures_.size();
    if (onScreen_ && restorable_ && screenRows_.pixels == shownPixels_) {
      changedKnown_ = true;
      if (!repairChanged(from)) {
        // Where the last frame's items above the picture lay and where it was redrawn.
        const std::vector<PixelBox>& restored = restoreBase(from, shownAbove_, dirty_);
        changed_.insert(changed_.end(), restored.begin(), restored.end());
        for (std::size_t i = from; i < kept_.size(); ++i) paint(*kept_[i]);
        changed_.insert(changed_.end(), keptBounds_.begin() + static_cast<std::ptrdiff_t>(from),
                        keptBounds_.end());
      }
    } else {
      SDL_RenderCopy(renderer_, base_, nullptr, nullptr);
      for (std::size_t i = from; i < kept_.size(); ++i) paint(*kept_[i]);
    }
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem* item : kept_) paint(*item);
  }
  restorable_ = base_ && onScreen_;
  shownPixels_ = screenRows_.pixels;
  shownAbove_.assign(keptBounds_.begin() + static_cast<std::ptrdiff_t>(from), keptBounds_.end());
  onScreen_ = false;

  previous_.clear();
  for (const DrawItem* item : kept_) previous_.push_back(item->signature);
  // cull() fills keptBounds_ afresh; swapped, both keep their room.
  previousBounds_.swap(keptBounds_);
  kept_.clear();
  if (frame_ % 60 == 0) {
    trimTurned();
    trimStretched();
  }
  return true;
}

bool FrameDrawer::repairChanged(std::size_t from) {
  // Where this frame's items differ from the last one's: where one came, went or changed, and
  // where the picture beneath was redrawn. Elsewhere the same items touch each pixel in the same
  // order, and the screen shows them already.
  damaged_ = dirty_;
  const std::optional<std::size_t> reached = matchRun(
      previous_, kept_, kMaxRepaired,
      [&](std::size_t i) { damaged_.push_back(previousBounds_[i]); },
      [&](std::size_t j) { damaged_.push_back(keptBounds_[j]); });
  if (!reached) return false;
  damaged_.insert(damaged_.end(), keptBounds_.begin() + static_cast<std::ptrdiff_t>(*reached),
                  keptBounds_.end());
  // An item above the picture that cannot be drawn within a part of the screen as it is drawn
  // whole is drawn whole, all it touches taken into the damage, until no more such meet it.
  whole_.assign(kept_.size(), 0);
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = from; i < kept_.size(); ++i) {
      if (whole_[i]) continue;
      const PixelBox& b = keptBounds_[i];
      if (std::none_of(damaged_.begin(), damaged_.end(),
                       [&](const PixelBox& r) { return r.meets(b); }) ||
          cuttable(*kept_[i])) {
        continue;
      }
      whole_[i] = 1;
      damaged_.push_back(b);
      grew = true;
    }
  }
  // Boxes that meet or lie close become one where that draws little more, so that the items
  // are drawn in fewer pieces; then the pieces, each pixel in one.
  joinBoxes(damaged_, [](const PixelBox& r, const PixelBox& o, const PixelBox& around) {
    const PixelBox near{r.x0 - kJoinGap, r.y0 - kJoinGap, r.x1 + kJoinGap, r.y1 + kJoinGap};
    return near.meets(o) && around.area() <= (r.area() + o.area()) * 5 / 4 + kJoinSlack;
  });
  damage_.clear();
  for (const PixelBox& r : damaged_) damage_.add(r);
  damaged_ = damage_.disjoint();
  // The picture put back there, then every item above drawn there alone.
  restoreBase(from, damaged_, {});
  for (std::size_t i = from; i < kept_.size(); ++i) {
    const DrawItem& item = *kept_[i];
    if (whole_[i]) {
      paint(item);
      continue;
    }
    for (const PixelBox& r : damaged_) {
      const PixelBox area = r.intersection(keptBounds_[i]);
      if (area.x1 > area.x0 && area.y1 > area.y0) paintWithin(item, area);
    }
  }
  changed_.insert(changed_.end(), damaged_.begin(), damaged_.end());
  ++counts_.repairs;
  return true;
}

bool FrameDrawer::cuttable(const DrawItem& item) {
  if (item.upright()) return ItemPainter::cuts(item);
  if (!ScreenPainter::mirrorsLinkedSdl() || (item.m.a == 0 && item.m.d == 0)) return false;
  painter_.buildGeometry(item, false);
  return !ScreenPainter::hasRectangle(painter_.vertices(), painter_.indices());
}

void FrameDrawer::paintWithin(const DrawItem& item, const PixelBox& area) {
  if (!item.upright()) {
    paintPixels(
        item, screenRows_, screenAlpha_, area,
        [&] {
          SDL_RenderFlush(renderer_);
          return true;
        },
        [] { return true; });
    return;
  }
  DrawItem stretch;
  const DrawItem& copy = fromStretch(item, area, stretch) ? stretch : item;
  if (ItemPainter::copiesUnscaled(copy) && paintFaded(copy, area)) return;
  painter_.paintWithin(copy, area, opaqueCore(*copy.texture));
}

bool FrameDrawer::fromStretch(const DrawItem& item, const PixelBox& area, DrawItem& copy) {
  PixelBox texels, onto;
  if (!software_ || !ScreenPainter::mirrorsLinkedSdl() ||
      !ItemPainter::scaledRectangles(item, texels, onto)) {
    return false;
  }
  const int w = onto.x1 - onto.x0, h = onto.y1 - onto.y0;
  int screenWidth = 0, screenHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &screenWidth, &screenHeight);
  const long most = static_cast<long>(screenWidth) * screenHeight / kStretchedShare;
  // All of a small copy; of a large one, the part within the area widened to whole tiles, once
  // it has been asked for twice (a mover that stays where it is, a windmill turning, repaired in
  // the same place frame after frame).
  PixelBox part{0, 0, w, h};
  if (onto.area() > most) {
    const int x0 = std::max({area.x0, onto.x0, 0}) - onto.x0,
              y0 = std::max({area.y0, onto.y0, 0}) - onto.y0;
    const int x1 = std::min({area.x1, onto.x1, screenWidth}) - onto.x0,
              y1 = std::min({area.y1, onto.y1, screenHeight}) - onto.y0;
    if (x1 <= x0 || y1 <= y0) return false;
    auto down = [](int v) { return v / kPartTile * kPartTile; };
    auto up = [](int v) { return (v + kPartTile - 1) / kPartTile * kPartTile; };
    part = {down(x0), down(y0), std::min(up(x1), w), std::min(up(y1), h)};
    if (part.area() > most) return false;
  }
  const StretchKey key{item.texture->serial(),
                       texels.x0,
                       texels.y0,
                       texels.x1,
                       texels.y1,
                       w,
                       h,
                       part.x0,
                       part.y0,
                       part.x1,
                       part.y1};
  auto it = stretched_.find(key);
  if (it == stretched_.end()) {
    const auto bytes = static_cast<std::size_t>(part.area()) * 4;
    if (stretchedBytes_ + bytes > kStretchedBudgetBytes) return false;
    if (onto.area() > most) {
      auto [asked, first] = asked_.try_emplace(key, frame_);
      if (first) return false;
      asked->second = frame_;
    }
    const int pw = part.x1 - part.x0, ph = part.y1 - part.y0;
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
    if (!made) return false;
    SDL_Texture* source = sdl(item.texture->handle());
    const SDL_Rect from = sdlRect(texels);
    void* in = nullptr;
    void* out = nullptr;
    int inPitch = 0, outPitch = 0;
    if (SDL_LockTexture(source, &from, &in, &inPitch) != 0) {
      SDL_DestroyTexture(made);
      return false;
    }
    if (SDL_LockTexture(made, nullptr, &out, &outPitch) != 0) {
      SDL_UnlockTexture(source);
      SDL_DestroyTexture(made);
      return false;
    }
    ScreenPainter::stretch({static_cast<std::uint32_t*>(in), inPitch / 4, texels.x1 - texels.x0,
                            texels.y1 - texels.y0},
                           w, h, part, {static_cast<std::uint32_t*>(out), outPitch / 4, pw, ph});
    SDL_UnlockTexture(made);
    SDL_UnlockTexture(source);
    SDL_SetTextureBlendMode(made,
                            item.texture->additive() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    auto texture = std::make_shared<Texture>(native(made), pw, ph, std::weak_ptr<void>());
    // Opaque texels stretch into opaque pixels.
    texture->setOpaque(item.texture->opaque());
    texture->setAdditive(item.texture->additive());
    it = stretched_.emplace(key, Stretched{std::move(texture), 0}).first;
    stretchedBytes_ += bytes;
    ++counts_.stretches;
  }
  it->second.lastUsed = frame_;
  const Texture& stretch = *it->second.texture;
  copy = item;
  copy.texture = it->second.texture;
  copy.s0x = copy.s0y = copy.x0 = copy.y0 = 0;
  copy.s1x = copy.x1 = stretch.width();
  copy.s1y = copy.y1 = stretch.height();
  copy.m = Affine::translation(onto.x0 + part.x0, onto.y0 + part.y0);
  return true;
}

void FrameDrawer::trimStretched() {
  for (auto it = asked_.begin(); it != asked_.end();) {
    it = frame_ - it->second > kTurnedKeepFrames ? asked_.erase(it) : std::next(it);
  }
  const bool over = stretchedBytes_ > kStretchedBudgetBytes / 2;
  for (auto it = stretched_.begin(); it != stretched_.end();) {
    const std::uint64_t idle = frame_ - it->second.lastUsed;
    if (idle > kTurnedKeepFrames || (over && idle > 0)) {
      const Texture& t = *it->second.texture;
      stretchedBytes_ -= t.bytes();
      SDL_DestroyTexture(sdl(t.handle()));
      it = stretched_.erase(it);
    } else {
      ++it;
    }
  }
}

const std::vector<PixelBox>& FrameDrawer::restoreBase(std::size_t from,
                                                      const std::vector<PixelBox>& areas,
                                                      const std::vector<PixelBox>& more) {
  // Each pixel copied once; not where an item drawn above it now paints over whatever lies
  // beneath.
  restore_.clear();
  for (const PixelBox& r : areas) restore_.add(r);
  for (const PixelBox& r : more) restore_.add(r);
  const std::vector<PixelBox>* restore = &restore_.disjoint();
  for (std::size_t i = from; i < kept_.size() && !restore->empty(); ++i) {
    const PixelBox hole = coverOf(*kept_[i]);
    if (hole.area() < kLeastHole) continue;
    restore = &restore_.without(hole);
    ++counts_.repairsCut;
  }
  for (const PixelBox& r : *restore) {
    const SDL_Rect area = sdlRect(r);
    SDL_RenderCopy(renderer_, base_, &area, &area);
  }
  return *restore;
}

PixelBox FrameDrawer::coverOf(const DrawItem& item) {
  // A copy at its own size of texels that are opaque replaces the pixels beneath, whatever
  // they were; colour and blend arithmetic aside, as long as it is neither added nor faded.
  if (item.a != 255 || item.additive || !ItemPainter::copiesUnscaled(item)) return {};
  const PixelBox core = opaqueCore(*item.texture);
  const int sx0 = static_cast<int>(std::ceil(item.s0x)),
            sy0 = static_cast<int>(std::ceil(item.s0y));
  const int sx1 = static_cast<int>(std::floor(item.s1x)),
            sy1 = static_cast<int>(std::floor(item.s1y));
  const PixelBox texels{std::max(core.x0, sx0), std::max(core.y0, sy0), std::min(core.x1, sx1),
                        std::min(core.y1, sy1)};
  if (texels.x1 <= texels.x0 || texels.y1 <= texels.y0) return {};
  const Point origin = item.m.apply({item.x0, item.y0});
  const double dx = origin.x - item.s0x, dy = origin.y - item.s0y;
  return {static_cast<int>(std::ceil(texels.x0 + dx)) + kCoverInset,
          static_cast<int>(std::ceil(texels.y0 + dy)) + kCoverInset,
          static_cast<int>(std::floor(texels.x1 + dx)) - kCoverInset,
          static_cast<int>(std::floor(texels.y1 + dy)) - kCoverInset};
}

PixelBox FrameDrawer::opaqueCore(const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  if (texture.opaque()) return {0, 0, w, h};
  if (auto it = cores_.find(texture.serial()); it != cores_.end()) return it->second;
  if (cores_.size() >= kCoresKept) cores_.clear();
  PixelBox best;
  void* texels = nullptr;
  int pitch = 0;
  SDL_Texture* handle = sdl(texture.handle());
  if (static_cast<long>(w) * h <= kLargestSearched &&
      SDL_LockTexture(handle, nullptr, &texels, &pitch) == 0) {
    // The largest block of opaque texels: row by row, how many opaque texels stand in each
    // column down to this row, and the widest block each such column height allows.
    std::vector<int> heights(static_cast<std::size_t>(w) + 1, 0);
    std::vector<int> stack;
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(texels) + static_cast<std::ptrdiff_t>(y) * pitch);
      for (int x = 0; x < w; ++x)
        heights[static_cast<std::size_t>(x)] =
            row[x] >> 24 == 255 ? heights[static_cast<std::size_t>(x)] + 1 : 0;
      stack.clear();
      for (int x = 0; x <= w; ++x) {
        const int height = heights[static_cast<std::size_t>(x)];
        while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= height) {
          const int top = heights[static_cast<std::size_t>(stack.back())];
          stack.pop_back();
          const int left = stack.empty() ? 0 : stack.back() + 1;
          if (static_cast<long>(top) * (x - left) > best.area())
            best = {left, y + 1 - top, x, y + 1};
        }
        stack.push_back(x);
      }
    }
    SDL_UnlockTexture(handle);
  }
  cores_.emplace(texture.serial(), best);
  return best;
}

void FrameDrawer::cull(const std::vector<DrawItem>& items, int width, int height) {
  std::vector<const DrawItem*>& candidates = candidates_;
  candidates.clear();
  for (const DrawItem& item : items) {
    const Rect& b = item.bounds;
    if (item.a == 0 || b.w <= 0 || b.h <= 0) continue;
    if (b.x >= width || b.y >= height || b.x + b.w <= 0 || b.y + b.h <= 0) continue;
    candidates.push_back(&item);
  }
  // From the top down: what solid pictures above hide is not drawn. The bounds are widened by a
  // pixel and the covers narrowed by one, so that no rounding of an edge shows what lay beneath.
  std::vector<PixelBox>& covers = covers_;
  covers.clear();
  const int least = width * height / kCoverShare;
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    const Rect& b = (*it)->bounds;
    const PixelBox clipped = touched(**it, 1, width, height);
    if (std::any_of(covers.begin(), covers.end(),
                    [&](const PixelBox& c) { return c.contains(clipped); })) {
      continue;
    }
    kept_.push_back(*it);
    if ((*it)->solid() && covers.size() < kMaxCovers) {
      const PixelBox inner{std::max(static_cast<int>(std::ceil(b.x)) + 1, 0),
                           std::max(static_cast<int>(std::ceil(b.y)) + 1, 0),
                           std::min(static_cast<int>(std::floor(b.x + b.w)) - 1, width),
                           std::min(static_cast<int>(std::floor(b.y + b.h)) - 1, height)};
      if ((inner.x1 - inner.x0) * (inner.y1 - inner.y0) >= least) covers.push_back(inner);
    }
  }
  std::reverse(kept_.begin(), kept_.end());
  keptBounds_.clear();
  for (const DrawItem* item : kept_) {
    keptBounds_.push_back(touched(*item, kTouchMargin, width, height));
  }
}

std::size_t FrameDrawer::baseRun(std::size_t still, int width, int height) const {
  // Up to the topmost item that stood still, past the few small ones that move beneath it.
  std::size_t run = still, movers = 0;
  long moving = 0;
  const long most = static_cast<long>(width) * height / kMoversShare;
  for (std::size_t i = still; i < kept_.size(); ++i) {
    if (ages_[i] >= kStillFrames) {
      run = i + 1;
      continue;
    }
    moving += keptBounds_[i].area();
    if (++movers > kMaxMovers || moving > most) break;
  }
  return run;
}

bool FrameDrawer::patchBase(int width, int height) {
  if (baseWidth_ != width || baseHeight_ != height) return false;
  // The run as it was against the items now, in order: an item that stayed as it was matches
  // itself; one that changed, came or went marks where it was or is now. Elsewhere the picture
  // holds, as only matching items, in the same order, touch those pixels.
  dirty_.clear();
  const std::optional<std::size_t> reached = matchRun(
      baseSignatures_, kept_, kMaxMovers, [&](std::size_t i) { dirty_.push_back(baseBounds_[i]); },
      [&](std::size_t j) { dirty_.push_back(keptBounds_[j]); });
  if (!reached) return false;
  if (dirty_.empty()) return true;
  const std::size_t count = *reached;
  // Overlapping areas become one, so that no pixel is redrawn twice.
  joinBoxes(dirty_,
            [](const PixelBox& r, const PixelBox& o, const PixelBox&) { return r.meets(o); });
  long area = 0;
  for (const PixelBox& r : dirty_) area += std::max(r.area(), 0L);
  if (area > static_cast<long>(width) * height / kRedrawShare) return false;
  for (const PixelBox& r : dirty_) {
    if (r.area() > 0 && !redrawBase(r, count)) return false;
  }
  holdRun(count);
  ++counts_.basePatches;
  return true;
}

bool FrameDrawer::redrawBase(const PixelBox& area, std::size_t count) {
  if (!scratch_ || scratchWidth_ != baseWidth_ || scratchHeight_ != baseHeight_) {
    dropScratch();
    scratch_ = screenPicture(renderer_, baseWidth_, baseHeight_);
    if (!scratch_) return false;
    scratchWidth_ = baseWidth_;
    scratchHeight_ = baseHeight_;
  }
  const SDL_Rect clip = sdlRect(area);
  {
    // The run again within the area, on the scratch picture. Plain and scaled copies and turned
    // sprites are cut to the area; what is left is drawn whole, spilling harmlessly over scratch
    // pixels nobody reads, as SDL cuts it otherwise than it draws it whole.
    TargetScope scope(renderer_, scratch_);
    if (!scope.ok()) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    for (std::size_t i = 0; i < count; ++i) {
      const DrawItem& item = *kept_[i];
      if (!keptBounds_[i].meets(area)) continue;
      // A turned sprite within the area only, as SDL would draw it whole, and many times
      // quicker than SDL's own triangles; a scaled copy likewise, from the part of SDL's
      // stretch that lands there.
      if (!item.upright() && paintIntoScratch(item, area)) continue;
      DrawItem stretch;
      const DrawItem& copy = item.upright() && fromStretch(item, area, stretch) ? stretch : item;
      if (copy.upright() && painter_.paintWithin(copy, area, opaqueCore(*copy.texture))) continue;
      SDL_RenderSetClipRect(renderer_, ItemPainter::copiesUnscaled(item) ? &clip : nullptr);
      painter_.paint(item);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  TargetScope scope(renderer_, base_);
  if (!scope.ok()) return false;
  SDL_RenderCopy(renderer_, scratch_, &clip, &clip);
  return true;
}

bool FrameDrawer::paintIntoScratch(const DrawItem& item, const PixelBox& area) {
  // The area's pixels out of the scratch picture, the sprite drawn into them, and back.
  const int width = scratchWidth_, height = scratchHeight_;
  scratchPixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const SDL_Rect rect = sdlRect(area);
  std::uint32_t* at =
      scratchPixels_.data() + static_cast<std::ptrdiff_t>(area.y0) * width + area.x0;
  return paintPixels(
      item, {scratchPixels_.data(), width, width, height}, true, area,
      [&] {
        return SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, at, width * 4) == 0;
      },
      [&] { return SDL_UpdateTexture(scratch_, &rect, at, width * 4) == 0; });
}

void FrameDrawer::buildBase(std::size_t count, int width, int height) {
  if (!base_ || baseWidth_ != width || baseHeight_ != height) {
    dropBase();
    // In the screen's own format where that has no alpha (a window's framebuffer), so that
    // copying the picture out is a plain copy of rows: drawn into, it gives the same colours.
    SDL_Surface* screen = screenSurface();
    const bool opaqueScreen = screen && screen->format->format == SDL_PIXELFORMAT_RGB888;
    base_ = screenPicture(renderer_, width, height,
                          opaqueScreen ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
    if (!base_) return;
    baseWidth_ = width;
    baseHeight_ = height;
  }
  baseSignatures_.clear();
  {
    TargetScope scope(renderer_, base_);
    if (!scope.ok()) {
      dropBase();
      return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // SDL's own drawing throughout, so that the parts redrawn later match the rest exactly.
    for (std::size_t i = 0; i < count; ++i) painter_.paint(*kept_[i]);
  }
  // A new picture: the screen gets all of it.
  restorable_ = false;
  holdRun(count);
  ++counts_.baseBuilds;
}

void FrameDrawer::holdRun(std::size_t count) {
  baseSignatures_.clear();
  for (std::size_t i = 0; i < count; ++i) baseSignatures_.push_back(kept_[i]->signature);
  baseBounds_.assign(keptBounds_.begin(), keptBounds_.begin() + static_cast<std::ptrdiff_t>(count));
}

void FrameDrawer::paint(const DrawItem& item) {
  if (software_ && !item.upright() && (paintOnScreen(item) || paintTurned(item))) return;
  if (software_ && item.upright() &&
      paintFaded(item, {0, 0, screenRows_.width, screenRows_.height})) {
    return;
  }
  painter_.paint(item);
}

SDL_Surface* FrameDrawer::screenSurface() const {
  if (screen_) return screen_;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool FrameDrawer::paintFaded(const DrawItem& item, const PixelBox& area) {
  // A picture at its own size, faded (a scene in a crossfade, a pressed picture): blended into
  // the screen's pixels as SDL's blitter blends it, from two tables for its opaque texels,
  // several times quicker than SDL's general blending.
  if (!onScreen_ || item.a == 255 || item.additive || !item.texture->opaque() || item.r != 255 ||
      item.g != 255 || item.b != 255) {
    return false;
  }
  PixelBox from, onto;
  if (!ItemPainter::unscaledRectangles(item, from, onto)) return false;
  const PixelRows& rows = screenRows_;
  const int dx = onto.x0, dy = onto.y0, sx = from.x0, sy = from.y0;
  const int w = from.x1 - from.x0, h = from.y1 - from.y0;
  const int x0 = std::max({dx, area.x0, 0}), x1 = std::min({dx + w, area.x1, rows.width});
  const int y0 = std::max({dy, area.y0, 0}), y1 = std::min({dy + h, area.y1, rows.height});
  if (x1 <= x0 || y1 <= y0) return true;
  SDL_Texture* texture = sdl(item.texture->handle());
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return false;
  // Everything asked of SDL so far lands first.
  SDL_RenderFlush(renderer_);
  // SDL's arithmetic for an opaque texel at alpha a: the texel's channel times a over 255,
  // plus the pixel's times 255 - a over 255, each rounded down.
  std::uint32_t over[256], under[256];
  for (std::uint32_t v = 0; v < 256; ++v) {
    over[v] = v * item.a / 255;
    under[v] = v * (255u - item.a) / 255;
  }
  const std::uint32_t alpha = item.a;
  auto blendOne = [&](std::uint32_t s, std::uint32_t& d) {
    if (s >> 24 != 255) {
      // The few texels SDL's filtering left not quite opaque: SDL's arithmetic in full.
      const std::uint32_t sa = (s >> 24) * alpha / 255, rest = 255 - sa;
      auto channel = [&](int shift) {
        return ((s >> shift) & 0xff) * sa / 255 + ((d >> shift) & 0xff) * rest / 255;
      };
      const std::uint32_t a = screenAlpha_ ? sa + (d >> 24) * rest / 255 : 0;
      d = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
      return;
    }
    const std::uint32_t r = over[(s >> 16) & 0xff] + under[(d >> 16) & 0xff];
    const std::uint32_t g = over[(s >> 8) & 0xff] + under[(d >> 8) & 0xff];
    const std::uint32_t b = over[s & 0xff] + under[d & 0xff];
    const std::uint32_t a = screenAlpha_ ? alpha + under[d >> 24] : 0;
    d = a << 24 | r << 16 | g << 8 | b;
  };
#if defined(__SSE2__)
  // Four opaque texels at once, each channel in a 16-bit lane; an opaque texel's alpha follows
  // the same sum, so one formula serves all four channels.
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i times = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - alpha));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i keep = _mm_set1_epi32(screenAlpha_ ? -1 : 0x00ffffff);
  // x / 255 rounded down, exact for every product of two bytes.
  auto over255 = [&](__m128i v) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
  };
  auto blendFour = [&](const std::uint32_t* s, std::uint32_t* d) {
    const __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s4, opaque), opaque)) != 0xffff) {
      for (int i = 0; i < 4; ++i) blendOne(s[i], d[i]);
      return;
    }
    const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i lo = _mm_add_epi16(over255(_mm_mullo_epi16(_mm_unpacklo_epi8(s4, zero), times)),
                                     over255(_mm_mullo_epi16(_mm_unpacklo_epi8(d4, zero), rest)));
    const __m128i hi = _mm_add_epi16(over255(_mm_mullo_epi16(_mm_unpackhi_epi8(s4, zero), times)),
                                     over255(_mm_mullo_epi16(_mm_unpackhi_epi8(d4, zero), rest)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
  };
#endif
  for (int y = y0; y < y1; ++y) {
    const auto* src =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(texels) +
                                               static_cast<std::ptrdiff_t>(y - dy + sy) * pitch) +
        (x0 - dx + sx);
    std::uint32_t* dst = rows.pixels + static_cast<std::ptrdiff_t>(y) * rows.pitch + x0;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= x1 - x0; x += 4) blendFour(src + x, dst + x);
#endif
    for (; x < x1 - x0; ++x) blendOne(src[x], dst[x]);
  }
  SDL_UnlockTexture(texture);
  ++counts_.onScreen;
  return true;
}

bool FrameDrawer::screenReady() {
  if (!software_ || SDL_GetRenderTarget(renderer_)) return false;
  // Only when SDL draws the items where they are, unscaled and unclipped.
  float sx = 0, sy = 0;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (sx != 1 || sy != 1 || SDL_RenderIsClipEnabled(renderer_) || viewport.x != 0 ||
      viewport.y != 0 || viewport.w != w || viewport.h != h) {
    return false;
  }
  SDL_Surface* screen = screenSurface();
  return screen && screen->w == w && screen->h == h &&
         ScreenPainter::pixelsOf(screen, screenRows_, screenAlpha_);
}

template <typename Before, typename After>
bool FrameDrawer::paintPixels(const DrawItem& item, const PixelRows& rows, bool alpha,
                              const PixelBox& area, Before before, After after) {
  if (!ScreenPainter::mirrorsLinkedSdl()) return false;
  const Affine& m = item.m;
  if (m.a == 0 && m.d == 0) return false;  // a quarter turn SDL copies turned
  painter_.buildGeometry(item, false);
  if (ScreenPainter::hasRectangle(painter_.vertices(), painter_.indices())) return false;
  SDL_Texture* texture = sdl(item.texture->handle());
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return false;
  bool painted = false;
  if (before()) {
    const PixelRows source{static_cast<std::uint32_t*>(texels), pitch / 4, item.texture->width(),
                           item.texture->height()};
    ScreenPainter::paint(rows, alpha, area, source, item.texture->visible(), painter_.vertices(),
                         painter_.indices(), {item.r, item.g, item.b, item.a}, item.additive);
    painted = after();
  }
  SDL_UnlockTexture(texture);
  return painted;
}

bool FrameDrawer::paintOnScreen(const DrawItem& item) {
  if (!onScreen_) return false;
  const PixelRows& rows = screenRows_;
  return paintPixels(
      item, rows, screenAlpha_, {0, 0, rows.width, rows.height},
      [&] {
        // Everything asked of SDL so far lands first.
        SDL_RenderFlush(renderer_);
        return true;
      },
      [&] {
        ++counts_.onScreen;
        return true;
      });
}

bool FrameDrawer::paintTurned(const DrawItem& item) {
  const Affine& m = item.m;
  if (m.a == 0 && m.d == 0) return false;  // a quarter turn is a plain turned copy already
  const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  if (m.determinant() <= 0 || std::abs(m.a * m.c + m.b * m.d) > 1e-9 * sx * sy) return false;
  const double w = (item.x1 - item.x0) * sx, h = (item.y1 - item.y0) * sy;
  if (w > kTurnedLargest || h > kTurnedLargest) return false;
  const long qw = std::lround(w * kSizeSteps), qh = std::lround(h * kSizeSteps);
  if (qw <= 0 || qh <= 0) return false;
  const double degrees = std::atan2(m.b, m.a) * 180 / std::numbers::pi;
  const long steps = std::lround(360 * kAngleSteps);
  const long qa = ((std::lround(degrees * kAngleSteps) % steps) + steps) % steps;
  // Where the sprite's centre falls within a pixel, in steps of the same size.
  const Point centre = m.apply({(item.x0 + item.x1) / 2, (item.y0 + item.y1) / 2});
  const double fx = centre.x - std::floor(centre.x), fy = centre.y - std::floor(centre.y);
  const long qx = std::lround(fx * kSizeSteps), qy = std::lround(fy * kSizeSteps);
  const TurnedKey key{item.texture->serial(),
                      static_cast<int>(qx * 16 + qy),
                      static_cast<int>(std::lround(item.s0x)),
                      static_cast<int>(std::lround(item.s0y)),
                      static_cast<int>(std::lround(item.s1x)),
                      static_cast<int>(std::lround(item.s1y)),
                      static_cast<int>(qw),
                      static_cast<int>(qh),
                      static_cast<int>(qa)};
  auto it = turned_.find(key);
  Usage& usage = usage_[item.texture->serial()];
  if (it == turned_.end()) {
    // A sprite that keeps growing or shrinking as it turns seldom meets a copy again: it is
    // drawn as it stands, and copies are made for it again only once they would be met.
    ++usage.misses;
    if (usage.misses > 2 * usage.hits + 16) return false;
    const double angle = static_cast<double>(qa) / kAngleSteps;
    const double cw = static_cast<double>(qw) / kSizeSteps,
                 ch = static_cast<double>(qh) / kSizeSteps;
    const double r = angle * std::numbers::pi / 180;
    const double c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    Turned copy;
    copy.width = static_cast<int>(std::ceil(c * cw + s * ch)) + 4;
    copy.height = static_cast<int>(std::ceil(s * cw + c * ch)) + 4;
    copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     copy.width, copy.height);
    if (!copy.texture) return false;
    {
      TargetScope scope(renderer_, copy.texture);
      if (!scope.ok()) {
        SDL_DestroyTexture(copy.texture);
        return false;
      }
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      DrawItem upright = item;
      // The centre where it falls within its pixel, so that the copy lands on whole pixels.
      upright.m = Affine::translation(
                      std::floor(copy.width / 2.0) + static_cast<double>(qx) / kSizeSteps,
                      std::floor(copy.height / 2.0) + static_cast<double>(qy) / kSizeSteps) *
                  Affine::rotationDegrees(angle) *
                  Affine::scaling(cw / (item.x1 - item.x0), ch / (item.y1 - item.y0)) *
                  Affine::translation(-(item.x0 + item.x1) / 2, -(item.y0 + item.y1) / 2);
      painter_.paintGeometry(upright, true);
    }
    turnedBytes_ +=
        static_cast<std::size_t>(copy.width) * static_cast<std::size_t>(copy.height) * 4;
    it = turned_.emplace(key, copy).first;
    ++counts_.turnedMisses;
  } else {
    ++usage.hits;
    ++counts_.turnedHits;
  }
  Turned& copy = it->second;
  copy.lastUsed = frame_;
  const SDL_Rect dst{static_cast<int>(std::floor(centre.x)) - copy.width / 2,
                     static_cast<int>(std::floor(centre.y)) - copy.height / 2, copy.width,
                     copy.height};
  SDL_SetTextureColorMod(copy.texture, item.r, item.g, item.b);
  SDL_SetTextureAlphaMod(copy.texture, item.a);
  SDL_SetTextureBlendMode(copy.texture, item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, copy.texture, nullptr, &dst);
  return true;
}

void FrameDrawer::trimTurned() {
  // Old uses count for less and less, so a sprite's copies come back when it settles.
  for (auto it = usage_.begin(); it != usage_.end();) {
    it->second.hits /= 2;
    it->second.misses /= 2;
    it = it->second.hits == 0 && it->second.misses == 0 ? usage_.erase(it) : std::next(it);
  }
  const bool over = turnedBytes_ > kTurnedBudgetBytes;
  for (auto it = turned_.begin(); it != turned_.end();) {
    const std::uint64_t idle = frame_ - it->second.lastUsed;
    if (idle > kTurnedKeepFrames || (over && idle > 0)) {
      turnedBytes_ -= static_cast<std::size_t>(it->second.width) *
                      static_cast<std::size_t>(it->second.height) * 4;
      SDL_DestroyTexture(it->second.texture);
      it = turned_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace quindle::platform

#pragma once

// The pixel work of ScreenPainter, compiled twice: once for any x86-64 (four pixels at a time
// with SSE2) and once for machines with AVX2 (eight at a time), chosen when the game runs. Only
// screenpainter.cpp and screenpainter_wide.cpp include it; everything here is their own.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/draw/screenpainter.h"
#include "platform/sdl.h"

// Four pixels at a time where the machine has SSE2 (every x86-64 does); one at a time elsewhere,
// or with QUINDLE_PLAIN_PIXELS defined.
#if defined(__SSE2__) && !defined(QUINDLE_PLAIN_PIXELS)
#define QUINDLE_FOUR_PIXELS 1
#include <emmintrin.h>
#if defined(__AVX2__)
#include <immintrin.h>
#endif
#endif

namespace quindle::platform {

namespace {

// SDL's software triangles keep their corners in half pixels, so that pixel centres fall on
// whole steps.
constexpr int kHalf = 1;

struct Fixed {
  int x, y;
};

int cross(Fixed a, Fixed b, int cx, int cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge from a to b owns the pixels that fall on it.
bool topLeft(Fixed a, Fixed b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// n / d rounded down, for a d > 0 that divides many times: through its reciprocal as a double,
// which is far quicker than a 64-bit division and seldom one off, then put right. Rounded down
// without a branch on the sign, which no branch predictor guesses.
struct Divider {
  std::int64_t d;
  double inverse;
  explicit Divider(std::int64_t divisor)
      : d(divisor), inverse(1.0 / static_cast<double>(divisor)) {}
  [[gnu::always_inline]] std::int64_t floor(std::int64_t n) const {
    const double t = static_cast<double>(n) * inverse;
    auto q = static_cast<std::int64_t>(t);
    q -= t < static_cast<double>(q);
    std::int64_t r = n - q * d;
    while (r < 0) {
      --q;
      r += d;
    }
    while (r >= d) {
      ++q;
      r -= d;
    }
    return q;
  }
  // n = q * d + r with 0 <= r < d.
  [[gnu::always_inline]] void split(std::int64_t n, std::int64_t& q, std::int64_t& r) const {
    q = floor(n);
    r = n - q * d;
  }
};

// A quotient and remainder (0 <= r < d) moved on by another, dq and dr (0 <= dr < d): the
// remainder carries at most once, without a branch, as whether it carries changes from step to
// step.
[[gnu::always_inline]] inline void carryOn(std::int64_t& q, std::int64_t& r, std::int64_t dq,
                                           std::int64_t dr, std::int64_t d) {
  r += dr;
  const bool carry = r >= d;
  q += dq + carry;
  r -= carry ? d : 0;
}

// One edge of a triangle: w + x * step + bias >= 0 inside, w moving by `down` from row to row.
// Where a row crosses it is floor((w + bias) / |step|), stepped from row to row like a texel
// quotient along a row, without dividing.
struct Edge {
  std::int64_t step, w, downW, bias, q = 0, r = 0, dq = 0, dr = 0, by = 1;
  Edge(std::int64_t across, std::int64_t down, std::int64_t first, int b)
      : step(across), w(first), downW(down), bias(b) {
    if (step == 0) return;
    by = std::abs(step);
    const Divider divider(by);
    divider.split(w + bias, q, r);
    divider.split(down, dq, dr);
  }
  // Narrows [from, to] to this edge's inside on the current row.
  [[gnu::always_inline]] void narrow(std::int64_t& from, std::int64_t& to) const {
    if (step > 0) {
      from = std::max(from, -q);
    } else if (step < 0) {
      to = std::min(to, q);
    } else if (w + bias < 0) {
      to = -1;
    }
  }
  [[gnu::always_inline]] void nextRow() {
    w += downW;
    carryOn(q, r, dq, dr, by);
  }
};

// How a texel quotient floor(n / area) moves along a row, n = n0 + x * dn: the same for every
// row of a triangle, so worked out once for it.
struct Steps {
  std::int64_t dn, area, dq, dr;
  Divider byArea;
  Steps(std::int64_t n, std::int64_t a) : dn(n), area(a), byArea(a) { byArea.split(dn, dq, dr); }
};

// One texel quotient that moves along a row, with its remainder.
struct Stepper {
  std::int64_t q, r;
  const Steps* steps;
  [[gnu::always_inline]] Stepper(std::int64_t n, const Steps& s) : steps(&s) {
    s.byArea.split(n, q, r);
  }
  // This one's quotient plus another's, stepping as `s` does.
  [[gnu::always_inline]] Stepper(const Stepper& a, const Stepper& b, const Steps& s)
      : q(a.q), r(a.r), steps(&s) {
    carryOn(q, r, b.q, b.r, s.area);
  }
  // The quotient cut towards zero and kept within [0, last]: below zero it cuts to zero or
  // less, so the rounded-down quotient clamps to the same texel.
  int texel(int last) const { return static_cast<int>(std::clamp<std::int64_t>(q, 0, last)); }
  [[gnu::always_inline]] void step() { carryOn(q, r, steps->dq, steps->dr, steps->area); }
};

struct Modulation {
  std::uint32_t r, g, b, a;
};

// x / 255 as (x + 1 + (x >> 8)) >> 8, checked for every x a channel product can reach, and
// without leaving 16 bits on the way.
constexpr bool over255HoldsUpTo(std::uint32_t most) {
  for (std::uint32_t x = 0; x <= most; ++x) {
    const std::uint32_t sum = x + 1 + (x >> 8);
    if (sum > 0xffff || (sum >> 8) != x / 255) return false;
  }
  return true;
}
static_assert(over255HoldsUpTo(255 * 255));

#if QUINDLE_FOUR_PIXELS
// What blending needs of a register of pixels, for four pixels (SSE2) and for eight (AVX2):
// the channels of two pixels to a 128-bit half, one to a 16-bit lane (B, G, R, A, B, G, R, A),
// so that a byte times a byte stays within its lane.
template <int Pixels>
struct Lanes;

template <>
struct Lanes<4> {
  using V = __m128i;
  static V zero() { return _mm_setzero_si128(); }
  // A, R, G, B into each pixel's four lanes.
  static V pixel16(short a, short r, short g, short b) {
    return _mm_set_epi16(a, r, g, b, a, r, g, b);
  }
  static V all16(short v) { return _mm_set1_epi16(v); }
  static V all32(int v) { return _mm_set1_epi32(v); }
  static V add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V high8of16(V a) { return _mm_srli_epi16(a, 8); }
  static V both(V a, V b) { return _mm_and_si128(a, b); }
  static V either(V a, V b) { return _mm_or_si128(a, b); }
  static V butNot(V a, V b) { return _mm_andnot_si128(a, b); }
  // Each pixel's alpha lane into its four lanes.
  static V alphas(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xff), 0xff); }
  static V lowPixels(V a) { return _mm_unpacklo_epi8(a, zero()); }
  static V highPixels(V a) { return _mm_unpackhi_epi8(a, zero()); }
  static V pack(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
  static V addBytes(V a, V b) { return _mm_adds_epu8(a, b); }
};

#if defined(__AVX2__)
template <>
struct Lanes<8> {
  using V = __m256i;
  static V zero() { return _mm256_setzero_si256(); }
  static V pixel16(short a, short r, short g, short b) {
    return _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
  }
  static V all16(short v) { return _mm256_set1_epi16(v); }
  static V all32(int v) { return _mm256_set1_epi32(v); }
  static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V high8of16(V a) { return _mm256_srli_epi16(a, 8); }
  static V both(V a, V b) { return _mm256_and_si256(a, b); }
  static V either(V a, V b) { return _mm256_or_si256(a, b); }
  static V butNot(V a, V b) { return _mm256_andnot_si256(a, b); }
  static V alphas(V a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xff), 0xff); }
  // Within each 128-bit half, as SSE2 does: the halves stay apart through unpack and pack.
  static V lowPixels(V a) { return _mm256_unpacklo_epi8(a, zero()); }
  static V highPixels(V a) { return _mm256_unpackhi_epi8(a, zero()); }
  static V pack(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
  static V addBytes(V a, V b) { return _mm256_adds_epu8(a, b); }
};
#endif

// Each 16-bit lane (at most 255 * 255) over 255, rounded down.
template <int Pixels, typename V = typename Lanes<Pixels>::V>
inline V over255(V v) {
  using L = Lanes<Pixels>;
  return L::high8of16(L::add16(L::add16(v, L::all16(1)), L::high8of16(v)));
}

// A register of texels onto as many pixels, each as blendTexel below does it; `clear` marks
// the texels with no alpha, whose pixels stay as they were.
template <int Pixels, bool Additive, bool ModColour, bool ModAlpha, bool ScreenAlpha,
          typename V = typename Lanes<Pixels>::V>
inline V blendPixels(V s4, V d4, V clear, V modulation) {
  using L = Lanes<Pixels>;
  // The premultiplying factor's alpha lane: 255 keeps the source alpha for blending, 0 leaves
  // the screen's alpha to the saturating add.
  const V colourLanes = L::pixel16(0, -1, -1, -1);
  const V alphaFactor = L::pixel16(Additive ? 0 : 255, 0, 0, 0);
  auto premultiplied = [&](V s) {
    if constexpr (ModColour || ModAlpha) s = over255<Pixels>(L::mul16(s, modulation));
    return over255<Pixels>(L::mul16(s, L::either(L::both(L::alphas(s), colourLanes), alphaFactor)));
  };
  const V lo = premultiplied(L::lowPixels(s4));
  const V hi = premultiplied(L::highPixels(s4));
  V out;
  if constexpr (Additive) {
    out = L::addBytes(L::pack(lo, hi), d4);
  } else {
    // What shows of the screen: its four channels times (255 - source alpha).
    auto rest = [&](V p) { return L::sub16(L::all16(255), L::alphas(p)); };
    const V dlo = over255<Pixels>(L::mul16(L::lowPixels(d4), rest(lo)));
    const V dhi = over255<Pixels>(L::mul16(L::highPixels(d4), rest(hi)));
    out = L::pack(L::add16(lo, dlo), L::add16(hi, dhi));
  }
  if constexpr (!ScreenAlpha) out = L::both(out, L::all32(0x00ffffff));
  return L::either(L::both(clear, d4), L::butNot(clear, out));
}
#endif

#if !QUINDLE_FOUR_PIXELS
// One pixel at a time.

// a * b / 255 the way SDL rounds it (down).
inline std::uint32_t times(std::uint32_t a, std::uint32_t b) { return a * b / 255; }

// The three colour channels of a pixel, one to each 16-bit lane, so that one multiplication
// serves all three: a channel times a byte stays within its lane.
constexpr std::uint64_t kLanes = 0x0000'00ff'00ff'00ffULL;
inline std::uint64_t spread(std::uint32_t p) {
  return (static_cast<std::uint64_t>(p & 0xff0000) << 16) |
         (static_cast<std::uint64_t>(p & 0xff00) << 8) | (p & 0xff);
}
inline std::uint32_t gather(std::uint64_t v) {
  return static_cast<std::uint32_t>(((v >> 16) & 0xff0000) | ((v >> 8) & 0xff00) | (v & 0xff));
}
// Each lane's value (at most 255 * 255) over 255, rounded down, as SDL divides.
inline std::uint64_t lanesOver255(std::uint64_t v) {
  return ((v + 0x0000'0001'0001'0001ULL + ((v >> 8) & kLanes)) >> 8) & kLanes;
}

// One texel onto one pixel, as SDL's slow blitter does it, for one way of blending.
template <bool Additive, bool ModColour, bool ModAlpha, bool ScreenAlpha>
inline void blendTexel(std::uint32_t s, std::uint32_t& d, const Modulation& mod) {
  std::uint32_t sa = s >> 24;
  std::uint64_t src = 0;
  if constexpr (ModColour) {
    src = spread(times((s >> 16) & 0xff, mod.r) << 16 | times((s >> 8) & 0xff, mod.g) << 8 |
                 times(s & 0xff, mod.b));
  } else {
    src = spread(s);
  }
  if constexpr (ModAlpha) sa = times(sa, mod.a);
  // Premultiplied by its alpha (which changes nothing at full alpha).
  src = lanesOver255(src * sa);
  const std::uint32_t dv = d;
  const std::uint64_t dst = spread(dv);
  if constexpr (Additive) {
    const std::uint64_t sum = src + dst;
    const std::uint64_t over = (sum >> 8) & 0x0000'0001'0001'0001ULL;
    d = (ScreenAlpha ? dv & 0xff000000u : 0) | gather((sum | over * 0xff) & kLanes);
  } else {
    const std::uint32_t rest = 255 - sa;
    const std::uint32_t rgb = gather(src + lanesOver255(dst * rest));
    const std::uint32_t da = ScreenAlpha ? sa + times(rest, dv >> 24) : 0;
    d = da << 24 | rgb;
  }
}
#endif

// The way across a triangle's box, laid out once for the triangle: for each pixel from its
// left edge, the texel address (rows of the texture's pitch, wrapping in 32 bits, as only the
// sum with a row's start is used) and the remainders of the two texel quotients. Four entries
// more than the box is wide, for the last register of a row.
struct Across {
  std::vector<std::int32_t> at, rx, ry;
};

// Where a span starts within its row: the row's start at the box's left edge as an address and
// two remainders, the table, and how far across the span begins; no table where the
// remainders do not fit 31 bits.
struct RowStart {
  std::int64_t area = 1;
  std::int32_t at = 0, rx = 0, ry = 0;
  const Across* table = nullptr;
  int from = 0;
};

// `count` pixels from `dst` on, their texels found by the table or by the two steppers, which
// only spans that may leave the texture need (`inside` is false for those).
template <bool Additive, bool ModColour, bool ModAlpha, bool ScreenAlpha>
void span(std::uint32_t* dst, int count, Stepper* sx, Stepper* sy, const RowStart& row,
          const PixelRows& texels, const Modulation& mod, bool inside) {
  const int lastX = texels.width - 1, lastY = texels.height - 1;
  auto next = [&] {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(sy->texel(lastY)) * texels.pitch;
    const std::uint32_t s = texels.pixels[at + sx->texel(lastX)];
    sx->step();
    sy->step();
    return s;
  };
#if QUINDLE_FOUR_PIXELS
  const __m128i modulation =
      _mm_set_epi16(static_cast<short>(mod.a), static_cast<short>(mod.r), static_cast<short>(mod.g),
                    static_cast<short>(mod.b), static_cast<short>(mod.a), static_cast<short>(mod.r),
                    static_cast<short>(mod.g), static_cast<short>(mod.b));
  const __m128i zero = _mm_setzero_si128();
  auto clearOf = [&](__m128i s4) { return _mm_cmpeq_epi32(_mm_srli_epi32(s4, 24), zero); };
  // Four values into one register straight from where they were read: written to memory one
  // by one and read back at once, they would wait for the four writes to land.
  auto four = [](std::uint32_t t0, std::uint32_t t1, std::uint32_t t2, std::uint32_t t3) {
    const __m128i low = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t0)),
                                           _mm_cvtsi32_si128(static_cast<int>(t1)));
    const __m128i high = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t2)),
                                            _mm_cvtsi32_si128(static_cast<int>(t3)));
    return _mm_unpacklo_epi64(low, high);
  };
  // Four pixels from `at` on; with `left` below four, only that many of them, the unused places
  // taken by clear texels.
  auto paintFour = [&](std::uint32_t* at, __m128i s4, int left) {
    const __m128i clear = clearOf(s4);
    // Four clear texels leave all four pixels as they were.
    if (_mm_movemask_epi8(clear) == 0xffff) return;
    if (left >= 4) {
      __m128i* p = reinterpret_cast<__m128i*>(at);
      _mm_storeu_si128(p, blendPixels<4, Additive, ModColour, ModAlpha, ScreenAlpha>(
                              s4, _mm_loadu_si128(p), clear, modulation));
      return;
    }
    const __m128i d4 = four(at[0], left > 1 ? at[1] : 0, left > 2 ? at[2] : 0, 0);
    alignas(16) std::uint32_t d[4];
    _mm_store_si128(
        reinterpret_cast<__m128i*>(d),
        blendPixels<4, Additive, ModColour, ModAlpha, ScreenAlpha>(s4, d4, clear, modulation));
    for (int i = 0; i < left; ++i) at[i] = d[i];
  };

  // When the whole span's texels lie inside the texture (no clamping; `inside` when the
  // triangle says so for all its spans) and the remainders fit 31 bits, the texel addresses of
  // a register of pixels come straight from the triangle's table of the way across: each lane's
  // address and remainders are the row start's plus the table's, with a carry where a
  // remainder passes the area. No lane waits for the one before it.
  const std::int64_t area = row.area;
  auto within = [&](const Stepper& st, int last) {
    if (st.q < 0 || st.q > last) return false;
    const std::int64_t end =
        st.steps->byArea.floor(st.q * area + st.r + (count - 1) * st.steps->dn);
    return end >= 0 && end <= last;
  };
  if (row.table && (inside || (within(*sx, lastX) && within(*sy, lastY)))) {
    const __m128i rowAt = _mm_set1_epi32(row.at);
    const __m128i rowRx = _mm_set1_epi32(row.rx);
    const __m128i rowRy = _mm_set1_epi32(row.ry);
    const __m128i lastRemainder = _mm_set1_epi32(static_cast<int>(area - 1));
    const __m128i rowLanes = _mm_set1_epi32(texels.pitch);
    const Across& t = *row.table;
    const int from = row.from;
    int x = 0;
#if defined(__AVX2__)
    // Where this is built for AVX2: eight at once while eight are left, then four at a time
    // from where they stopped.
    {
      using L = Lanes<8>;
      const __m256i modulation8 = _mm256_broadcastsi128_si256(modulation);
      const __m256i rowAt8 = L::all32(row.at), rowRx8 = L::all32(row.rx), rowRy8 = L::all32(row.ry);
      const __m256i lastRemainder8 = L::all32(static_cast<int>(area - 1));
      const __m256i rowLanes8 = L::all32(texels.pitch);
      const __m256i zero8 = L::zero();
      const int* texel = reinterpret_cast<const int*>(texels.pixels);
      auto load = [&](const std::vector<std::int32_t>& v) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v.data() + from + x));
      };
      for (; x + 8 <= count; x += 8) {
        const __m256i carryX =
            _mm256_cmpgt_epi32(_mm256_add_epi32(rowRx8, load(t.rx)), lastRemainder8);
        const __m256i carryY =
            _mm256_cmpgt_epi32(_mm256_add_epi32(rowRy8, load(t.ry)), lastRemainder8);
        const __m256i at8 =
            _mm256_add_epi32(_mm256_sub_epi32(_mm256_add_epi32(rowAt8, load(t.at)), carryX),
                             _mm256_and_si256(carryY, rowLanes8));
        const __m256i s8 = _mm256_i32gather_epi32(texel, at8, 4);
        const __m256i clear = _mm256_cmpeq_epi32(_mm256_srli_epi32(s8, 24), zero8);
        if (_mm256_movemask_epi8(clear) != -1) {
          __m256i* p = reinterpret_cast<__m256i*>(dst + x);
          _mm256_storeu_si256(p, blendPixels<8, Additive, ModColour, ModAlpha, ScreenAlpha>(
                                     s8, _mm256_loadu_si256(p), clear, modulation8));
        }
      }
    }
#endif
    auto load = [&](const std::vector<std::int32_t>& v) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v.data() + from + x));
    };
    for (; x < count; x += 4) {
      const __m128i carryX = _mm_cmpgt_epi32(_mm_add_epi32(rowRx, load(t.rx)), lastRemainder);
      const __m128i carryY = _mm_cmpgt_epi32(_mm_add_epi32(rowRy, load(t.ry)), lastRemainder);
      const __m128i at = _mm_add_epi32(_mm_sub_epi32(_mm_add_epi32(rowAt, load(t.at)), carryX),
                                       _mm_and_si128(carryY, rowLanes));
      alignas(16) std::int32_t index[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(index), at);
      const int left = count - x;
      const std::uint32_t* p = texels.pixels;
      // Past the span's end a lane's address may leave the texture: not read.
      paintFour(dst + x,
                left >= 4
                    ? four(p[index[0]], p[index[1]], p[index[2]], p[index[3]])
                    : four(p[index[0]], left > 1 ? p[index[1]] : 0, left > 2 ? p[index[2]] : 0, 0),
                left);
    }
    return;
  }
  for (int x = 0; x < count; x += 4) {
    const int left = count - x;
    const std::uint32_t t0 = next();
    const std::uint32_t t1 = left > 1 ? next() : 0;
    const std::uint32_t t2 = left > 2 ? next() : 0;
    const std::uint32_t t3 = left > 3 ? next() : 0;
    paintFour(dst + x, four(t0, t1, t2, t3), left);
  }
#else
  (void)inside;
  (void)row;
  for (int x = 0; x < count; ++x) {
    const std::uint32_t s = next();
    // A clear texel leaves the pixel as it was, whatever the blending.
    if ((s >> 24) == 0) continue;
    blendTexel<Additive, ModColour, ModAlpha, ScreenAlpha>(s, dst[x], mod);
  }
#endif
}

struct Corner {
  Fixed d;
  int sx, sy;
};

template <bool Additive, bool ModColour, bool ModAlpha, bool ScreenAlpha>
void triangle(const PixelRows& screen, const PixelBox& clip, const PixelRows& texels,
              const PixelBox& visible, Corner c0, Corner c1, Corner c2, const Modulation& mod) {
  const Fixed d0 = c0.d, d1 = c1.d, d2 = c2.d;
  int area = cross(d0, d1, d2.x, d2.y);
  if (area == 0) return;

  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  const int rectX = minX >> kHalf, rectY = minY >> kHalf;
  const int rectW = (maxX - minX) >> kHalf, rectH = (maxY - minY) >> kHalf;
  if (rectW <= 0 || rectH <= 0) return;

  // The largest texel coordinate is one past the last texel: it is drawn as the last.
  {
    const int sMaxX = std::max({c0.sx, c1.sx, c2.sx}), sMinX = std::min({c0.sx, c1.sx, c2.sx});
    const int sMaxY = std::max({c0.sy, c1.sy, c2.sy}), sMinY = std::min({c0.sy, c1.sy, c2.sy});
    for (Corner* c : {&c0, &c1, &c2}) {
      if (sMaxX > sMinX && c->sx == sMaxX) --c->sx;
      if (sMaxY > sMinY && c->sy == sMaxY) --c->sy;
    }
  }

  const int x0 = std::max({rectX, clip.x0, 0}),
            x1 = std::min({rectX + rectW, clip.x1, screen.width});
  const int y0 = std::max({rectY, clip.y0, 0}),
            y1 = std::min({rectY + rectH, clip.y1, screen.height});
  if (x0 >= x1 || y0 >= y1) return;

  const bool clockwise = area > 0;
  area = std::abs(area);
  const int sign = clockwise ? 1 : -1;
  // Steps of the three edge values per pixel across and down.
  const int across0 = sign * ((d1.y - d2.y) << kHalf), down0 = sign * ((d2.x - d1.x) << kHalf);
  const int across1 = sign * ((d2.y - d0.y) << kHalf), down1 = sign * ((d0.x - d2.x) << kHalf);
  const int across2 = sign * ((d0.y - d1.y) << kHalf), down2 = sign * ((d1.x - d0.x) << kHalf);
  const int px = (x0 << kHalf) + (1 << kHalf) / 2, py = (y0 << kHalf) + (1 << kHalf) / 2;
  int row0 = sign * cross(d1, d2, px, py);
  int row1 = sign * cross(d2, d0, px, py);
  int row2 = sign * cross(d0, d1, px, py);
  const int bias0 = topLeft(d1, d2, clockwise) ? 0 : -1;
  const int bias1 = topLeft(d2, d0, clockwise) ? 0 : -1;
  const int bias2 = topLeft(d0, d1, clockwise) ? 0 : -1;

  const int s2s0x = c0.sx - c2.sx, s2s1x = c1.sx - c2.sx;
  const int s2s0y = c0.sy - c2.sy, s2s1y = c1.sy - c2.sy;
  const int s2AreaX = c2.sx * area, s2AreaY = c2.sy * area;
  const std::int64_t stepX =
      static_cast<std::int64_t>(across0) * s2s0x + static_cast<std::int64_t>(across1) * s2s1x;
  const std::int64_t stepY =
      static_cast<std::int64_t>(across0) * s2s0y + static_cast<std::int64_t>(across1) * s2s1y;

  const Steps stepsX(stepX, area), stepsY(stepY, area);
  // Each row's first texel without dividing: the quotients at the row's left end step from row
  // to row, and those of the way across to any x are laid out once for the triangle.
  const Steps downX(
      static_cast<std::int64_t>(down0) * s2s0x + static_cast<std::int64_t>(down1) * s2s1x, area);
  const Steps downY(
      static_cast<std::int64_t>(down0) * s2s0y + static_cast<std::int64_t>(down1) * s2s1y, area);
  Stepper rowX(
      static_cast<std::int64_t>(row0) * s2s0x + static_cast<std::int64_t>(row1) * s2s1x + s2AreaX,
      downX);
  Stepper rowY(
      static_cast<std::int64_t>(row0) * s2s0y + static_cast<std::int64_t>(row1) * s2s1y + s2AreaY,
      downY);
  // Every pixel inside has non-negative weights summing to the area, so its texel lies between
  // the corners' texels: when those are on the texture, every span's texels are.
  const int lastX = texels.width - 1, lastY = texels.height - 1;
  const Corner corners[] = {c0, c1, c2};
  const bool inside = std::all_of(std::begin(corners), std::end(corners), [&](const Corner& c) {
    return c.sx >= 0 && c.sx <= lastX && c.sy >= 0 && c.sy <= lastY;
  });
  thread_local std::vector<Stepper> acrossX, acrossY;
  thread_local Across table;
  // The table serves registers of pixels. Its sums stay within 31 bits while the area does
  // within 30 and the texture's addresses within 31.
#if QUINDLE_FOUR_PIXELS
  const bool registers = true;
#else
  const bool registers = false;
#endif
  const bool tabled =
      registers && area < (1 << 30) &&
      static_cast<std::int64_t>(texels.height) * texels.pitch < (std::int64_t{1} << 31);
  // The steppers of the way across serve spans that may leave the texture; the table alone
  // serves the rest.
  const bool stepped = !(tabled && inside);
  {
    const auto count = static_cast<std::size_t>(x1 - x0);
    if (stepped) {
      acrossX.assign(count, Stepper(0, stepsX));
      acrossY.assign(count, Stepper(0, stepsY));
      for (std::size_t k = 1; k < count; ++k) {
        acrossX[k] = acrossX[k - 1];
        acrossX[k].step();
        acrossY[k] = acrossY[k - 1];
        acrossY[k].step();
      }
    }
    if (tabled) {
      const std::size_t padded = count + 4;
      table.at.resize(padded);
      table.rx.resize(padded);
      table.ry.resize(padded);
      Stepper ax(0, stepsX), ay(0, stepsY);
      for (std::size_t k = 0; k < padded; ++k, ax.step(), ay.step()) {
        table.at[k] =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(ay.q * texels.pitch + ax.q));
        table.rx[k] = static_cast<std::int32_t>(ax.r);
        table.ry[k] = static_cast<std::int32_t>(ay.r);
      }
    }
  }
  // The triangle's three edges, and up to four more where its texels leave the block of the
  // texture that is not clear: the pixels past those are left as they are, so they need not be
  // visited. A texel quotient floor(n / area) is at least t where n >= t * area, and at most t
  // where n <= (t + 1) * area - 1; n is linear across and down like an edge's value. Clamped
  // quotients clamp to the texture's edge, so an edge of the block on the texture's own edge
  // bounds nothing.
  Edge edges[7] = {{across0, down0, row0, bias0},
                   {across1, down1, row1, bias1},
                   {across2, down2, row2, bias2},
                   {0, 0, 0, 0},
                   {0, 0, 0, 0},
                   {0, 0, 0, 0},
                   {0, 0, 0, 0}};
  int edgeCount = 3;
  {
    const std::int64_t big = area;
    auto bound = [&](const Stepper& start, const Steps& across, const Steps& down, int from, int to,
                     int last) {
      const std::int64_t n = start.q * big + start.r;
      if (from > 0) edges[edgeCount++] = Edge(across.dn, down.dn, n - from * big, 0);
      if (to < last) edges[edgeCount++] = Edge(-across.dn, -down.dn, (to + 1) * big - 1 - n, 0);
    };
    bound(rowX, stepsX, downX, visible.x0, visible.x1 - 1, texels.width - 1);
    bound(rowY, stepsY, downY, visible.y0, visible.y1 - 1, texels.height - 1);
  }

  const int width = x1 - x0;
  std::uint32_t* line = screen.pixels + static_cast<std::ptrdiff_t>(y0) * screen.pitch + x0;
  for (int y = y0; y < y1; ++y, line += screen.pitch) {
    // The span of this row inside every edge.
    std::int64_t first = 0, last = width - 1;
    for (int e = 0; e < edgeCount; ++e) {
      edges[e].narrow(first, last);
      edges[e].nextRow();
    }
    if (first <= last) {
      const int from = static_cast<int>(first), to = static_cast<int>(last);
#if QUINDLE_FOUR_PIXELS
      // The screen is larger than the nearer caches: the next row's pixels, about where this
      // row's lie, are asked for while this row is drawn.
      if (y + 2 < y1) {
        const char* next = reinterpret_cast<const char*>(line + 2 * screen.pitch + from);
        const char* end = reinterpret_cast<const char*>(line + 2 * screen.pitch + to);
        for (; next <= end; next += 64) _mm_prefetch(next, _MM_HINT_T0);
        _mm_prefetch(end, _MM_HINT_T0);
      }
#endif
      RowStart start;
      start.area = area;
      if (tabled) {
        start.at =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(rowY.q * texels.pitch + rowX.q));
        start.rx = static_cast<std::int32_t>(rowX.r);
        start.ry = static_cast<std::int32_t>(rowY.r);
        start.table = &table;
        start.from = from;
      }
      if (stepped) {
        const auto at = static_cast<std::size_t>(from);
        Stepper sx(rowX, acrossX[at], stepsX);
        Stepper sy(rowY, acrossY[at], stepsY);
        span<Additive, ModColour, ModAlpha, ScreenAlpha>(line + from, to - from + 1, &sx, &sy,
                                                         start, texels, mod, inside);
      } else {
        span<Additive, ModColour, ModAlpha, ScreenAlpha>(line + from, to - from + 1, nullptr,
                                                         nullptr, start, texels, mod, true);
      }
    }
    rowX.step();
    rowY.step();
  }
}

// The triangles, three indices each, as ScreenPainter::paint describes.
void paintTriangles(const PixelRows& screen, bool screenHasAlpha, const PixelBox& clip,
                    const PixelRows& texels, const PixelBox& visible,
                    const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                    ScreenPainter::Colour colour, bool additive) {
  if (texels.width <= 0 || texels.height <= 0) return;
  // A texture with nothing in it changes nothing.
  if (visible.x0 >= visible.x1 || visible.y0 >= visible.y1) return;
  const Modulation mod{colour.r, colour.g, colour.b, colour.a};
  const float tw = static_cast<float>(texels.width), th = static_cast<float>(texels.height);
  // The corners as SDL's software renderer takes them: positions cut to whole pixels towards
  // zero, texel coordinates likewise.
  auto corner = [&](int index) {
    const SDL_Vertex& v = vertices[static_cast<std::size_t>(index)];
    return Corner{{static_cast<int>(v.position.x) * (1 << kHalf),
                   static_cast<int>(v.position.y) * (1 << kHalf)},
                  static_cast<int>(v.tex_coord.x * tw),
                  static_cast<int>(v.tex_coord.y * th)};
  };
  auto each = [&](auto additive, auto modColour, auto modAlpha, auto screenAlpha) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      triangle<additive(), modColour(), modAlpha(), screenAlpha()>(
          screen, clip, texels, visible, corner(indices[i]), corner(indices[i + 1]),
          corner(indices[i + 2]), mod);
    }
  };
  // The blending chosen once for all the item's pixels.
  auto withScreen = [&](auto additive, auto modColour, auto modAlpha) {
    if (screenHasAlpha) {
      each(additive, modColour, modAlpha, std::true_type{});
    } else {
      each(additive, modColour, modAlpha, std::false_type{});
    }
  };
  auto withAlpha = [&](auto additive, auto modColour) {
    if (colour.a != 255) {
      withScreen(additive, modColour, std::true_type{});
    } else {
      withScreen(additive, modColour, std::false_type{});
    }
  };
  auto withColour = [&](auto additive) {
    if (colour.r != 255 || colour.g != 255 || colour.b != 255) {
      withAlpha(additive, std::true_type{});
    } else {
      withAlpha(additive, std::false_type{});
    }
  };
  if (additive) {
    withColour(std::true_type{});
  } else {
    withColour(std::false_type{});
  }
}

}  // namespace

}  // namespace quindle::platform

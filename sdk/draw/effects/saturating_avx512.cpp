#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sdk/draw/effects/saturating_rows.h"

// Only this file's own functions are compiled for AVX-512 (see
// alpha_over_avx2.cpp).
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")

namespace tamskGameSDK3rd::Draw {
namespace {

// Sixteen four-byte pixels, and the same 64 bytes as bytes and as 16-bit
// lanes; a lane mask has one bit per pixel, lane or byte.
using Pixels = int __attribute__((vector_size(64)));
using Bytes = char __attribute__((vector_size(64)));
using Lanes = short __attribute__((vector_size(64)));
using PixelMask = std::uint16_t;
using LaneMask = std::uint32_t;
using ByteMask = std::uint64_t;

Bytes AsBytes(Pixels v) { return reinterpret_cast<Bytes>(v); }
Lanes AsLanes(Pixels v) { return reinterpret_cast<Lanes>(v); }
template <class V>
Pixels AsPixels(V v) {
  return reinterpret_cast<Pixels>(v);
}

Pixels Words(std::uint32_t w) { return Pixels{} + static_cast<int>(w); }

Pixels Load(const std::uint8_t* p) {
  Pixels v;
  std::memcpy(&v, p, 64);
  return v;
}
void Store(std::uint8_t* p, Pixels v) { std::memcpy(p, &v, 64); }

// The same load, kept in a register: the compiler would otherwise fold it
// into every operation that reads the pixels, loading a scaled row's source
// three times.
Pixels LoadOnce(const std::uint8_t* p) {
  Pixels v = Load(p);
  __asm__("" : "+v"(v));
  return v;
}

// The `live` pixels at p, the others 0; pixels outside `live` are never
// touched, even on a page that is not mapped.
Pixels LoadLanes(const std::uint8_t* p, PixelMask live) {
  return __builtin_ia32_loaddqusi512_mask(reinterpret_cast<const int*>(p), Pixels{}, live);
}
void StoreLanes(std::uint8_t* p, PixelMask live, Pixels v) {
  __builtin_ia32_storedqusi512_mask(reinterpret_cast<int*>(p), v, live);
}

// Byte k of every pixel taken from byte b_k of the same pixel, or 0 for
// b_k = -1: the same pattern for all sixteen pixels (the processor shuffles
// within each 16-byte quarter of the vector).
constexpr int PickedBytes(int pixel, int b0, int b1, int b2, int b3) {
  const auto byte = [pixel](int b) { return b < 0 ? 0x80u : static_cast<unsigned>(4 * pixel + b); };
  return static_cast<int>(byte(b0) | byte(b1) << 8 | byte(b2) << 16 | byte(b3) << 24);
}
constexpr Pixels PixelPattern(int b0, int b1, int b2, int b3) {
#define KV_PICK(p) PickedBytes(p, b0, b1, b2, b3)
  return Pixels{KV_PICK(0), KV_PICK(1), KV_PICK(2), KV_PICK(3), KV_PICK(0), KV_PICK(1),
                KV_PICK(2), KV_PICK(3), KV_PICK(0), KV_PICK(1), KV_PICK(2), KV_PICK(3),
                KV_PICK(0), KV_PICK(1), KV_PICK(2), KV_PICK(3)};
#undef KV_PICK
}

// Shuffles the bytes of every pixel by a constant pattern.
Pixels Shuffle(Pixels v, Pixels pattern) {
  return AsPixels(__builtin_ia32_pshufb512_mask(AsBytes(v), AsBytes(pattern), Bytes{}, ~ByteMask{}));
}

// The high half of every 16-bit product a x m in the lanes of `which`, the
// lane of `otherwise` in the others.
Pixels MulHigh(Pixels a, Pixels m, Pixels otherwise = Pixels{}, LaneMask which = ~LaneMask{}) {
  return AsPixels(__builtin_ia32_pmulhuw512_mask(AsLanes(a), AsLanes(m), AsLanes(otherwise), which));
}

// The three-input logic of truth table `kTable`, bit by bit.
template <int kTable>
Pixels Logic(Pixels a, Pixels b, Pixels c) {
  return __builtin_ia32_pternlogd512_mask(a, b, c, kTable, ~PixelMask{});
}
constexpr int kAOrBAndC = 0xF8;
constexpr int kAAndBOrC = 0xEA;

// The pixels of a where `which` has them, those of b elsewhere.
Pixels Select(PixelMask which, Pixels a, Pixels b) {
  return __builtin_ia32_blendmd_512_mask(b, a, which);
}

// The pixels of a that differ from those of b.
PixelMask UnequalPixels(Pixels a, Pixels b) {
  return __builtin_ia32_cmpd512_mask(a, b, 4, ~PixelMask{});
}

// The 16-bit lanes where a is not 0xFFFF.
LaneMask LanesBelowAllOnes(Pixels a) {
  return __builtin_ia32_ucmpw512_mask(AsLanes(a), Lanes{} - 1, 4, ~LaneMask{});
}

// The multiplier 257 f + 1 of a factor f below 255 in every 16-bit lane:
// floor(c x f / 255) is the high half of c x (257 f + 1) for every byte c
// (saturating_avx2.cpp shows why).
Pixels Multiplier(std::uint32_t factor) {
  return AsPixels(Lanes{} + static_cast<short>(257 * factor + 1));
}
Pixels PlusOneEachLane(Pixels v) { return AsPixels(AsLanes(v) + 1); }

// Every byte of d plus or minus that of c, saturated.
template <Saturation K>
Pixels Saturate(Pixels d, Pixels c) {
  return AsPixels(K == Saturation::Add
                      ? __builtin_ia32_paddusb512_mask(AsBytes(d), AsBytes(c), Bytes{}, ~ByteMask{})
                      : __builtin_ia32_psubusb512_mask(AsBytes(d), AsBytes(c), Bytes{}, ~ByteMask{}));
}

// The bytes of `which` of d plus or minus those of c modulo 256, the others
// from `otherwise`.
template <Saturation K>
Pixels Wrap(Pixels d, Pixels c, Pixels otherwise, ByteMask which) {
  return AsPixels(K == Saturation::Add
                      ? __builtin_ia32_paddb512_mask(AsBytes(d), AsBytes(c), AsBytes(otherwise), which)
                      : __builtin_ia32_psubb512_mask(AsBytes(d), AsBytes(c), AsBytes(otherwise), which));
}

// Sixteen pixels at a time.
template <Saturation K, bool kCrossed, SourceScale kScale, bool kKeyed, Byte3 kByte3>
class Group {
 public:
  explicit Group(const SaturatingRowMasks& masks)
      : levelMultiplier_(Multiplier(masks.level)),
        keep_(Words(masks.keep)),
        set_(Words(masks.set)),
        tested_(Words(masks.tested)),
        key_(Words(masks.key)) {}

  // The new destination pixels from the source pixels sv and the
  // destination pixels dv; where a keyed row's source has the key, dv.
  Pixels operator()(Pixels sv, Pixels dv) const {
    return kKeyed ? Select(Drawing(sv), Drawn(sv, dv), dv) : Drawn(sv, dv);
  }

  // The pixels that a keyed row draws: those whose source has not the key.
  PixelMask Drawing(Pixels sv) const { return UnequalPixels(sv & tested_, key_); }

  // The new destination pixels, key or not.
  Pixels Drawn(Pixels sv, Pixels dv) const {
    if constexpr (kByte3 == Byte3::Wrapped) {
      // Every byte saturated, then byte 3 takes the plain sum or difference.
      return Wrap<K>(dv, sv, Saturate<K>(dv, sv), 0x8888888888888888u);
    } else {
      const Pixels v = Saturate<K>(dv, Colour(sv));
      return kByte3 == Byte3::Masked ? Logic<kAAndBOrC>(v, keep_, set_) : v;
    }
  }

 private:
  // The source colour in the destination's order, byte 3 cleared, scaled.
  Pixels Colour(Pixels sv) const {
    if constexpr (kScale == SourceScale::None) {
      return kCrossed ? Shuffle(sv, PixelPattern(2, 1, 0, -1)) : sv & 0x00FFFFFF;
    } else {
      // Bytes 0 and 2 in the low halves of the pixel's 16-bit lanes, byte 1
      // in the high half of the low lane, each scaled by its lane's multiplier.
      const Pixels even = kCrossed ? Shuffle(sv, PixelPattern(2, -1, 0, -1)) : sv & 0x00FF00FF;
      const Pixels odd = sv & 0x0000FF00;
      Pixels scaledEven;
      Pixels scaledOdd;
      if constexpr (kScale == SourceScale::Alpha) {
        // 257 A; lanes with A = 255 keep their colour whole.
        const Pixels alpha = Shuffle(sv, PixelPattern(3, 3, 3, 3));
        const LaneMask scaled = LanesBelowAllOnes(alpha);
        const Pixels m = PlusOneEachLane(alpha);
        scaledEven = MulHigh(even, m, even, scaled);
        scaledOdd = MulHigh(odd, m, odd, scaled);
      } else {
        Pixels m = levelMultiplier_;
        if constexpr (kScale == SourceScale::LevelAlpha) {
          // f = floor(L x A / 255), at most 254 as L is below 255, copied
          // into both bytes of the lanes for its multiplier.
          const Pixels factor = MulHigh(Shuffle(sv, PixelPattern(3, -1, 3, -1)), levelMultiplier_);
          m = PlusOneEachLane(Shuffle(factor, PixelPattern(0, 0, 2, 2)));
        }
        scaledEven = MulHigh(even, m);
        scaledOdd = MulHigh(odd, m);
      }
      return Logic<kAOrBAndC>(scaledEven, scaledOdd, Words(0x0000FF00u));
    }
  }

  Pixels levelMultiplier_;
  Pixels keep_;
  Pixels set_;
  Pixels tested_;
  Pixels key_;
};

// The first n of sixteen pixels.
PixelMask FirstLanes(int n) { return static_cast<PixelMask>((1u << n) - 1); }

// Where a row of at least sixteen pixels has its whole groups: pixels
// [head, end). The `head` pixels before them are worked as the row's first
// sixteen, those from `end` on as its last sixteen, each stored under its
// lane mask.
struct RowSpan {
  RowSpan(int n, int head)
      : head(head),
        end(head + ((n - head) & ~15)),
        headDraw(FirstLanes(head)),
        tailDraw(static_cast<PixelMask>(~FirstLanes(16 - (n - end)))) {}
  int head;
  int end;
  PixelMask headDraw;
  PixelMask tailDraw;
};

// The shortest row whose whole groups are stored on whole cache lines.
// Aligning can cost one group more per row: an unscaled group is cheap
// enough for any row to win it back, a scaled one (its multiplies) only a
// row of sixteen groups or more (64- and 128-pixel rows ran faster
// unaligned, 256-pixel rows alike, screen-wide rows faster aligned), and a
// keyed one, which keeps its key pixels by a blend instead of a masked
// store when aligned, a row of 32 groups or more.
template <SourceScale kScale, bool kKeyed>
constexpr int kAlignedFrom = kKeyed ? 512 : kScale == SourceScale::None ? 16 : 256;

// The rows with the scaling and byte 3 fixed; for SourceScale::Level and
// LevelAlpha the level is below 255 (at 255 they are None and Alpha).
//
// A whole group stored across two cache lines costs about two stores, so a
// row of kAlignedFrom pixels or more stores its whole groups on whole lines
// of the destination (where its pixels lie on 4-byte boundaries); a keyed
// one stores them whole, its key pixels blended back to what they were. A
// shorter keyed row stores every group under a lane mask, which showed no
// such cost while it stays in the first-level cache. The pixels before the
// first whole group and after the last are worked as the row's first and
// last sixteen pixels, read whole before anything of the row is written and
// stored last under a lane mask: the processor cannot hand a masked load
// what an earlier store wrote, and waits for the store instead, so masked
// loads serve only rows of fewer than sixteen pixels. Where the
// destination's pitch is a multiple of a cache line, every row has the first
// row's span.
template <Saturation K, bool kCrossed, SourceScale kScale, bool kKeyed, Byte3 kByte3>
void Rows(std::uint8_t* d, std::ptrdiff_t dPitch, const std::uint8_t* s, std::ptrdiff_t sPitch,
          int n, int rows, const SaturatingRowMasks& masks) {
  const Group<K, kCrossed, kScale, kKeyed, kByte3> group(masks);
  if (n < 16) {
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
      const PixelMask live = FirstLanes(n);
      StoreLanes(d, live, group(LoadLanes(s, live), LoadLanes(d, live)));
    }
    return;
  }
  const bool aligned =
      n >= kAlignedFrom<kScale, kKeyed> && (reinterpret_cast<std::uintptr_t>(d) & 3) == 0;
  const auto spanOf = [&](const std::uint8_t* row) {
    const auto address = reinterpret_cast<std::uintptr_t>(row);
    return RowSpan(n, aligned ? static_cast<int>((0 - address) & 63) / 4 : 0);
  };
  const bool sameSpans = !aligned || dPitch % 64 == 0;
  RowSpan span = spanOf(d);
  const int last = n - 16;
  // kMasked: every group under the mask of the pixels it draws.
  const auto allRows = [&]<bool kMasked>() {
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
      if (!sameSpans) {
        span = spanOf(d);
      }
      Pixels headPixels{};
      Pixels tailPixels{};
      if (span.head != 0) {
        headPixels = group(LoadOnce(s), LoadOnce(d));
      }
      if (span.end != n) {
        tailPixels = group(LoadOnce(s + 4 * last), LoadOnce(d + 4 * last));
      }
      for (int i = span.head; i < span.end; i += 16) {
        const Pixels sv = LoadOnce(s + 4 * i);
        const Pixels dv = LoadOnce(d + 4 * i);
        if constexpr (kMasked) {
          StoreLanes(d + 4 * i, group.Drawing(sv), group.Drawn(sv, dv));
        } else {
          Store(d + 4 * i, group(sv, dv));
        }
      }
      if (span.head != 0) {
        StoreLanes(d, span.headDraw, headPixels);
      }
      if (span.end != n) {
        StoreLanes(d + 4 * last, span.tailDraw, tailPixels);
      }
    }
  };
  if constexpr (kKeyed) {
    if (!aligned) {
      allRows.template operator()<true>();
      return;
    }
  }
  allRows.template operator()<false>();
}

}  // namespace

template <Saturation K, bool kCrossed, SourceScale kScale, bool kKeyed>
void SaturatingRowsAvx512(std::uint8_t* d, std::ptrdiff_t dPitch, const std::uint8_t* s,
                          std::ptrdiff_t sPitch, int n, int rows, const SaturatingRowMasks& masks) {
  WithRowForm<kScale, kCrossed>(masks, [&]<SourceScale kForm, Byte3 kByte3>() {
    Rows<K, kCrossed, kForm, kKeyed, kByte3>(d, dPitch, s, sPitch, n, rows, masks);
  });
}

#define KV_SATURATING_ROWS(K, crossed, scale, keyed)                                        \
  template void SaturatingRowsAvx512<K, crossed, scale, keyed>(                            \
      std::uint8_t*, std::ptrdiff_t, const std::uint8_t*, std::ptrdiff_t, int, int,        \
      const SaturatingRowMasks&);
KV_SATURATING_INSTANCES(KV_SATURATING_ROWS)
#undef KV_SATURATING_ROWS

}  // namespace tamskGameSDK3rd::Draw

#pragma GCC pop_options

// The colour-keyed form of a pixel operation: a source pixel equal to the
// colour key leaves its destination pixel as it was, before the operation's
// own tests; every other pixel takes the operation. The key is compared as
// the colour-key copy compares it (kKeyBytes): the 16-bit colour word, three
// bytes, or the whole four bytes of an X format. Where the operation has a
// vector form, so has its keyed form, and an AVX2 form where the operation's
// AVX2 row takes a key.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/effects/blend_quads.h"
#include "sdk/draw/effects/blt_color_key.h"
#include "sdk/draw/effects/pixel_convert.h"

namespace tamskGameSDK3rd::Draw {

// The part of a keyed kind's value that its operation takes.
inline BltNoValue UnkeyedValue(const BltKey&) { return {}; }
inline std::uint8_t UnkeyedValue(const BltLevelKey& value) { return value.level; }
inline std::uint8_t UnkeyedValue(const BltBlendKey& value) { return value.alpha; }
inline BltBlend2Factors UnkeyedValue(const BltBlend2Key& value) {
  return {value.srcFactor, value.dstFactor};
}

// The key a keyed kind's value holds (the value itself for the kinds with
// nothing else).
inline const BltKey& KeyOf(const BltKey& key) { return key; }
template <class KeyedValue>
const BltKey& KeyOf(const KeyedValue& value) {
  return value.key;
}

// An operation whose AVX2 row leaves out the source pixels p with
// (p & tested) == key and answers how many pixels it did.
template <class Op>
concept KeyedAvx2RowOp = requires(const Op& op, std::uint8_t* d, const std::uint8_t* s, int n,
                                  std::uint32_t bits) {
  { op.KeyedRowAvx2(d, s, n, bits, bits) } -> std::same_as<int>;
};

// Op is the operation for (destination, S); KeyedValue the kind's value,
// which holds the key and what UnkeyedValue passes on to Op.
template <SurfaceType S, class Op, class KeyedValue>
class ColorKeyed {
 public:
  using Value = KeyedValue;
  static constexpr int kTested = kKeyBytes<S>;
  static constexpr std::uint32_t kTestedMask = kTested == 4 ? 0xFFFFFFFFu : (1u << 8 * kTested) - 1;
  static constexpr bool kQuads = QuadOp<Op> && kIsByteQuad<S>;

  explicit ColorKeyed(const Value& value) : op_(UnkeyedValue(value)) {
    std::memcpy(&key_, KeyOf(value).bytes.data(), kTested);
  }

  void operator()(std::uint8_t* d, const std::uint8_t* s) const {
    std::uint32_t tested = 0;
    std::memcpy(&tested, s, kTested);  // never past the pixel
    if (tested != key_) {
      op_(d, s);
    }
  }

  U32x4 Quad(U32x4 sv, U32x4 dv) const
    requires kQuads
  {
    return Select(EqualLanes(sv & kTestedMask, U32x4{} + key_), dv, op_.Quad(sv, dv));
  }

  void Row(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires kQuads
  {
    QuadOpRow(*this, d, s, n);
  }

  // Where the operation's AVX2 row takes the key, the rest of the row as
  // Row does it.
  void RowAvx2(std::uint8_t* d, const std::uint8_t* s, int n) const
    requires kQuads && KeyedAvx2RowOp<Op>
  {
    const int done = op_.KeyedRowAvx2(d, s, n, kTestedMask, key_);
    Row(d + 4 * done, s + 4 * done, n - done);
  }

 private:
  Op op_;
  std::uint32_t key_ = 0;
};

}  // namespace tamskGameSDK3rd::Draw

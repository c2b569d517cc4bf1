// The values the dispatchers hand to the blit workers: the source's colour
// key in the source pixel layout, alone or with a level, an alpha or two
// factors. Each kind has one value type (BltValue<kind>), so a worker's
// signature says what it reads.
#pragma once

#include <array>
#include <cstdint>

#include "sdk/draw/blt_command.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

// The value of the kinds that need none.
struct BltNoValue {
  friend bool operator==(BltNoValue, BltNoValue) = default;
};

// The colour key as a pixel of the source format, in memory order: a 16-bit
// colour word in bytes 0-1 (with the alpha level in byte 2 for the 16-bit
// alpha formats), three bytes for the 24-bit formats, four for the 32-bit
// ones. Bytes the format does not use are 0.
struct BltKey {
  std::array<std::uint8_t, 4> bytes{};
  friend bool operator==(const BltKey&, const BltKey&) = default;
};

struct BltLevelKey {
  std::uint8_t level;
  BltKey key;
  friend bool operator==(const BltLevelKey&, const BltLevelKey&) = default;
};

struct BltBlendKey {
  BltKey key;
  std::uint8_t alpha;
  friend bool operator==(const BltBlendKey&, const BltBlendKey&) = default;
};

struct BltBlend2Factors {
  std::uint8_t srcFactor;
  std::uint8_t dstFactor;
  friend bool operator==(const BltBlend2Factors&, const BltBlend2Factors&) = default;
};

struct BltBlend2Key {
  BltKey key;
  std::uint8_t srcFactor;
  std::uint8_t dstFactor;
  friend bool operator==(const BltBlend2Key&, const BltBlend2Key&) = default;
};

// Kinds 0 to 17; 11 to 13 name no operation.
inline constexpr int kBltKindCount = 18;

template <BltKind K>
struct BltValueOf {
  using type = BltNoValue;  // BLT_COPY, BLT_ADD, BLT_SUB, BLT_ALPHA
};
template <> struct BltValueOf<BLT_COLORKEY> { using type = BltKey; };
template <> struct BltValueOf<BLT_ADD_COLORKEY> { using type = BltKey; };
template <> struct BltValueOf<BLT_SUB_COLORKEY> { using type = BltKey; };
template <> struct BltValueOf<BLT_ADD_LEVEL> { using type = std::uint8_t; };
template <> struct BltValueOf<BLT_SUB_LEVEL> { using type = std::uint8_t; };
template <> struct BltValueOf<BLT_ADD_LEVEL_COLORKEY> { using type = BltLevelKey; };
template <> struct BltValueOf<BLT_SUB_LEVEL_COLORKEY> { using type = BltLevelKey; };
template <> struct BltValueOf<BLT_BLEND> { using type = std::uint8_t; };
template <> struct BltValueOf<BLT_BLEND_COLORKEY> { using type = BltBlendKey; };
template <> struct BltValueOf<BLT_BLEND2> { using type = BltBlend2Factors; };
template <> struct BltValueOf<BLT_BLEND2_COLORKEY> { using type = BltBlend2Key; };

template <BltKind K>
using BltValue = typename BltValueOf<K>::type;

// The surface's colour key (0xAARRGGBB) in the layout of `sourceType`. An
// ARGB8888 or ABGR8888 key carries the key's own alpha onto another format
// and 255 onto its own; the workers of those sources compare the colour
// bytes only.
BltKey MakeBltKey(std::uint32_t colorKey, std::int32_t sourceType, std::int32_t destinationType);

}  // namespace tamskGameSDK3rd::Draw

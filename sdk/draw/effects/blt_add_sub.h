// The add and subtract kinds, plain and level-scaled, with and without the
// colour key: each routed pair runs the saturating step of
// pixel_saturating.h, and each instance with an X destination states what
// it leaves in byte 3.
#pragma once

#include <span>

#include "sdk/draw/blt_command.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/pixel_saturating.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

// Byte 3 of an X destination, instance by instance, as the designs give it;
// the colour-keyed kinds follow their unkeyed kind. Same-format X pairs of
// the plain kinds carry the sum or difference of both bytes 3, the level
// kinds keep the destination's, and so do the pairs from an alpha source,
// but for the subtracts from ABGR8888, which write 0 where their ARGB8888
// twins keep the byte.
struct XByteRule {
  BltKind kind;
  SurfaceType destination;
  SurfaceType source;
  XByte byte3;
};

inline constexpr XByteRule kXByteRules[] = {
    {BLT_ADD, ST_XRGB8888, ST_XRGB8888, XByte::Wrapped},
    {BLT_ADD, ST_XBGR8888, ST_XBGR8888, XByte::Wrapped},
    {BLT_ADD, ST_XRGB8888, ST_ARGB8888, XByte::Kept},
    {BLT_ADD, ST_XBGR8888, ST_ABGR8888, XByte::Kept},
    {BLT_SUB, ST_XRGB8888, ST_XRGB8888, XByte::Wrapped},
    {BLT_SUB, ST_XBGR8888, ST_XBGR8888, XByte::Wrapped},
    {BLT_SUB, ST_XRGB8888, ST_ARGB8888, XByte::Kept},
    {BLT_SUB, ST_XBGR8888, ST_ABGR8888, XByte::Zeroed},
    {BLT_ADD_LEVEL, ST_XRGB8888, ST_XRGB8888, XByte::Kept},
    {BLT_ADD_LEVEL, ST_XBGR8888, ST_XBGR8888, XByte::Kept},
    {BLT_ADD_LEVEL, ST_XRGB8888, ST_ARGB8888, XByte::Kept},
    {BLT_ADD_LEVEL, ST_XBGR8888, ST_ABGR8888, XByte::Kept},
    {BLT_SUB_LEVEL, ST_XRGB8888, ST_XRGB8888, XByte::Kept},
    {BLT_SUB_LEVEL, ST_XBGR8888, ST_XBGR8888, XByte::Kept},
    {BLT_SUB_LEVEL, ST_XRGB8888, ST_ARGB8888, XByte::Kept},
    {BLT_SUB_LEVEL, ST_XBGR8888, ST_ABGR8888, XByte::Zeroed},
};

// An X destination without a rule does not compile.
consteval XByte XByteOf(BltKind kind, SurfaceType destination, SurfaceType source) {
  if (kPixelFormats[destination].alpha != AlphaLayout::Unused) {
    return XByte::Kept;  // no X byte
  }
  for (const XByteRule& rule : kXByteRules) {
    if (rule.kind == kind && rule.destination == destination && rule.source == source) {
      return rule.byte3;
    }
  }
  throw "an X destination of the add and subtract kinds needs its rule in kXByteRules";
}

// The step of an unkeyed kind K for the pair.
template <BltKind K, SurfaceType D, SurfaceType S>
using SaturatingPixel =
    SaturatingStep<K == BLT_ADD || K == BLT_ADD_LEVEL ? Saturation::Add : Saturation::Sub,
                   K == BLT_ADD_LEVEL || K == BLT_SUB_LEVEL, XByteOf(K, D, S), D, S>;

template <SurfaceType D, SurfaceType S>
using AddPixel = SaturatingPixel<BLT_ADD, D, S>;
template <SurfaceType D, SurfaceType S>
using SubPixel = SaturatingPixel<BLT_SUB, D, S>;
// The level kinds, which their colour-keyed kinds wrap. Between two planes
// of one alpha format (ARGB8888, ABGR8888 and the 16-bit alpha formats) the
// level alone scales the source colour, MulTable[L][c] (or the level-table
// row of L), and the source's alpha is never read; onto a destination without
// alpha the same kinds scale an alpha source by MulTable[L][A] as well. This
// is a decision, kept on purpose: between alpha planes a level scales the
// colour only.
template <SurfaceType D, SurfaceType S>
using AddLevelPixel = SaturatingPixel<BLT_ADD_LEVEL, D, S>;
template <SurfaceType D, SurfaceType S>
using SubLevelPixel = SaturatingPixel<BLT_SUB_LEVEL, D, S>;

// The routes of BLT_ADD and BLT_SUB with their workers.
std::span<const BltRoute> BltAddSubRoutes();

// The routes of BLT_ADD_LEVEL and BLT_SUB_LEVEL with their workers.
std::span<const BltRoute> BltLevelRoutes();

// The routes of BLT_ADD_COLORKEY and BLT_SUB_COLORKEY with their workers.
std::span<const BltRoute> BltAddSubColorKeyRoutes();

// The routes of BLT_ADD_LEVEL_COLORKEY and BLT_SUB_LEVEL_COLORKEY with their workers.
std::span<const BltRoute> BltLevelColorKeyRoutes();

}  // namespace tamskGameSDK3rd::Draw

// The single-plane effects: the table of their pixel workers, which the
// pixel-worker library installs (InstallEffectWorkers, sdk/draw/effects),
// and the dispatchers that lock a surface, pick the worker of its format and
// run it. CSurfaceInfo::Effect is defined here too.
#pragma once

#include <array>
#include <cstdint>

#include "platform/windef.h"
#include "sdk/draw/effect_kind.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceInfo;

// Changes the pixels of `rect` (null: the whole surface), clipped to the
// surface; the surface is locked and of the worker's format. The operand:
// for fill, add and subtract the colour laid out as one pixel of the
// format, in memory order from the low byte (a 16-bit alpha format holds its
// level in byte 2); for fade the level in the low byte; for mosaic the block
// size, 1 or more; nothing for negate.
using EffectWorker = void (*)(CSurfaceInfo& surface, const RECT* rect, std::uint32_t operand);

// [kind][surface type]; null where a format has no worker.
using EffectWorkerTable =
    std::array<std::array<EffectWorker, kSurfaceTypeCount>, kEffectKindCount>;

// Set once at start-up by the pixel-worker library; null until then, and
// every effect then draws nothing and answers 1.
void SetEffectWorkers(const EffectWorkerTable* workers);
const EffectWorkerTable* GetEffectWorkers();

// `colour` (0xAARRGGBB) as one pixel of `type`: 16-bit colours packed
// (PackRGB565/555), the level A >> 4 in byte 2 of a 16-bit alpha format,
// byte 3 = A in ARGB8888 and ABGR8888 and 0 in the X formats. 0 for a type
// without colour.
std::uint32_t MakeEffectOperand(std::uint32_t colour, std::int32_t type);

// Each locks the surface, runs the worker of its format and unlocks. 0 once
// locked (also when the format has no worker), 1 when the surface is null,
// no workers are installed or the lock fails. The mosaic also answers 1,
// with nothing locked, for a block size below 1.
int EffectFadeDispatch(CSurfaceInfo* surface, const RECT* rect, std::uint8_t level);
int EffectNegateDispatch(CSurfaceInfo* surface, const RECT* rect);
int EffectMosaicDispatch(CSurfaceInfo* surface, const RECT* rect, std::int32_t blockSize);

}  // namespace tamskGameSDK3rd::Draw

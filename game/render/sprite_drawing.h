// The renderer's drawing of sprites onto 32-bit planes: bilinear rotated
// images, planes turned by quarter turns, soft shadows stamped into the
// shadow mask and blended rectangle fills. Every write stays inside the
// destination and inside the clip rectangle (null: no clip); a plane
// without 32-bit pixels, or whose lock is refused, draws nothing.
#pragma once

#include <cstdint>

#include "game/render/pixel_mask.h"
#include "game/render/turned_image.h"
#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {
class CPlaneBase;
}

namespace table {

using tamskGameSDK3rd::Draw::CPlaneBase;

// `src` centred on (x, y), turned counter-clockwise on screen by
// angle / 1024 of a turn, sampled bilinearly from (subX, subY) / 65536 of a
// pixel further into the source, alpha-over onto `dst`.
void DrawRotatedImage(CPlaneBase* dst, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                      const RECT* clip);

// A turned picture centred on (x, y), alpha-over onto `dst`, and the
// shadow (near or far) that it casts, raised into `mask`. The sprite
// renderer keeps its turned pictures; DrawRotatedImage and the two shadow
// stamps turn the picture for each call.
void DrawTurnedImage(CPlaneBase* dst, const TurnedImage& image, int x, int y, const RECT* clip);
void StampTurnedShadow(CPixelMask& mask, const TurnedImage& image, int shadowMode, int x, int y,
                       const RECT* clip);

// `src` with its top-left corner at (x, y), turned clockwise by
// angle / 256 quarter turns (rounded down), alpha-over onto `dst`.
void DrawQuarterTurn(CPlaneBase* dst, CPlaneBase* src, int angle, int x, int y, const RECT* clip);

// The shadow that the image sprite (src, angle, x, y, subX, subY) casts,
// raised into `mask`: close under it (near) or softer and further away (far).
void StampNearShadow(CPixelMask& mask, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                     const RECT* clip);
void StampFarShadow(CPixelMask& mask, CPlaneBase* src, int angle, int x, int y, int subX, int subY,
                    const RECT* clip);

// PixelOver of `colour` (0xAARRGGBB) on every pixel of `rect`.
void BlendFillRect(CPlaneBase* dst, const RECT& rect, std::uint32_t colour);

}  // namespace table

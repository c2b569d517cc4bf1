// The constant-alpha blend of two ST_XRGB8888 surfaces that processors with
// MMX run. Its arithmetic (two truncating products summed, so white over
// white at alpha 128 gives 253) and its lagging stretch are what the game
// shows on such processors, every x86-64 one among them.
#pragma once

#include <cstdint>

#include "sdk/draw/blt_command.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceInfo;

// Per channel: floor(s x alpha / 256) + floor(d x (255 - alpha) / 256); the
// fourth destination byte becomes 0, and no pixel is skipped. A stretched
// drawing takes the current source pixel first and steps afterwards.
// Answers 0 after drawing, 1 when nothing is visible. Both surfaces are
// locked ST_XRGB8888 surfaces.
int BltBlendXRGB8888MMX(const CSurfaceInfo& source, CSurfaceInfo& destination,
                        const std::uint8_t& alpha, const BltInfo& info);

}  // namespace tamskGameSDK3rd::Draw

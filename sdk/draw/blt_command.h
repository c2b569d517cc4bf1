// The two-plane drawing command: what to do, from which surface, where and
// how large, and the values the kind needs.
#pragma once

#include <cstdint>

#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {

class CSurfaceInfo;

enum BltKind : std::int32_t {
  BLT_COPY = 0,                 // copy, converted to the destination format
  BLT_COLORKEY = 1,             // copy, skipping source pixels equal to the key
  BLT_ADD = 2,                  // destination + source, saturating per channel
  BLT_SUB = 3,                  // destination - source, saturating at 0
  BLT_ADD_COLORKEY = 4,
  BLT_SUB_COLORKEY = 5,
  BLT_ADD_LEVEL = 6,            // BLT_ADD with the source scaled by the level
  BLT_SUB_LEVEL = 7,
  BLT_ADD_LEVEL_COLORKEY = 8,
  BLT_SUB_LEVEL_COLORKEY = 9,
  BLT_ALPHA = 10,               // blend by the source's per-pixel alpha
  // 11 to 13 name no operation and are refused.
  BLT_BLEND = 14,               // source x alpha + destination x (255 - alpha)
  BLT_BLEND_COLORKEY = 15,
  BLT_BLEND2 = 16,              // source x factor + destination x factor
  BLT_BLEND2_COLORKEY = 17,
};

// Which point of the drawn rectangle the destination point names. Any
// other value means BP_LEFT_TOP.
enum BasePoint : std::int32_t {
  BP_LEFT_TOP = 0,
  BP_CENTER_TOP = 1,
  BP_RIGHT_TOP = 2,
  BP_LEFT_CENTER = 3,
  BP_CENTER = 4,
  BP_RIGHT_CENTER = 5,
  BP_LEFT_BOTTOM = 6,
  BP_CENTER_BOTTOM = 7,
  BP_RIGHT_BOTTOM = 8,
};

// The placement of a command. Every pointer may be null and then takes the
// default named beside it.
struct BltInfo {
  const POINT* dstPoint;  // null: 0, 0
  const SIZE* dstSize;    // drawn size, stretching when it differs; null: the source rectangle's
  const RECT* srcRect;    // part of the source; null: the whole source
  const RECT* clipRect;   // in destination coordinates; null: the whole destination
  BasePoint basePoint;
};

// `param` points at one int (the level or alpha of the level and blend
// kinds) or two ints (source and destination factor of the two-factor
// kinds); only their low bytes are read. The other kinds ignore it.
struct BltCommand {
  BltKind kind;
  CSurfaceInfo* source;
  const BltInfo* info;
  const void* param;
};

// The answer of the dispatchers and workers.
enum BltResult : std::int32_t {
  BLT_RESULT_DONE = 0,
  BLT_RESULT_FAILED = 1,       // a lock failed, the kind is refused, or nothing is visible
  BLT_RESULT_UNSUPPORTED = 2,  // the pair of surface types has no worker
};

}  // namespace tamskGameSDK3rd::Draw

/*
 * Computes one pixel of an add or subtract blit channel by channel: Saturate takes the 16-bit path
 * when the destination is one of the four word formats and the byte path otherwise. Both paths
 * first choose a scale. It comes from the source's own alpha when only the source carries one,
 * multiplied by the command's level for level kinds, or from the level alone. Each source channel
 * is then scaled, clamped into the channel's range after the add or subtract, and written back.
 */
#include "tests/sdk/draw/effects/saturating_reference.h"

#include <algorithm>

#include "sdk/draw/blt_command.h"
#include "sdk/draw/surface_type.h"

namespace saturating_reference {
namespace {

using namespace tamskGameSDK3rd::Draw;

// Only these four kinds add; Combine treats every other kind passed in as a subtract.
bool IsAdd(int kind) {
  return kind == BLT_ADD || kind == BLT_ADD_COLORKEY || kind == BLT_ADD_LEVEL ||
         kind == BLT_ADD_LEVEL_COLORKEY;
}
bool HasLevel(int kind) {
  return kind == BLT_ADD_LEVEL || kind == BLT_SUB_LEVEL || kind == BLT_ADD_LEVEL_COLORKEY ||
         kind == BLT_SUB_LEVEL_COLORKEY;
}
bool IsWordFormat(int t) {
  return t == ST_RGB565 || t == ST_RGB555 || t == ST_RGB565_ALPHA || t == ST_RGB555_ALPHA;
}
bool HasLevelAlpha(int t) { return t == ST_RGB565_ALPHA || t == ST_RGB555_ALPHA; }
bool HasAlphaByte(int t) { return t == ST_ARGB8888 || t == ST_ABGR8888; }
bool HasXByte(int t) { return t == ST_XRGB8888 || t == ST_XBGR8888; }
bool Is565(int t) { return t == ST_RGB565 || t == ST_RGB565_ALPHA; }
int RedByte(int t) { return t == ST_BGR888 || t == ST_XBGR8888 || t == ST_ABGR8888 ? 0 : 2; }

int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }

// Clamps at max when adding and at 0 when subtracting, e.g. 25 + 12 with max 31 gives 31 and 5 -
// 12 gives 0.
int Combine(bool add, int d, int s, int max) {
  return add ? std::min(d + s, max) : std::max(d - s, 0);
}

// Byte 3 of an X destination: the plain kinds between two planes of one X
// format carry both bytes 3 modulo 256; the subtracts from ABGR8888 onto
// XBGR8888 write 0; every other instance keeps the byte.
void WriteXByte(int kind, int dt, std::uint8_t* d, int st, const std::uint8_t* s) {
  if (!HasLevel(kind) && dt == st) {
    d[3] = static_cast<std::uint8_t>(IsAdd(kind) ? d[3] + s[3] : d[3] - s[3]);
  } else if (!IsAdd(kind) && dt == ST_XBGR8888 && st == ST_ABGR8888) {
    d[3] = 0;
  }
}

void SaturateWord(int kind, int dt, std::uint8_t* d, int st, const std::uint8_t* s, int level) {
  const int greenMax = Is565(dt) ? 63 : 31;
  const int greenShift = 5;
  const int redShift = Is565(dt) ? 11 : 10;
  const int sw = Word(s);
  const int dw = Word(d);
  // Rows of sixteenths: the source's own level scales it onto a plain
  // destination, the command's level onto any.
  int row = 15;
  bool scaled = false;
  if (HasLevelAlpha(st) && !HasLevelAlpha(dt)) {
    const int n = s[2] & 15;
    // Level kinds scale the nibble by the level in sixteenths: level 128 with n 15 gives 128 x 240
    // / 255 = 120, then 120 / 16 = row 7.
    row = HasLevel(kind) ? level * (16 * n) / 255 / 16 : n;
    scaled = true;
  } else if (HasLevel(kind)) {
    // The level's top four bits become the row: 200 >> 4 = 12.
    row = level >> 4;
    scaled = true;
  }
  const auto field = [](int w, int shift, int max) { return w >> shift & max; };
  // With row 12 a full 5-bit field of 31 becomes 31 x 12 / 15 = 24; an unscaled source passes
  // whole.
  const auto scale = [&](int c) { return scaled ? c * row / 15 : c; };
  const bool add = IsAdd(kind);
  const int r = Combine(add, field(dw, redShift, 31), scale(field(sw, redShift, 31)), 31);
  const int g = Combine(add, field(dw, greenShift, greenMax),
                        scale(field(sw, greenShift, greenMax)), greenMax);
  const int b = Combine(add, field(dw, 0, 31), scale(field(sw, 0, 31)), 31);
  int word = r << redShift | g << greenShift | b;
  if (dt == ST_RGB555) {
    // Bit 15: the exclusive-or of both, a table-scaled source counting as 0.
    word |= (dw ^ (scaled ? 0 : sw)) & 0x8000;
  }
  d[0] = static_cast<std::uint8_t>(word);
  d[1] = static_cast<std::uint8_t>(word >> 8);
}

void SaturateBytes(int kind, int dt, std::uint8_t* d, int st, const std::uint8_t* s, int level) {
  int factor = 255;
  bool scaled = false;
  if (HasAlphaByte(st) && !HasAlphaByte(dt)) {
    // For level kinds both factors multiply: level 128 with source alpha 255 gives 128, so a
    // source channel of 200 contributes 200 x 128 / 255 = 100.
    factor = HasLevel(kind) ? level * s[3] / 255 : s[3];
    scaled = true;
  } else if (HasLevel(kind)) {
    factor = level;
    scaled = true;
  }
  // Red, green and blue by their positions in each format.
  const int dPos[3] = {RedByte(dt), 1, 2 - RedByte(dt)};
  const int sPos[3] = {RedByte(st), 1, 2 - RedByte(st)};
  for (int c = 0; c < 3; ++c) {
    const int v = scaled ? s[sPos[c]] * factor / 255 : s[sPos[c]];
    d[dPos[c]] = static_cast<std::uint8_t>(Combine(IsAdd(kind), d[dPos[c]], v, 255));
  }
  if (HasAlphaByte(dt)) {
    // A destination with an alpha byte comes out fully opaque whatever the kind.
    d[3] = 255;
  } else if (HasXByte(dt)) {
    WriteXByte(kind, dt, d, st, s);
  }
}

}  // namespace

void Saturate(int kind, int dt, std::uint8_t* d, int st, const std::uint8_t* s, int level) {
  if (IsWordFormat(dt)) {
    SaturateWord(kind, dt, d, st, s, level);
  } else {
    SaturateBytes(kind, dt, d, st, s, level);
  }
}

}  // namespace saturating_reference

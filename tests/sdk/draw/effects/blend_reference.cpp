/*
 * Computes one destination pixel in place from one source pixel for three mixes (constant factor,
 * two factors, and per-pixel alpha), branching first on the destination surface type. 16-bit words
 * are read little-endian, split into fields, mixed and joined again. Byte formats are mixed
 * channel by channel, with source channels swapped when the two types order red differently. The
 * 16-bit alpha formats keep a level in the low nibble of byte 2, which LevelWeight turns into an
 * 8-bit weight before it enters a floor-by-255 product.
 */
#include "tests/sdk/draw/effects/blend_reference.h"

#include "sdk/draw/surface_type.h"

namespace blend_reference {
namespace {

using namespace tamskGameSDK3rd::Draw;

// Truncating product scaled by 255: Floor255(255, 128) = 128, and Floor255(128, 128) = 64, since
// 16384 / 255 = 64.25.
int Floor255(int x, int y) { return x * y / 255; }

bool IsPlainWord(int t) { return t == ST_RGB565 || t == ST_RGB555; }
bool HasLevel(int t) { return t == ST_RGB565_ALPHA || t == ST_RGB555_ALPHA; }
bool HasAlphaByte(int t) { return t == ST_ARGB8888 || t == ST_ABGR8888; }
bool Is565(int t) { return t == ST_RGB565 || t == ST_RGB565_ALPHA; }
bool RedFirst(int t) { return t == ST_BGR888 || t == ST_XBGR8888 || t == ST_ABGR8888; }

// Reads the low byte first. PutWord writes in the same order and drops any bits above 15.
int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }
void PutWord(std::uint8_t* p, int w) {
  p[0] = static_cast<std::uint8_t>(w);
  p[1] = static_cast<std::uint8_t>(w >> 8);
}

// The channel fields of a 16-bit colour word (bit 15 of RGB555 dropped).
struct Fields {
  int r, g, b;
};
// The RGB555 branch masks every field to 5 bits, so bit 15 never reaches a channel, and Join
// rebuilds the word with that bit 0.
Fields Split(int t, int w) {
  return Is565(t) ? Fields{w >> 11 & 31, w >> 5 & 63, w & 31}
                  : Fields{w >> 10 & 31, w >> 5 & 31, w & 31};
}
int Join(int t, Fields f) {
  return Is565(t) ? f.r << 11 | f.g << 5 | f.b : f.r << 10 | f.g << 5 | f.b;
}
// This shift lifts green to the top of a byte: 2 for the 6-bit green of 565, and 3 for a 5-bit
// green, the same as red and blue.
int GreenShift(int t) { return Is565(t) ? 2 : 3; }

// Channels scaled by 8-bit arithmetic: widened (field at the top of the
// byte), mixed, narrowed by truncation into the colour word.
template <class Mix>
void MixWidened(int dt, std::uint8_t* d, const std::uint8_t* s, Mix mix) {
  const Fields from = Split(dt, Word(s));
  const Fields onto = Split(dt, Word(d));
  const int gs = GreenShift(dt);
  // A 565 red field of 31 is widened to 248, mixed, then shifted back, so any fraction below one
  // field step is lost.
  const Fields out{mix(from.r << 3, onto.r << 3) >> 3, mix(from.g << gs, onto.g << gs) >> gs,
                   mix(from.b << 3, onto.b << 3) >> 3};
  PutWord(d, Join(dt, out));
}

// The fields scaled by sixteenths: each field x level / 15, rounded down.
void MixLevels(int dt, std::uint8_t* d, int sourceLevel, const std::uint8_t* s,
               int destinationLevel) {
  const Fields from = Split(dt, Word(s));
  const Fields onto = Split(dt, Word(d));
  // Each product is floored on its own, so levels 7 and 8 on a field of 31 give 14 + 16 = 30, not
  // 31.
  const auto mix = [&](int sc, int dc) {
    return sc * sourceLevel / 15 + dc * destinationLevel / 15;
  };
  PutWord(d, Join(dt, {mix(from.r, onto.r), mix(from.g, onto.g), mix(from.b, onto.b)}));
}

// The colour bytes of a byte format, source channels paired by name.
template <class Mix>
void MixBytes(int dt, std::uint8_t* d, int st, const std::uint8_t* s, Mix mix) {
  // When exactly one of the two types stores red first, source byte 2 - k feeds destination byte
  // k, so channels pair by name.
  const bool crossed = RedFirst(dt) != RedFirst(st);
  for (int k = 0; k < 3; ++k) {
    d[k] = static_cast<std::uint8_t>(mix(s[crossed ? 2 - k : k], d[k]));
  }
  // Byte 3 is never mixed. X formats get 0, and the alpha-byte formats get 255, whatever either
  // pixel held.
  if (dt == ST_XRGB8888 || dt == ST_XBGR8888) {
    d[3] = 0;
  } else if (HasAlphaByte(dt)) {
    d[3] = 255;
  }
}

bool SameBytes(const std::uint8_t* d, const std::uint8_t* s) {
  return d[0] == s[0] && d[1] == s[1] && d[2] == s[2];
}

// Only the low nibble counts, and level 15 becomes 240.
int LevelWeight(int level) { return (level & 15) * 16; }

}  // namespace

void Blend(int dt, std::uint8_t* d, int st, const std::uint8_t* s, int f) {
  if (IsPlainWord(dt)) {
    int level;
    // For the same plain type, equal words are left alone. Otherwise the level is the top nibble
    // of f, so f = 200 gives 12.
    if (st == dt) {
      if (Word(s) == Word(d)) {
        return;
      }
      level = f >> 4;
    } else {
      // From another type, byte 2's weight is scaled by f and cut to sixteenths: level 15 with f =
      // 255 gives 240 >> 4 = 15.
      level = Floor255(f, LevelWeight(s[2])) >> 4;
    }
    MixLevels(dt, d, level, s, 15 - level);
  } else if (HasLevel(dt)) {
    // A level source scales f by its weight, so level 8 at f = 255 gives 128. Any other source
    // uses f as it is.
    const int a = HasLevel(st) ? Floor255(LevelWeight(s[2]), f) : f;
    MixWidened(dt, d, s, [a](int sc, int dc) { return Floor255(a, sc) + Floor255(255 - a, dc); });
  } else {
    // Compares the first three bytes by position, even when the two types order their channels
    // differently.
    if (SameBytes(d, s)) {
      return;
    }
    const int a = HasAlphaByte(st) ? Floor255(s[3], f) : f;
    MixBytes(dt, d, st, s, [a](int sc, int dc) { return Floor255(a, sc) + Floor255(255 - a, dc); });
  }
}

void Blend2(int dt, std::uint8_t* d, int st, const std::uint8_t* s, int sf, int df) {
  if (HasLevel(dt)) {
    const int sk = HasLevel(st) ? Floor255(LevelWeight(s[2]), sf) : sf;
    // The destination's own level or alpha weights df. The % 256 wraps any sum above 255 rather
    // than clamping it.
    const int dk = Floor255(LevelWeight(d[2]), df);
    MixWidened(dt, d, s,
               [=](int sc, int dc) { return (Floor255(sk, sc) + Floor255(dk, dc)) % 256; });
  } else {
    const int sk = HasAlphaByte(st) ? Floor255(s[3], sf) : sf;
    const int dk = HasAlphaByte(dt) ? Floor255(d[3], df) : df;
    MixBytes(dt, d, st, s,
             [=](int sc, int dc) { return (Floor255(sk, sc) + Floor255(dk, dc)) % 256; });
  }
}

void Alpha(int dt, std::uint8_t* d, int st, const std::uint8_t* s) {
  if (IsPlainWord(dt)) {
    // Only the low nibble of source byte 2 weights the plain 16-bit mix.
    const int a = s[2] & 15;
    MixLevels(dt, d, a, s, 15 - a);
  } else if (HasLevel(dt)) {
    // The destination weight w is what the source leaves uncovered, and t is their combined
    // coverage. With sw = 240, w = 0 and t = 240, so the stored level is 15 and the mix takes the
    // source alone.
    const int sw = LevelWeight(s[2]);
    const int w = Floor255(LevelWeight(d[2]), 240 - sw);
    const int t = sw + w;
    // The whole byte is replaced, and t stays at or below 240, so its high nibble becomes 0.
    d[2] = static_cast<std::uint8_t>(t >> 4);
    // With both weights zero, the colour word stays untouched and the division by t is avoided.
    if (t != 0) {
      MixLevels(dt, d, 15 * sw / t, s, 15 * w / t);
    }
  } else if (dt == st) {
    const int w = Floor255(d[3], 255 - s[3]);
    const int t = s[3] + w;
    if (t != 0) {
      // With source alpha 128 over destination alpha 255, w = 127 and t = 255, so ws = 128 and wd
      // = 127. Byte 3 is then set by type by MixBytes, not to t.
      const int ws = 255 * s[3] / t;
      const int wd = 255 * w / t;
      MixBytes(dt, d, st, s, [=](int sc, int dc) { return Floor255(ws, sc) + Floor255(wd, dc); });
    }
  } else if (!SameBytes(d, s)) {
    // Across byte types, this is a straight mix by the source's byte 3, skipped when the colour
    // bytes already match by position.
    const int a = s[3];
    MixBytes(dt, d, st, s, [a](int sc, int dc) { return Floor255(a, sc) + Floor255(255 - a, dc); });
  }
}

}  // namespace blend_reference

// The copy and colour-key workers against a plain per-pixel reference, in
// the conformance harness.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "sdk/draw/blend_tables.h"
#include "tests/sdk/draw/effects/blt_conformance.h"

namespace blt_copy_workers_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using namespace blt_conformance;

// ---- The reference: the pixel formats written out plainly. ----

struct Colour {
  int r = 0, g = 0, b = 0;
  // Tells ReferenceCopy how alpha carries into alpha destinations: kLevel for the level byte of
  // the 16-bit alpha formats, kByte for an alpha byte, and kNone counts as opaque.
  enum { kNone, kLevel, kByte } alphaKind = kNone;
  int alpha = 0;  // the level (byte 2, unmasked) or the alpha byte
};

int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }

Colour Decode(int type, const std::uint8_t* p) {
  Colour c;
  switch (type) {
    case ST_RGB565: case ST_RGB565_ALPHA: {
      const int w = Word(p);
      // Fields widen to 8 bits by shifting, with the low bits zero: a 565 red of 31 decodes as
      // 248.
      c = {(w >> 11 & 31) << 3, (w >> 5 & 63) << 2, (w & 31) << 3};
      break;
    }
    case ST_RGB555: case ST_RGB555_ALPHA: {
      const int w = Word(p);
      c = {(w >> 10 & 31) << 3, (w >> 5 & 31) << 3, (w & 31) << 3};
      break;
    }
    case ST_RGB888: case ST_XRGB8888: case ST_ARGB8888:
      c = {p[2], p[1], p[0]};
      break;
    default:  // red first
      c = {p[0], p[1], p[2]};
      break;
  }
  if (type == ST_RGB565_ALPHA || type == ST_RGB555_ALPHA) {
    c.alphaKind = Colour::kLevel;
    // Kept unmasked; ReferenceCopy masks it to four bits where it needs to.
    c.alpha = p[2];
  } else if (type == ST_ARGB8888 || type == ST_ABGR8888) {
    c.alphaKind = Colour::kByte;
    c.alpha = p[3];
  }
  return c;
}

void PutWord(std::uint8_t* p, int w) {
  p[0] = static_cast<std::uint8_t>(w);
  p[1] = static_cast<std::uint8_t>(w >> 8);
}

// Writes the source pixel `s` into `d` as a copy does.
void ReferenceCopy(int dt, std::uint8_t* d, int st, const std::uint8_t* s) {
  if (dt == st) {
    // Same formats copy their bytes as stored. The 16-bit alpha formats copy their three used
    // bytes and leave the destination's spare fourth byte.
    std::memcpy(d, s, (dt == ST_RGB565_ALPHA || dt == ST_RGB555_ALPHA) ? 3 : Bytes(dt));
    return;
  }
  if (dt == ST_8BPP) {
    // Any source maps to an 8-bit index through the low 15 bits of its first two bytes.
    d[0] = PaletteIndexTable[Word(s) & 0x7FFF];
    return;
  }
  const Colour c = Decode(st, s);
  // Between a 16-bit format and its alpha twin the word passes unchanged instead of going through
  // Decode's widening.
  const bool sameWord = (dt == ST_RGB565 && st == ST_RGB565_ALPHA) ||
                        (dt == ST_RGB555 && st == ST_RGB555_ALPHA) ||
                        (dt == ST_RGB565_ALPHA && st == ST_RGB565) ||
                        (dt == ST_RGB555_ALPHA && st == ST_RGB555);
  switch (dt) {
    case ST_RGB565: case ST_RGB565_ALPHA:
      PutWord(d, sameWord ? Word(s) : (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
      break;
    case ST_RGB555: case ST_RGB555_ALPHA: {
      int w = sameWord ? Word(s) : (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3;
      if (dt == ST_RGB555) {
        w &= 0x7FFF;  // bit 15 survives only into the alpha twin
      }
      PutWord(d, w);
      break;
    }
    case ST_RGB888: case ST_XRGB8888: case ST_ARGB8888:
      d[0] = static_cast<std::uint8_t>(c.b);
      d[1] = static_cast<std::uint8_t>(c.g);
      d[2] = static_cast<std::uint8_t>(c.r);
      break;
    default:
      d[0] = static_cast<std::uint8_t>(c.r);
      d[1] = static_cast<std::uint8_t>(c.g);
      d[2] = static_cast<std::uint8_t>(c.b);
      break;
  }
  if (dt == ST_XRGB8888 || dt == ST_XBGR8888) {
    d[3] = 0;
  } else if (dt == ST_ARGB8888 || dt == ST_ABGR8888) {
    // An alpha byte passes as is, a level moves to the high nibble (level 9 gives 144), and no
    // alpha gives 255.
    d[3] = static_cast<std::uint8_t>(c.alphaKind == Colour::kByte    ? c.alpha
                                     : c.alphaKind == Colour::kLevel ? (c.alpha << 4) & 0xFF
                                                                     : 255);
  } else if (dt == ST_RGB565_ALPHA || dt == ST_RGB555_ALPHA) {
    // An alpha byte keeps its high nibble (200 gives 12), a level keeps its low four bits, and no
    // alpha gives 15.
    d[2] = static_cast<std::uint8_t>(c.alphaKind == Colour::kByte    ? c.alpha >> 4
                                     : c.alphaKind == Colour::kLevel ? c.alpha & 15
                                                                     : 15);
  }
}

class CopyWorkers : public testing::TestWithParam<const BltRoute*> {
 protected:
  static void SetUpTestSuite() {
    // Fills the whole palette table with a fixed spread of indices before any test, so 8-bit
    // results vary across pixels and repeat across runs.
    for (int i = 0; i < 32768; ++i) {
      PaletteIndexTable[i] = static_cast<std::uint8_t>(i * 37 >> 3);
    }
  }
};

TEST_P(CopyWorkers, MatchReferenceOnRandomPlanes) {
  const BltRoute& route = *GetParam();
  ExpectWorkerMatchesReference(route, [&route](const CommandValues&, std::uint8_t* d,
                                               const std::uint8_t* s) {
    ReferenceCopy(route.destination, d, route.source, s);
  });
}

// The colour-key kind shares this reference: the harness skips keyed pixels before calling it.
INSTANTIATE_TEST_SUITE_P(All, CopyWorkers,
                         testing::ValuesIn(RoutesOf({BLT_COPY, BLT_COLORKEY})), RouteName);

}  // namespace
}  // namespace blt_copy_workers_test

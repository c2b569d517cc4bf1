// The copy and colour-key workers against a plain per-pixel reference, on
// small random planes with padded rows and guard bytes, under random
// placements (unscaled, stretched, clipped, every base point).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/effects/blt_workers.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kCasesPerWorker = 40;
#else
constexpr int kCasesPerWorker = 200;
#endif

constexpr std::uint8_t kGuardByte = 0xA5;
constexpr int kGuard = 16;

int Bytes(int type) {
  switch (type) {
    case ST_8BPP: return 1;
    case ST_RGB565: case ST_RGB555: return 2;
    case ST_RGB888: case ST_BGR888: return 3;
    default: return 4;
  }
}

// A plane in a buffer with guard bytes on both sides and padded rows.
struct Plane {
  Plane(int type, int width, int height, int padding)
      : type(type), width(width), height(height), pitch(width * Bytes(type) + padding),
        memory(2 * kGuard + pitch * height, kGuardByte) {
    const SIZE size{width, height};
    surface.Init(memory.data() + kGuard, pitch, &size, static_cast<SurfaceType>(type));
  }
  std::uint8_t* At(int x, int y) { return memory.data() + kGuard + y * pitch + x * Bytes(type); }

  int type, width, height, pitch;
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

// ---- The reference: the pixel formats written out plainly. ----

struct Colour {
  int r = 0, g = 0, b = 0;
  enum { kNone, kLevel, kByte } alphaKind = kNone;
  int alpha = 0;  // the level (byte 2, unmasked) or the alpha byte
};

int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }

Colour Decode(int type, const std::uint8_t* p) {
  Colour c;
  switch (type) {
    case ST_RGB565: case ST_RGB565_ALPHA: {
      const int w = Word(p);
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
    std::memcpy(d, s, (dt == ST_RGB565_ALPHA || dt == ST_RGB555_ALPHA) ? 3 : Bytes(dt));
    return;
  }
  if (dt == ST_8BPP) {
    d[0] = PaletteIndexTable[Word(s) & 0x7FFF];
    return;
  }
  const Colour c = Decode(st, s);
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
    d[3] = static_cast<std::uint8_t>(c.alphaKind == Colour::kByte    ? c.alpha
                                     : c.alphaKind == Colour::kLevel ? (c.alpha << 4) & 0xFF
                                                                     : 255);
  } else if (dt == ST_RGB565_ALPHA || dt == ST_RGB555_ALPHA) {
    d[2] = static_cast<std::uint8_t>(c.alphaKind == Colour::kByte    ? c.alpha >> 4
                                     : c.alphaKind == Colour::kLevel ? c.alpha & 15
                                                                     : 15);
  }
}

// The bytes of a source pixel that the key test compares.
int KeyedBytes(int st) {
  switch (st) {
    case ST_RGB565: case ST_RGB555: case ST_RGB565_ALPHA: case ST_RGB555_ALPHA: return 2;
    case ST_XRGB8888: case ST_XBGR8888: return 4;
    default: return 3;
  }
}

// ---- Placements and the reference walk. ----

struct Placement {
  std::optional<POINT> point;
  std::optional<SIZE> size;
  std::optional<RECT> srcRect;
  std::optional<RECT> clipRect;
  int basePoint = 0;

  BltInfo Info() const {
    return {point ? &*point : nullptr, size ? &*size : nullptr, srcRect ? &*srcRect : nullptr,
            clipRect ? &*clipRect : nullptr, static_cast<BasePoint>(basePoint)};
  }
};

// The source pixel read for the j-th drawn column when `source` columns are
// drawn `drawn` wide.
int SourceOffset(int j, int source, int drawn) {
  const int step = source / drawn;
  const int rem = source % drawn;
  return j * step + std::max(0, ((j + 1) * rem + drawn - 1) / drawn - 1);
}

// Applies `pixel(dx, dy, sx, sy)` to every visible pixel; answers how many.
template <class F>
int ReferenceWalk(const Plane& dst, const Plane& src, const Placement& p, F pixel) {
  RECT s{0, 0, src.width, src.height};
  if (p.srcRect) {
    s = {std::max<int>(p.srcRect->left, 0), std::max<int>(p.srcRect->top, 0),
         std::min<int>(p.srcRect->right, src.width), std::min<int>(p.srcRect->bottom, src.height)};
  }
  if (s.left >= s.right || s.top >= s.bottom) {
    return 0;
  }
  const int sw = s.right - s.left;
  const int sh = s.bottom - s.top;
  int x = p.point ? p.point->x : 0;
  int y = p.point ? p.point->y : 0;
  const int w = p.size ? p.size->cx : sw;
  const int h = p.size ? p.size->cy : sh;
  const int column = p.basePoint >= 0 && p.basePoint <= 8 ? p.basePoint % 3 : 0;
  const int row = p.basePoint >= 0 && p.basePoint <= 8 ? p.basePoint / 3 : 0;
  x -= column == 1 ? w >> 1 : column == 2 ? w : 0;
  y -= row == 1 ? h >> 1 : row == 2 ? h : 0;
  RECT clip = p.clipRect ? *p.clipRect : RECT{0, 0, dst.width, dst.height};
  clip = {std::max<int>(clip.left, 0), std::max<int>(clip.top, 0),
          std::min<int>(clip.right, dst.width), std::min<int>(clip.bottom, dst.height)};
  const bool unscaled = w == sw && h == sh;
  int visible = 0;
  for (int dy = std::max<int>(y, clip.top); dy < std::min<int>(y + h, clip.bottom); ++dy) {
    for (int dx = std::max<int>(x, clip.left); dx < std::min<int>(x + w, clip.right); ++dx) {
      const int j = dx - x;
      const int i = dy - y;
      const int sx = s.left + (unscaled ? j : SourceOffset(j, sw, w));
      const int sy = s.top + (unscaled ? i : SourceOffset(i, sh, h));
      pixel(dx, dy, sx, sy);
      ++visible;
    }
  }
  return visible;
}

// ---- Random planes and placements. ----

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(int percent) { return Between(0, 99) < percent; }
  std::uint8_t Byte() {
    static constexpr std::uint8_t kEdges[] = {0, 255, 31, 63, 0xF8, 0x80, 15};
    return Chance(40) ? kEdges[Between(0, 6)] : static_cast<std::uint8_t>(Between(0, 255));
  }

 private:
  std::mt19937 engine_;
};

void FillRandom(Plane& plane, Random& random) {
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) {
      std::uint8_t* p = plane.At(x, y);
      for (int i = 0; i < Bytes(plane.type); ++i) {
        p[i] = random.Byte();
      }
      if (plane.type == ST_RGB565_ALPHA || plane.type == ST_RGB555_ALPHA) {
        p[2] = static_cast<std::uint8_t>(random.Chance(90) ? random.Between(0, 15) : random.Byte());
      }
    }
  }
}

// A quarter of the source pixels take the key; some of them miss it in a
// byte the test does not compare or in one it does (X, alpha, bit 15).
void PlantKeys(Plane& plane, const BltKey& key, Random& random) {
  const int bytes = Bytes(plane.type);
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) {
      if (!random.Chance(25)) {
        continue;
      }
      std::uint8_t* p = plane.At(x, y);
      std::memcpy(p, key.bytes.data(), std::min(bytes, KeyedBytes(plane.type)));
      if (random.Chance(30)) {  // flips a low bit, or a top one (an RGB555 bit 15)
        p[random.Between(0, bytes - 1)] ^= random.Chance(50) ? 0x80 : 0x01;
      }
    }
  }
}

std::optional<RECT> RandomRect(Random& random, int width, int height) {
  if (random.Chance(35)) {
    return std::nullopt;
  }
  const int left = random.Between(-4, width + 1);
  const int top = random.Between(-4, height + 1);
  return RECT{left, top, left + random.Between(-1, width + 4), top + random.Between(-1, height + 4)};
}

Placement RandomPlacement(Random& random, const Plane& dst, const Plane& src) {
  Placement p;
  if (!random.Chance(20)) {
    p.point = POINT{random.Between(-6, 18), random.Between(-6, 18)};
  }
  p.srcRect = RandomRect(random, src.width, src.height);
  switch (random.Between(0, 4)) {
    case 0: break;  // the source rectangle's size
    case 1: {       // that size named explicitly
      RECT s{0, 0, src.width, src.height};
      if (p.srcRect) {
        s = {std::max<int>(p.srcRect->left, 0), std::max<int>(p.srcRect->top, 0),
             std::min<int>(p.srcRect->right, src.width), std::min<int>(p.srcRect->bottom, src.height)};
      }
      p.size = SIZE{s.right - s.left, s.bottom - s.top};
      break;
    }
    case 2: p.size = SIZE{random.Between(1, 24), random.Between(1, 16)}; break;
    case 3: p.size = SIZE{random.Between(1, 24), src.height}; break;
    default: p.size = SIZE{random.Between(-3, 2), random.Between(-3, 2)}; break;
  }
  p.clipRect = RandomRect(random, dst.width, dst.height);
  p.basePoint = random.Between(-1, 9);
  return p;
}

// ---- The table of workers under test. ----

std::vector<const BltRoute*> RoutesUnderTest() {
  std::vector<const BltRoute*> routes;
  for (const BltRoute& route : AllBltRoutes()) {
    if ((route.kind == BLT_COPY || route.kind == BLT_COLORKEY) && !route.placeholder) {
      routes.push_back(&route);
    }
  }
  return routes;
}

class CopyWorkers : public testing::TestWithParam<const BltRoute*> {
 protected:
  static void SetUpTestSuite() {
    for (int i = 0; i < 32768; ++i) {
      PaletteIndexTable[i] = static_cast<std::uint8_t>(i * 37 >> 3);
    }
  }
};

TEST_P(CopyWorkers, MatchReferenceOnRandomPlanes) {
  const BltRoute& route = *GetParam();
  const bool keyed = route.kind == BLT_COLORKEY;
  Random random(static_cast<unsigned>(route.kind * 1000 + route.destination * 20 + route.source));
  for (int n = 0; n < kCasesPerWorker; ++n) {
    Plane src(route.source, random.Between(1, 20), random.Between(1, 9), random.Between(0, 7));
    Plane dst(route.destination, random.Between(1, 20), random.Between(1, 9), random.Between(0, 7));
    FillRandom(src, random);
    FillRandom(dst, random);
    const std::uint32_t colorKey = static_cast<std::uint32_t>(random.Between(0, 0x7FFFFFFF)) << 1 |
                                   static_cast<std::uint32_t>(random.Between(0, 1));
    const BltKey key = MakeBltKey(colorKey, route.source, route.destination);
    if (keyed) {
      PlantKeys(src, key, random);
    }
    const Placement placement = RandomPlacement(random, dst, src);
    const BltInfo info = placement.Info();

    std::vector<std::uint8_t> expected = dst.memory;
    const std::vector<std::uint8_t> sourceBefore = src.memory;
    const int visible = ReferenceWalk(dst, src, placement, [&](int dx, int dy, int sx, int sy) {
      const std::uint8_t* s = src.At(sx, sy);
      if (keyed && std::memcmp(s, key.bytes.data(), KeyedBytes(route.source)) == 0) {
        return;
      }
      ReferenceCopy(route.destination, expected.data() + (dst.At(dx, dy) - dst.memory.data()),
                    route.source, s);
    });

    int answer;
    if (keyed) {
      answer = reinterpret_cast<BltWorker<BLT_COLORKEY>>(route.worker)(src.surface, dst.surface,
                                                                       key, info);
    } else {
      answer = reinterpret_cast<BltWorker<BLT_COPY>>(route.worker)(src.surface, dst.surface,
                                                                   BltNoValue{}, info);
    }
    ASSERT_EQ(answer, visible == 0 ? 1 : 0) << "case " << n;
    ASSERT_EQ(dst.memory, expected) << "case " << n;
    ASSERT_EQ(src.memory, sourceBefore) << "case " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(All, CopyWorkers, testing::ValuesIn(RoutesUnderTest()),
                         [](const testing::TestParamInfo<const BltRoute*>& info) {
                           return std::string(info.param->name) + "_" +
                                  std::to_string(info.param->destination) + "_" +
                                  std::to_string(info.param->source);
                         });

}  // namespace

/*
 * Checks a two-plane blt worker against a per-pixel reference on random cases.
 * ExpectWorkerMatchesReference seeds one Random from the route and draws from it, in a fixed
 * order, the two Planes, their pixels, the planted keys, the command values and a Placement, so a
 * route's cases are the same on every run. ReferenceWalk applies the reference to a snapshot of
 * the destination along the placement's visible pixels. CallWorker casts the route's stored worker
 * to its kind's signature and runs it on the real planes. Both planes are then compared whole,
 * guards and padding included, and the answer must be 1 exactly when nothing was visible.
 */
#include "tests/sdk/draw/effects/blt_conformance.h"

#include <algorithm>
#include <cstring>

#include "sdk/draw/effects/blt_workers.h"

namespace blt_conformance {

using namespace tamskGameSDK3rd::Draw;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kCasesPerWorker = 40;
#else
constexpr int kCasesPerWorker = 200;
#endif

// Leaves the rectangle out 35 times in 100. Otherwise left and top run from 4 outside the plane to
// 1 past it, and the extent from -1 to 4 past the size, so rectangles can be empty, inverted or
// spill over every edge. For width 5, left -4 with extent 9 gives right 5.
std::optional<RECT> RandomRect(Random& random, int width, int height) {
  if (random.Chance(35)) {
    return std::nullopt;
  }
  const int left = random.Between(-4, width + 1);
  const int top = random.Between(-4, height + 1);
  return RECT{left, top, left + random.Between(-1, width + 4),
              top + random.Between(-1, height + 4)};
}

// Intersects the source rectangle with the plane, or takes the whole plane when there is none. The
// result can still be empty or inverted, such as right 2 after left 4, which ReferenceWalk reads
// as nothing to draw.
RECT ClampedSourceRect(const Placement& p, int width, int height) {
  if (!p.srcRect) {
    return RECT{0, 0, width, height};
  }
  return {std::max<int>(p.srcRect->left, 0), std::max<int>(p.srcRect->top, 0),
          std::min<int>(p.srcRect->right, width), std::min<int>(p.srcRect->bottom, height)};
}

// The source pixel read for the j-th drawn column when `source` columns are
// drawn `drawn` wide: j steps plus the carries of the first j + 1 error
// updates, or of the first j when the stretch reads before it steps.
int SourceOffset(int j, int source, int drawn, Stretch stretch) {
  // Worked for 15 columns drawn 10 wide: step 1, remainder 5. With step-then-read, column 2 makes
  // 3 updates, ceil(15 / 10) - 1 = 1 carry, and reads 2 + 1 = 3. With read-then-step it makes 2
  // updates, no carry, and reads 2.
  const int step = source / drawn;
  const int rem = source % drawn;
  const int updates = stretch == Stretch::kStepThenRead ? j + 1 : j;
  // The division rounds updates * rem / drawn up. The clamp at zero covers the first
  // read-then-step column, which has no updates, and rem 0; in both, the expression alone would
  // give -1.
  return j * step + std::max(0, (updates * rem + drawn - 1) / drawn - 1);
}

// Casts the route's stored worker to the signature of kind K; K must be the route's own kind,
// which the switch in CallWorker keeps.
template <BltKind K>
int Call(const BltRoute& route, const CSurfaceInfo& source, CSurfaceInfo& destination,
         const BltValue<K>& value, const BltInfo& info) {
  return reinterpret_cast<BltWorker<K>>(route.worker)(source, destination, value, info);
}

}  // namespace

// The 16-bit alpha formats fall to the default and take four bytes, which sets both the pitch and
// how many bytes FillRandom writes.
int Bytes(int type) {
  switch (type) {
    case ST_8BPP: return 1;
    case ST_RGB565: case ST_RGB555: return 2;
    case ST_RGB888: case ST_BGR888: return 3;
    default: return 4;
  }
}

int KeyedBytes(int sourceType) {
  switch (sourceType) {
    case ST_RGB565: case ST_RGB555: case ST_RGB565_ALPHA: case ST_RGB555_ALPHA: return 2;
    case ST_XRGB8888: case ST_XBGR8888: return 4;
    default: return 3;
  }
}

// The kinds whose workers leave source pixels equal to the key undrawn; the harness plants keys
// only for these and skips keyed pixels in the reference.
bool IsKeyed(int kind) {
  switch (kind) {
    case BLT_COLORKEY: case BLT_ADD_COLORKEY: case BLT_SUB_COLORKEY:
    case BLT_ADD_LEVEL_COLORKEY: case BLT_SUB_LEVEL_COLORKEY: case BLT_BLEND_COLORKEY:
    case BLT_BLEND2_COLORKEY:
      return true;
    default:
      return false;
  }
}

// The buffer holds the guard, every row but the last at full pitch, and the last row without
// padding. RGB565, width 3, height 2 and padding 1 give pitch 7 and 16 + 7 + 6 = 29 bytes.
Plane::Plane(int type, int width, int height, int padding)
    : type(type), width(width), height(height), pitch(width * Bytes(type) + padding),
      memory_(static_cast<std::size_t>(kGuard + pitch * (height - 1) + width * Bytes(type))),
      first_(memory_.data()) {
  // Guard and padding bytes start equal, so any write outside the drawn pixels changes a snapshot.
  std::memset(first_, kGuardByte, memory_.size());
  const SIZE size{width, height};
  surface.Init(first_ + kGuard, pitch, &size, static_cast<SurfaceType>(type));
}

// Copies the guard and padding too, so comparing snapshots catches stray writes anywhere in the
// plane.
std::vector<std::uint8_t> Plane::Snapshot() const {
  return std::vector<std::uint8_t>(first_, first_ + memory_.size());
}

std::uint8_t Random::Byte() {
  static constexpr std::uint8_t kEdges[] = {0, 255, 31, 63, 0xF8, 0x80, 15, 0x10, 0xF0, 1};
  return Chance(40) ? kEdges[Between(0, 9)] : static_cast<std::uint8_t>(Between(0, 255));
}

void FillRandom(Plane& plane, Random& random) {
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) {
      std::uint8_t* p = plane.At(x, y);
      for (int i = 0; i < Bytes(plane.type); ++i) {
        p[i] = random.Byte();
      }
      // Byte 2 of a 16-bit alpha pixel is its level. It is mostly in 0 to 15 and sometimes any
      // byte, so workers meet set high nibbles too; byte 3 keeps its random byte from the loop
      // above.
      if (plane.type == ST_RGB565_ALPHA || plane.type == ST_RGB555_ALPHA) {
        p[2] = static_cast<std::uint8_t>(random.Chance(90) ? random.Between(0, 15) : random.Byte());
      }
    }
  }
}

void PlantKeys(Plane& plane, const BltKey& key, Random& random) {
  const int bytes = Bytes(plane.type);
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) {
      if (!random.Chance(25)) {
        continue;
      }
      std::uint8_t* p = plane.At(x, y);
      // Only the compared bytes take the key, capped at the pixel size; an 8-bit source takes one
      // byte.
      std::memcpy(p, key.bytes.data(), std::min(bytes, KeyedBytes(plane.type)));
      if (random.Chance(30)) {  // flips a low bit, or a top one (an RGB555 bit 15)
        // The flipped byte can lie past the compared bytes, on an X or alpha byte, where the pixel
        // stays keyed; inside them the pixel no longer matches.
        p[random.Between(0, bytes - 1)] ^= random.Chance(50) ? 0x80 : 0x01;
      }
    }
  }
}

// The BltInfo points into this Placement's optionals, so it stays valid only while the Placement
// lives unmoved; absent parts become null.
BltInfo Placement::Info() const {
  return {point ? &*point : nullptr, size ? &*size : nullptr, srcRect ? &*srcRect : nullptr,
          clipRect ? &*clipRect : nullptr, static_cast<BasePoint>(basePoint)};
}

Placement RandomPlacement(Random& random, const Plane& destination, const Plane& source) {
  Placement p;
  if (!random.Chance(20)) {
    p.point = POINT{random.Between(-6, 18), random.Between(-6, 18)};
  }
  p.srcRect = RandomRect(random, source.width, source.height);
  switch (random.Between(0, 4)) {
    case 0: break;  // the source rectangle's size
    case 1: {       // that size named explicitly
      // The clamped rectangle's size, which is zero or negative when that rectangle is empty, so
      // an explicit unscaled size can still draw nothing.
      const RECT s = ClampedSourceRect(p, source.width, source.height);
      p.size = SIZE{s.right - s.left, s.bottom - s.top};
      break;
    }
    case 2: p.size = SIZE{random.Between(1, 24), random.Between(1, 16)}; break;
    case 3: p.size = SIZE{random.Between(1, 24), source.height}; break;
    // Sizes from -3 to 2 include zero and negative widths and heights, which must draw nothing.
    default: p.size = SIZE{random.Between(-3, 2), random.Between(-3, 2)}; break;
  }
  p.clipRect = RandomRect(random, destination.width, destination.height);
  // -1 and 9 lie outside 0 to 8, where ReferenceWalk falls back to the top-left corner.
  p.basePoint = random.Between(-1, 9);
  return p;
}

int ReferenceWalk(const Plane& destination, const Plane& source, const Placement& p,
                  const std::function<void(int dx, int dy, int sx, int sy)>& pixel,
                  Stretch stretch) {
  const RECT s = ClampedSourceRect(p, source.width, source.height);
  // An empty or inverted clamped source draws nothing, whatever size is named.
  if (s.left >= s.right || s.top >= s.bottom) {
    return 0;
  }
  const int sw = s.right - s.left;
  const int sh = s.bottom - s.top;
  int x = p.point ? p.point->x : 0;
  int y = p.point ? p.point->y : 0;
  const int w = p.size ? p.size->cx : sw;
  const int h = p.size ? p.size->cy : sh;
  // Base points 0 to 8 pick a column (point % 3) and a row (point / 3) of the drawn box. Base
  // point 5 is column 2, row 1: it shifts x left by w and y up by h >> 1, so a 7 x 4 box at (10,
  // 10) starts at (3, 8).
  const int column = p.basePoint >= 0 && p.basePoint <= 8 ? p.basePoint % 3 : 0;
  const int row = p.basePoint >= 0 && p.basePoint <= 8 ? p.basePoint / 3 : 0;
  x -= column == 1 ? w >> 1 : column == 2 ? w : 0;
  y -= row == 1 ? h >> 1 : row == 2 ? h : 0;
  RECT clip = p.clipRect ? *p.clipRect : RECT{0, 0, destination.width, destination.height};
  clip = {std::max<int>(clip.left, 0), std::max<int>(clip.top, 0),
          std::min<int>(clip.right, destination.width),
          std::min<int>(clip.bottom, destination.height)};
  const bool unscaled = w == sw && h == sh;
  int visible = 0;
  // Both loops start at the later of box and clip, so a zero or negative size, or a clip outside
  // the box, gives no iterations and 0 visible.
  for (int dy = std::max<int>(y, clip.top); dy < std::min<int>(y + h, clip.bottom); ++dy) {
    for (int dx = std::max<int>(x, clip.left); dx < std::min<int>(x + w, clip.right); ++dx) {
      // Offsets count from the unclipped box, so a clipped stretch reads the same columns the
      // whole stretch reads there.
      const int j = dx - x;
      const int i = dy - y;
      const int sx = s.left + (unscaled ? j : SourceOffset(j, sw, w, stretch));
      const int sy = s.top + (unscaled ? i : SourceOffset(i, sh, h, stretch));
      pixel(dx, dy, sx, sy);
      ++visible;
    }
  }
  return visible;
}

int CallWorker(const BltRoute& route, const CSurfaceInfo& source, CSurfaceInfo& destination,
               const CommandValues& v, const BltInfo& info) {
  // Each kind is handed only the values it takes, braced in the order its BltValue is built from:
  // level then key for the level-key kinds, key then level for BLT_BLEND_COLORKEY.
  switch (route.kind) {
    case BLT_COPY: return Call<BLT_COPY>(route, source, destination, {}, info);
    case BLT_COLORKEY: return Call<BLT_COLORKEY>(route, source, destination, v.key, info);
    case BLT_ADD: return Call<BLT_ADD>(route, source, destination, {}, info);
    case BLT_SUB: return Call<BLT_SUB>(route, source, destination, {}, info);
    case BLT_ADD_COLORKEY: return Call<BLT_ADD_COLORKEY>(route, source, destination, v.key, info);
    case BLT_SUB_COLORKEY: return Call<BLT_SUB_COLORKEY>(route, source, destination, v.key, info);
    case BLT_ADD_LEVEL: return Call<BLT_ADD_LEVEL>(route, source, destination, v.level, info);
    case BLT_SUB_LEVEL: return Call<BLT_SUB_LEVEL>(route, source, destination, v.level, info);
    case BLT_ADD_LEVEL_COLORKEY:
      return Call<BLT_ADD_LEVEL_COLORKEY>(route, source, destination, {v.level, v.key}, info);
    case BLT_SUB_LEVEL_COLORKEY:
      return Call<BLT_SUB_LEVEL_COLORKEY>(route, source, destination, {v.level, v.key}, info);
    case BLT_ALPHA: return Call<BLT_ALPHA>(route, source, destination, {}, info);
    case BLT_BLEND: return Call<BLT_BLEND>(route, source, destination, v.level, info);
    case BLT_BLEND_COLORKEY:
      return Call<BLT_BLEND_COLORKEY>(route, source, destination, {v.key, v.level}, info);
    case BLT_BLEND2:
      return Call<BLT_BLEND2>(route, source, destination, {v.sourceFactor, v.destinationFactor},
                              info);
    case BLT_BLEND2_COLORKEY:
      return Call<BLT_BLEND2_COLORKEY>(route, source, destination,
                                       {v.key, v.sourceFactor, v.destinationFactor}, info);
    default:
      // An unrouted kind fails the test; -1 also fails the answer check, which expects 0 or 1.
      ADD_FAILURE() << "no worker kind " << route.kind;
      return -1;
  }
}

void ExpectWorkerMatchesReference(const BltRoute& route, const PixelReference& reference,
                                  Stretch stretch) {
  const bool keyed = IsKeyed(route.kind);
  // The seed mixes kind, destination and source, so routes draw different cases and a failing case
  // number repeats on rerun.
  Random random(static_cast<unsigned>(route.kind * 1000 + route.destination * 20 + route.source));
  for (int n = 0; n < kCasesPerWorker; ++n) {
    Plane src(route.source, random.Between(1, 20), random.Between(1, 9), random.Between(0, 7));
    Plane dst(route.destination, random.Between(1, 20), random.Between(1, 9), random.Between(0, 7));
    FillRandom(src, random);
    FillRandom(dst, random);
    // 31 random bits shifted up, plus a random low bit, so the key spans the full 32-bit range.
    const std::uint32_t colorKey = static_cast<std::uint32_t>(random.Between(0, 0x7FFFFFFF)) << 1 |
                                   static_cast<std::uint32_t>(random.Between(0, 1));
    CommandValues values;
    values.key = MakeBltKey(colorKey, route.source, route.destination);
    values.level = random.Byte();
    values.sourceFactor = random.Byte();
    values.destinationFactor = random.Byte();
    // Keys are planted after the fill and before the placement is drawn; moving this step changes
    // every later draw from the Random.
    if (keyed) {
      PlantKeys(src, values.key, random);
    }
    const Placement placement = RandomPlacement(random, dst, src);

    // The expected result starts as the destination's bytes; the reference edits it in place at
    // snapshot offsets.
    std::vector<std::uint8_t> expected = dst.Snapshot();
    const std::vector<std::uint8_t> sourceBefore = src.Snapshot();
    const int visible = ReferenceWalk(dst, src, placement, [&](int dx, int dy, int sx, int sy) {
      const std::uint8_t* s = sourceBefore.data() + src.Offset(sx, sy);
      if (keyed && std::memcmp(s, values.key.bytes.data(), KeyedBytes(route.source)) == 0) {
        return;
      }
      reference(values, expected.data() + dst.Offset(dx, dy), s);
    }, stretch);

    const int answer = CallWorker(route, src.surface, dst.surface, values, placement.Info());
    // A worker answers 1 when nothing was visible and 0 when it drew.
    ASSERT_EQ(answer, visible == 0 ? 1 : 0) << "case " << n;
    ASSERT_EQ(dst.Snapshot(), expected) << "case " << n;
    ASSERT_EQ(src.Snapshot(), sourceBefore) << "case " << n;
  }
}

std::vector<const BltRoute*> RoutesOf(std::initializer_list<BltKind> kinds) {
  std::vector<const BltRoute*> routes;
  for (const BltRoute& route : AllBltRoutes()) {
    if (std::find(kinds.begin(), kinds.end(), route.kind) != kinds.end()) {
      routes.push_back(&route);
    }
  }
  return routes;
}

std::string RouteName(const testing::TestParamInfo<const BltRoute*>& info) {
  // Joins the worker's name, destination type and source type with underscores, such as Name_3_5
  // for type numbers 3 and 5.
  return std::string(info.param->name) + "_" + std::to_string(info.param->destination) + "_" +
         std::to_string(info.param->source);
}

}  // namespace blt_conformance

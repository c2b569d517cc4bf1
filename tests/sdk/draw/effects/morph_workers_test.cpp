// The morph frame and workers. The frame is checked through a recording
// step that notes which destination pixel takes which texel: the identity
// rectangle, every starting vertex and winding, horizontal top and bottom
// edges, the flag, the clip-top start, and random and degenerate polygons
// that must never write outside the clip rectangle nor read outside the
// source. Each of the 78 workers is then run on the identity rectangle, where
// it reduces to its per-pixel rule, against a reference written from that
// rule (the alpha ones against the blend reference).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/blt_values.h"
#include "sdk/draw/effects/morph_frame.h"
#include "sdk/draw/effects/morph_workers.h"
#include "sdk/draw/surface_info.h"
#include "tests/sdk/draw/effects/blend_reference.h"

namespace morph_workers_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

#if defined(__SANITIZE_ADDRESS__)
// Fewer random polygons when built with the address sanitizer.
constexpr int kRandomPolygons = 3000;
#else
constexpr int kRandomPolygons = 20000;
#endif

// Every plane buffer starts filled with this byte, so guard and padding bytes keep it unless
// something writes outside the pixels.
constexpr std::uint8_t kGuardByte = 0xA5;
// Guard bytes on each side of a plane's pixels; the worker test compares whole buffers, guards
// included.
constexpr int kGuard = 16;

// Bytes per pixel: two for the plain 16-bit formats, three for the 24-bit ones, four for every
// other type, the 16-bit alpha formats included.
int Bytes(int type) {
  switch (type) {
    case ST_RGB565: case ST_RGB555: return 2;
    case ST_RGB888: case ST_BGR888: return 3;
    default: return 4;
  }
}

// A plane with guard bytes on both sides and padded rows.
struct Plane {
  // Pitch is the row's pixel bytes plus padding, e.g. RGB565, width 7, padding 3 gives 17; the
  // buffer holds both guards and height rows, and the surface starts after the leading guard.
  Plane(int type, int width, int height, int padding = 0)
      : type(type), width(width), height(height), pitch(width * Bytes(type) + padding),
        memory(2 * kGuard + pitch * height, kGuardByte) {
    const SIZE size{width, height};
    surface.Init(memory.data() + kGuard, pitch, &size, static_cast<SurfaceType>(type));
  }
  // Byte address of pixel (x, y), counted past the leading guard.
  std::uint8_t* At(int x, int y) { return memory.data() + kGuard + y * pitch + x * Bytes(type); }

  int type, width, height, pitch;
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

// ---- The frame, through a step that records what it visits. ----

struct Visit {
  int x, y;    // destination pixel
  int sx, sy;  // texel
  // Orders by destination row, column, then texel row and column, so sorted lists of visits
  // compare regardless of drawing order.
  friend bool operator<(const Visit& a, const Visit& b) {
    return std::tie(a.y, a.x, a.sy, a.sx) < std::tie(b.y, b.x, b.sy, b.sx);
  }
  friend bool operator==(const Visit&, const Visit&) = default;
};

// The planes the recording step turns pointers back into coordinates with.
struct Recording {
  const Plane* destination = nullptr;
  const Plane* source = nullptr;
  std::vector<Visit> visits;
};
// Global because the step is built from its Value alone and has no other way to reach the planes;
// each Visits call resets it.
Recording recording;

template <SurfaceType D, SurfaceType S>
struct RecordingStep {
  using Value = BltNoValue;
  explicit RecordingStep(const Value&) {}
  void operator()(std::uint8_t* d, const std::uint8_t* s) const {
    // Pixel offsets become coordinates with a fixed 4 bytes per pixel, which matches the XRGB8888
    // planes Visits makes; e.g. pitch 128 and offset 260 give x 1, y 2.
    const std::ptrdiff_t dOffset = d - recording.destination->surface.pixels;
    const std::ptrdiff_t sOffset = s - recording.source->surface.pixels;
    recording.visits.push_back({static_cast<int>(dOffset % recording.destination->pitch / 4),
                                static_cast<int>(dOffset / recording.destination->pitch),
                                static_cast<int>(sOffset % recording.source->pitch / 4),
                                static_cast<int>(sOffset / recording.source->pitch)});
  }
};

// Scan-converts with a recording step; the visits in drawing order.
std::vector<Visit> Visits(int width, int height, int sourceWidth, int sourceHeight,
                          const std::vector<POINT>& dst, const std::vector<POINT>& src,
                          const RECT* clip = nullptr, int flag = 0) {
  Plane destination(ST_XRGB8888, width, height);
  Plane source(ST_XRGB8888, sourceWidth, sourceHeight);
  // Recording points at these locals, so it is only meaningful during this call.
  recording = {&destination, &source, {}};
  // The point count is taken from dst, so src must hold at least as many points.
  const MorphInfo info{src.data(), dst.data(), clip, static_cast<std::uint8_t>(flag),
                       static_cast<std::int32_t>(dst.size())};
  // The frame returns 0 when it has run; a null MorphInfo gives -1, as tested below.
  EXPECT_EQ((MorphFrame<RecordingStep, ST_XRGB8888, ST_XRGB8888>(source.surface,
                                                                 destination.surface, 0, &info)),
            0);
  // Visits are moved out before the local planes go out of scope.
  return std::move(recording.visits);
}

std::vector<Visit> Sorted(std::vector<Visit> visits) {
  std::sort(visits.begin(), visits.end());
  return visits;
}

TEST(MorphFrame, IdentityRectangleTakesEachPixelFromItself) {
  // Sizes include one column and widths on both sides of 16 and 32; heights start at 2 because a
  // polygon on a single row draws nothing.
  for (const auto& [w, h] : {std::pair{1, 2}, std::pair{7, 5}, std::pair{16, 2}, std::pair{33, 9}}) {
    // Corners are inclusive, w-1 and h-1, and the texture uses the same corners, so each pixel
    // should take its own texel.
    const std::vector<POINT> corners{{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
    const std::vector<Visit> visits = Visits(w, h, w, h, corners, corners);
    std::vector<Visit> expected;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        expected.push_back({x, y, x, y});
      }
    }
    EXPECT_EQ(visits, expected) << w << "x" << h;  // rows top to bottom, pixels left to right
  }
}

// Only the sorted set of pixel and texel pairs is compared, since the walk's order may depend on
// the starting vertex.
TEST(MorphFrame, EveryStartingVertexAndBothWindingsDrawTheSame) {
  const std::vector<std::vector<POINT>> polygons{
      {{3, 1}, {28, 6}, {22, 25}, {1, 17}},           // a turned quad
      {{10, 0}, {30, 12}, {4, 29}},                   // a triangle
      {{0, 4}, {20, 4}, {20, 10}, {0, 10}},           // a rectangle
      {{5, 2}, {12, 2}, {16, 9}, {12, 16}, {5, 16}, {1, 9}},  // a hexagon, flat top and bottom
      {{2, 3}, {9, 30}},                              // two points
  };
  // A fixed seed keeps the texels the same on every run.
  std::mt19937 random(5);
  for (const auto& polygon : polygons) {
    std::vector<POINT> texels;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      texels.push_back({static_cast<LONG>(random() % 24), static_cast<LONG>(random() % 24)});
    }
    for (const int flag : {0, 1}) {
      const std::vector<Visit> first = Sorted(Visits(32, 32, 24, 24, polygon, texels, nullptr, flag));
      ASSERT_FALSE(first.empty());
      for (int reversed = 0; reversed < 2; ++reversed) {
        for (std::size_t start = 0; start < polygon.size(); ++start) {
          std::vector<POINT> dst = polygon;
          std::vector<POINT> src = texels;
          if (reversed) {
            std::reverse(dst.begin(), dst.end());
            std::reverse(src.begin(), src.end());
          }
          // Reversing and then rotating starts the polygon at each vertex in both windings; the
          // texels turn the same way, so each corner keeps its texel.
          std::rotate(dst.begin(), dst.begin() + start, dst.end());
          std::rotate(src.begin(), src.begin() + start, src.end());
          EXPECT_EQ(Sorted(Visits(32, 32, 24, 24, dst, src, nullptr, flag)), first)
              << "polygon of " << polygon.size() << " from " << start << (reversed ? " reversed" : "");
        }
      }
    }
  }
}

// Counts visits per destination pixel: none may be drawn twice, and every pixel of the flat edge's
// row, columns 2 to 12, exactly once.
TEST(MorphFrame, HorizontalTopAndBottomEdgesAreDrawnOnce) {
  const std::vector<POINT> flatTop{{2, 1}, {12, 1}, {7, 9}};
  const std::vector<POINT> flatBottom{{7, 1}, {12, 9}, {2, 9}};
  for (const auto& triangle : {flatTop, flatBottom}) {
    const std::vector<Visit> visits = Visits(16, 12, 16, 12, triangle, triangle);
    std::map<std::pair<int, int>, int> times;
    for (const Visit& v : visits) {
      ++times[{v.x, v.y}];
    }
    for (const auto& [pixel, count] : times) {
      EXPECT_EQ(count, 1) << pixel.first << "," << pixel.second;
    }
    // flatTop's first two vertices share row 1; flatBottom's flat edge is on row 9.
    const int edgeRow = triangle[0].y == triangle[1].y ? 1 : 9;
    for (int x = 2; x <= 12; ++x) {
      EXPECT_EQ((times[{x, edgeRow}]), 1) << x;
    }
  }
}

TEST(MorphFrame, FlagEndsTheSourceOneStepShort) {
  // A vertical edge of 10 rows over source columns 0 to 10: one pixel a row.
  const std::vector<POINT> dst{{3, 0}, {3, 10}};
  const std::vector<POINT> src{{0, 0}, {10, 0}};
  for (const int flag : {0, 1}) {
    const std::vector<Visit> visits = Visits(8, 11, 11, 1, dst, src, nullptr, flag);
    // Rows 0 to 10 inclusive, one pixel each, make 11 visits.
    ASSERT_EQ(visits.size(), 11u);
    for (int row = 0; row <= 10; ++row) {
      // With the flag the 10 source columns are spread over 11 rows in 18-bit fixed point: step
      // (10<<18)/11 = 238312, start half a texel (0x20000); row 10 gives (131072 + 2383120) >> 18
      // = 9, row 5 gives 5.
      const int column = flag == 0 ? row : (0x20000 + row * ((10 << 18) / 11)) >> 18;
      EXPECT_EQ(visits[row], (Visit{3, row, column, 0})) << "flag " << flag;
    }
    EXPECT_EQ(visits.back().sx, flag == 0 ? 10 : 9);
  }
}

// With a clip top the walk must start where an unclipped walk would stand on that row: the clipped
// visits must equal the unclipped ones from row top down, in the same order.
TEST(MorphFrame, ClipTopStartsWhereTheWalkWouldStand) {
  std::mt19937 random(9);
  for (int n = 0; n < 300; ++n) {
    // A random convex quad: four points on a circle in order.
    const double cx = 20 + random() % 10, cy = 20 + random() % 10, r = 5 + random() % 15;
    const double turn = (random() % 628) / 100.0;
    std::vector<POINT> dst, src;
    for (int k = 0; k < 4; ++k) {
      // Each corner is a quarter turn on from the last plus up to 0.39 radians, which keeps the
      // four in angular order.
      const double a = turn + k * 1.5707963 + (random() % 40) / 100.0;
      dst.push_back({static_cast<LONG>(cx + r * std::cos(a)), static_cast<LONG>(cy + r * std::sin(a))});
      src.push_back({static_cast<LONG>(random() % 30), static_cast<LONG>(random() % 30)});
    }
    // A clip top from 0 to 39 may fall above, through or below the quad.
    const int top = static_cast<int>(random() % 40);
    const RECT clip{0, top, 64, 64};
    std::vector<Visit> expected;
    for (const Visit& v : Visits(64, 64, 30, 30, dst, src)) {
      if (v.y >= top) {
        expected.push_back(v);
      }
    }
    EXPECT_EQ(Visits(64, 64, 30, 30, dst, src, &clip), expected) << "case " << n;
  }
}

TEST(MorphFrame, DegenerateAndOutOfDomainPolygonsDrawNothing) {
  const std::vector<std::pair<const char*, std::vector<POINT>>> polygons{
      {"one point", {{3, 3}}},
      {"all on one row", {{1, 4}, {9, 4}, {5, 4}}},
      {"repeated point", {{1, 1}, {8, 2}, {8, 2}, {3, 9}}},
      {"three on the top row", {{1, 1}, {4, 1}, {8, 1}, {5, 9}}},
      {"beyond 8191", {{1, 1}, {8192, 2}, {3, 9}}},
      {"beyond -8191", {{1, 1}, {8, 2}, {3, -8192}}},
      {"not convex", {{1, 1}, {9, 1}, {5, 9}, {5, 0}}},
  };
  for (const auto& [what, dst] : polygons) {
    // Every texel is (1, 1), inside the 4 by 4 source, so only the destination shape can cause the
    // refusal.
    const std::vector<POINT> src(dst.size(), POINT{1, 1});
    EXPECT_TRUE(Visits(16, 16, 4, 4, dst, src).empty()) << what;
  }
  // A source point outside the source draws nothing.
  const std::vector<POINT> dst{{1, 1}, {9, 1}, {5, 9}};
  // In a 4 by 4 source, x 4 and y -1 are each one outside, while (2, 3) at the far edge still
  // draws.
  EXPECT_TRUE(Visits(16, 16, 4, 4, dst, {{0, 0}, {4, 0}, {2, 3}}).empty());
  EXPECT_TRUE(Visits(16, 16, 4, 4, dst, {{0, 0}, {3, 0}, {2, -1}}).empty());
  EXPECT_FALSE(Visits(16, 16, 4, 4, dst, {{0, 0}, {3, 0}, {2, 3}}).empty());
  // A null MorphInfo is refused.
  Plane plane(ST_XRGB8888, 2, 2);
  // Source and destination may be the same surface here, since nothing is drawn.
  EXPECT_EQ((MorphFrame<RecordingStep, ST_XRGB8888, ST_XRGB8888>(plane.surface, plane.surface, 0,
                                                                 nullptr)),
            -1);
}

// Random and degenerate polygons: every pixel visited lies inside the clip
// rectangle cut to the destination, every texel inside the source, and no
// destination pixel is visited twice.
TEST(MorphFrame, RandomPolygonsStayInsideClipAndSource) {
  // A fixed seed, so a failing case number can be rerun.
  std::mt19937 random(21);
  const auto between = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::size_t drawn = 0;
  for (int n = 0; n < kRandomPolygons; ++n) {
    const int width = between(1, 40), height = between(1, 40);
    const int sourceWidth = between(1, 30), sourceHeight = between(1, 30);
    const int count = between(1, 7);
    // One case in four reaches 9000, past the ±8191 domain, to exercise the refusal paths.
    const int reach = between(0, 3) == 0 ? 9000 : 60;  // now and then far out of range
    // Six cases in ten place the points on a circle; the rest are scattered.
    const bool convex = between(0, 9) < 6;  // else points at random, mostly not convex
    // The centre may lie up to 20 pixels outside the destination, so many polygons are partly or
    // wholly off the plane.
    const double cx = between(-20, width + 20), cy = between(-20, height + 20);
    const double radius = between(0, reach);
    const double turn = between(0, 628) / 100.0;
    const int winding = between(0, 1) == 0 ? 1 : -1;
    std::vector<POINT> dst, src;
    for (int i = 0; i < count; ++i) {
      if (convex) {  // corners on a circle in angular order, either winding
        // Corners are evenly spaced around the full turn plus up to 0.5 radians of jitter; winding
        // chooses the direction.
        const double a = turn + winding * (6.2831853 * i / count + between(0, 50) / 100.0);
        dst.push_back({static_cast<LONG>(cx + radius * std::cos(a)),
                       static_cast<LONG>(cy + radius * std::sin(a))});
      } else {
        dst.push_back({between(-reach, reach), between(-reach, reach)});
      }
      src.push_back({between(0, sourceWidth - 1), between(0, sourceHeight - 1)});
      // One point in ten repeats the previous one, giving zero-length edges.
      if (i > 0 && between(0, 9) == 0) {
        dst.back() = dst[i - 1];  // touching points
      }
    }
    if (between(0, 9) == 0) {  // now and then a source point just outside the source
      // An x of -1 or sourceWidth is one outside, and a y of sourceHeight is one past the bottom.
      src[between(0, count - 1)] = {between(0, 1) ? -1 : sourceWidth, between(0, sourceHeight)};
    }
    // The clip may reach past the plane on every side, and may be empty or inverted.
    RECT clip{between(-10, width + 10), between(-10, height + 10), between(-10, width + 30),
              between(-10, height + 30)};
    const bool clipped = between(0, 1) == 0;
    const std::vector<Visit> visits =
        Visits(width, height, sourceWidth, sourceHeight, dst, src, clipped ? &clip : nullptr,
               between(0, 1));
    // The visible area is the clip cut to the destination, e.g. clip {-5, 3, 50, 8} on a 40 by 20
    // plane gives {0, 3, 40, 8}.
    const RECT limit = clipped ? RECT{std::max<LONG>(clip.left, 0), std::max<LONG>(clip.top, 0),
                                      std::min<LONG>(clip.right, width), std::min<LONG>(clip.bottom, height)}
                               : RECT{0, 0, width, height};
    std::vector<std::pair<int, int>> pixels;
    for (const Visit& v : visits) {
      ASSERT_TRUE(v.x >= limit.left && v.x < limit.right && v.y >= limit.top && v.y < limit.bottom)
          << "case " << n << ": " << v.x << "," << v.y;
      ASSERT_TRUE(v.sx >= 0 && v.sx < sourceWidth && v.sy >= 0 && v.sy < sourceHeight)
          << "case " << n << ": texel " << v.sx << "," << v.sy;
      pixels.emplace_back(v.x, v.y);
    }
    std::sort(pixels.begin(), pixels.end());
    // On the sorted pixels, adjacent_find finds any pixel visited twice.
    ASSERT_TRUE(std::adjacent_find(pixels.begin(), pixels.end()) == pixels.end()) << "case " << n;
    drawn += visits.empty() ? 0 : 1;
  }
  // With 20000 cases at least 2501 must draw, so a frame that refuses everything cannot pass.
  EXPECT_GT(drawn, static_cast<std::size_t>(kRandomPolygons / 8));  // it draws, not only refuses
}

// ---- The 78 workers on the identity rectangle. ----

bool HasLevel(int t) { return t == ST_RGB565_ALPHA || t == ST_RGB555_ALPHA; }
// The plain 16-bit formats and the two formats with a level.
bool IsWordColour(int t) { return t == ST_RGB565 || t == ST_RGB555 || HasLevel(t); }
// Byte formats whose three colour bytes lie in the opposite order to the other byte formats; a
// copy between the two groups reverses them.
bool RedFirst(int t) { return t == ST_BGR888 || t == ST_XBGR8888 || t == ST_ABGR8888; }

// Bytes a colour key compares: two for 16-bit formats, three for the others, but four for XRGB and
// XBGR, whose fourth byte takes part.
int KeyedBytes(int sourceType) {
  if (IsWordColour(sourceType)) {
    return 2;
  }
  return sourceType == ST_XRGB8888 || sourceType == ST_XBGR8888 ? 4 : 3;
}

// What a morph copy writes, from the rules of its pairs.
void ReferenceCopy(int dt, std::uint8_t* d, int st, const std::uint8_t* s) {
  // Same format: a plain byte copy, except that the level formats copy only three bytes and keep
  // the destination's fourth.
  if (dt == st) {
    std::memcpy(d, s, HasLevel(dt) ? 3 : Bytes(dt));
  } else if (IsWordColour(dt)) {
    d[0] = s[0];
    d[1] = dt == ST_RGB555 ? s[1] & 0x7F : s[1];
    if (HasLevel(dt)) {
      d[2] = 15;
    }
  } else {
    // When the formats sit in different byte-order groups, bytes 0 and 2 swap.
    const bool crossed = RedFirst(dt) != RedFirst(st);
    for (int k = 0; k < 3; ++k) {
      d[k] = s[crossed ? 2 - k : k];
    }
    if (Bytes(dt) == 4) {
      // X formats get 0 in the fourth byte, A formats 255.
      d[3] = dt == ST_XRGB8888 || dt == ST_XBGR8888 ? 0 : 255;
    }
  }
}

void ReferenceStep(BltKind kind, int dt, std::uint8_t* d, int st, const std::uint8_t* s,
                   const BltKey& key) {
  switch (kind) {
    case BLT_COLORKEY:
      // A texel equal to the key over KeyedBytes leaves the destination untouched.
      if (std::memcmp(s, key.bytes.data(), KeyedBytes(st)) != 0) {
        ReferenceCopy(dt, d, st, s);
      }
      break;
    case BLT_ALPHA:
      if (dt == st && (dt == ST_RGB565 || dt == ST_RGB555)) {
        d[0] = s[0];  // opaque, with no skip: the word, an RGB555 one without bit 15
        d[1] = dt == ST_RGB555 ? s[1] & 0x7F : s[1];
      } else {
        // Every other alpha pair follows the blend reference at the full factor 255.
        blend_reference::Blend(dt, d, st, s, 255);
      }
      break;
    default:
      // Every other kind is a copy by ReferenceCopy.
      ReferenceCopy(dt, d, st, s);
      break;
  }
}

class MorphWorkers : public testing::TestWithParam<const MorphRoute*> {
 protected:
  // Blend tables and workers are set up once for the suite, before any route's Morph call.
  static void SetUpTestSuite() {
    BuildBlendTables();
    InstallMorphWorkers();
  }
};

TEST_P(MorphWorkers, IdentityRectangleReducesToThePixelRule) {
  const MorphRoute& route = *GetParam();
  // Seeds from the route, so each route gets its own reproducible data; e.g. kind 2, destination
  // 5, source 3 gives 803.
  std::mt19937 random(static_cast<unsigned>(route.kind * 400 + route.destination * 20 + route.source));
  const auto byte = [&random] {
    // A third of the bytes come from a small set of edge values, the rest are uniform.
    static constexpr std::uint8_t kEdges[] = {0, 255, 0x10, 0x80, 0x7F, 15};
    return random() % 3 == 0 ? kEdges[random() % 6] : static_cast<std::uint8_t>(random());
  };
  for (int n = 0; n < 20; ++n) {
    const int w = 1 + static_cast<int>(random() % 24);
    // Heights start at 2 because a polygon on a single row draws nothing; padding of 0 to 4 keeps
    // rows from being packed.
    const int h = 2 + static_cast<int>(random() % 8);
    Plane source(route.source, w, h, static_cast<int>(random() % 5));
    Plane destination(route.destination, w, h, static_cast<int>(random() % 5));
    for (Plane* plane : {&source, &destination}) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // Only pixel bytes are filled; padding and guards keep the guard byte.
          for (int i = 0; i < Bytes(plane->type); ++i) {
            plane->At(x, y)[i] = byte();
          }
        }
      }
    }
    source.surface.colorKey = static_cast<std::uint32_t>(random());
    // The key is built from the source's colour key for this pair of formats, the same way the
    // product builds its own.
    const BltKey key = MakeBltKey(source.surface.colorKey, route.source, route.destination);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // A quarter of the texels are set to the key, and a third of those then get bit 7 or bit 0
        // of one byte flipped, so near misses must still be drawn.
        if (random() % 4 == 0) {  // planted keys, some missing by one bit
          std::memcpy(source.At(x, y), key.bytes.data(), KeyedBytes(route.source));
          if (random() % 3 == 0) {
            source.At(x, y)[random() % Bytes(route.source)] ^= random() % 2 ? 0x80 : 0x01;
          }
        }
        // A fifth of the destinations get up to three bytes of their texel, covering the case of
        // an equal colour.
        if (random() % 5 == 0) {  // a destination already equal to its texel
          std::memcpy(destination.At(x, y), source.At(x, y), std::min(Bytes(route.source), 3));
        }
      }
    }
    // Expected is the whole destination buffer, guards and padding included, so any stray write
    // fails the comparison.
    std::vector<std::uint8_t> expected = destination.memory;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Each pixel is written into expected at the same offset it has in the destination buffer.
        ReferenceStep(route.kind, route.destination,
                      expected.data() + (destination.At(x, y) - destination.memory.data()),
                      route.source, source.At(x, y), key);
      }
    }
    // A worker must never change the source, guards included.
    const std::vector<std::uint8_t> sourceBefore = source.memory;
    const std::vector<POINT> corners{{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
    // The same four corners for destination and source, no clip, flag 0.
    const MorphInfo info{corners.data(), corners.data(), nullptr, 0, 4};
    // The MorphInfo is passed in the command's BltInfo slot by a cast.
    const BltCommand command{route.kind, &source.surface, reinterpret_cast<const BltInfo*>(&info),
                             nullptr};
    ASSERT_EQ(destination.surface.Morph(command), BLT_RESULT_DONE);
    ASSERT_EQ(destination.memory, expected) << "case " << n;
    ASSERT_EQ(source.memory, sourceBefore);
  }
}

// One test per morph route, named by the route's name and its destination and source codes.
INSTANTIATE_TEST_SUITE_P(All, MorphWorkers,
                         testing::ValuesIn([] {
                           std::vector<const MorphRoute*> routes;
                           for (const MorphRoute& route : AllMorphRoutes()) {
                             routes.push_back(&route);
                           }
                           return routes;
                         }()),
                         [](const testing::TestParamInfo<const MorphRoute*>& info) {
                           return std::string(info.param->name) + "_" +
                                  std::to_string(info.param->destination) + "_" +
                                  std::to_string(info.param->source);
                         });

// A few of the rules in numbers.
TEST(MorphWorkerExamples, PixelRules) {
  // Set up directly, since this test has no suite fixture.
  BuildBlendTables();
  InstallMorphWorkers();
  struct Case {
    const char* what;
    BltKind kind;
    int dt, st;
    std::vector<std::uint8_t> destination, source, after;
  };
  // Pixels are listed in memory order, and only the first after.size() bytes of the written pixel
  // are checked.
  const Case cases[] = {
      {"555A copy drops bit 15", BLT_COPY, ST_RGB555, ST_RGB555_ALPHA, {0, 0}, {0xFF, 0xFF, 3, 4}, {0xFF, 0x7F}},
      {"565A copy keeps it", BLT_COPY, ST_RGB565, ST_RGB565_ALPHA, {0, 0}, {0xFF, 0xFF, 3, 4}, {0xFF, 0xFF}},
      {"BGR onto ARGB", BLT_COPY, ST_ARGB8888, ST_BGR888, {0, 0, 0, 0}, {0x11, 0x22, 0x33}, {0x33, 0x22, 0x11, 0xFF}},
      {"16-bit onto alpha: level 15", BLT_COPY, ST_RGB565_ALPHA, ST_RGB565, {0, 0, 2, 9}, {0x34, 0x12}, {0x34, 0x12, 15, 9}},
      {"X byte is no key", BLT_COLORKEY, ST_ABGR8888, ST_XRGB8888, {0, 0, 0, 0}, {0x10, 0x20, 0x30, 0x80}, {0x30, 0x20, 0x10, 0xFF}},
      {"key left out", BLT_COLORKEY, ST_ABGR8888, ST_XRGB8888, {1, 2, 3, 4}, {0x10, 0x20, 0x30, 0}, {1, 2, 3, 4}},
      {"565A level 15 over black", BLT_ALPHA, ST_RGB565_ALPHA, ST_RGB565_ALPHA, {0, 0, 7, 1}, {0xFF, 0xFF, 15, 0}, {0x7D, 0xEF, 7, 1}},
      {"565A level 8 onto 565", BLT_ALPHA, ST_RGB565, ST_RGB565_ALPHA, {0, 0}, {0xFF, 0xFF, 8, 0}, {0x30, 0x84}},
      {"level 16 counts as 0", BLT_ALPHA, ST_RGB565, ST_RGB565_ALPHA, {0x34, 0x12}, {0xFF, 0xFF, 16, 0}, {0x34, 0x12}},
      {"ARGB alpha 128", BLT_ALPHA, ST_XRGB8888, ST_ARGB8888, {0, 255, 0, 9}, {255, 0, 0, 128}, {128, 127, 0, 0}},
      {"equal colour skipped", BLT_ALPHA, ST_ARGB8888, ST_BGR888, {0x11, 0x22, 0x33, 0}, {0x11, 0x22, 0x33}, {0x11, 0x22, 0x33, 0}},
      {"same colour crossed rewritten", BLT_ALPHA, ST_ARGB8888, ST_BGR888, {0x33, 0x22, 0x11, 0}, {0x11, 0x22, 0x33}, {0x33, 0x22, 0x11, 0xFF}},
      {"555 alpha clears bit 15", BLT_ALPHA, ST_RGB555, ST_RGB555, {0xFF, 0xFF}, {0xFF, 0xFF}, {0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    // A strip of two rows (the two ends of one edge) of the same pixels: a
    // polygon on one row draws nothing.
    Plane source(c.st, 1, 2);
    // Both rows get the same pixels and only row 1 is checked; the strip's two points make one
    // vertical edge.
    Plane onto(c.dt, 1, 2);
    for (int y = 0; y < 2; ++y) {
      std::copy(c.source.begin(), c.source.end(), source.At(0, y));
      std::copy(c.destination.begin(), c.destination.end(), onto.At(0, y));
    }
    // The key that the two colour-key cases hit or miss; their sources differ only in the X byte.
    source.surface.colorKey = 0x00302010;
    const std::vector<POINT> strip{{0, 0}, {0, 1}};
    const MorphInfo info{strip.data(), strip.data(), nullptr, 0, 2};
    const BltCommand command{c.kind, &source.surface, reinterpret_cast<const BltInfo*>(&info), nullptr};
    ASSERT_EQ(onto.surface.Morph(command), BLT_RESULT_DONE) << c.what;
    // Row 1 is checked, the lower end of the edge.
    EXPECT_EQ(std::vector<std::uint8_t>(onto.At(0, 1), onto.At(0, 1) + c.after.size()), c.after)
        << c.what;
  }
}

}  // namespace
}  // namespace morph_workers_test

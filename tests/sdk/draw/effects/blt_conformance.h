// The conformance harness of the two-plane workers: random planes with
// padded rows, a guard before each plane and a fence page right after its
// last byte, random placements (unscaled, stretched, clipped, every base
// point) and random keys, levels and factors. A worker's result must equal
// a per-pixel reference applied along a plainly written walk, byte for byte
// on both planes, and its answer must say whether anything was visible.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/draw/blt_values.h"
#include "sdk/draw/blt_worker_table.h"
#include "sdk/draw/surface_info.h"
#include "tests/sdk/draw/effects/fenced_memory.h"

namespace blt_conformance {

using tamskGameSDK3rd::Draw::BltInfo;
using tamskGameSDK3rd::Draw::BltKey;
using tamskGameSDK3rd::Draw::BltKind;
using tamskGameSDK3rd::Draw::BltRoute;
using tamskGameSDK3rd::Draw::CSurfaceInfo;

int Bytes(int type);

// The bytes of a source pixel that a key test compares: the colour word of
// the 16-bit formats, all four bytes of the X formats, three bytes otherwise.
int KeyedBytes(int sourceType);

bool IsKeyed(int kind);

// A plane in fenced memory: `kGuard` guard bytes, then the rows, the last one
// without padding, so that the fence page follows its last pixel.
class Plane {
 public:
  static constexpr int kGuard = 16;
  static constexpr std::uint8_t kGuardByte = 0xA5;

  Plane(int type, int width, int height, int padding);

  std::uint8_t* At(int x, int y) { return first_ + Offset(x, y) - kGuard; }
  // Where pixel (x, y) lies in a Snapshot.
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(kGuard + y * pitch + x * Bytes(type));
  }
  // The guard bytes and every byte of the rows, padding included.
  std::vector<std::uint8_t> Snapshot() const;

  const int type, width, height, pitch;
  CSurfaceInfo surface;

 private:
  kv_test::FencedMemory memory_;
  std::uint8_t* first_;
};

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(int percent) { return Between(0, 99) < percent; }
  // A byte, often one of the values where saturation and scaling turn.
  std::uint8_t Byte();

 private:
  std::mt19937 engine_;
};

void FillRandom(Plane& plane, Random& random);

// A quarter of the source pixels take the key; some of them then miss it in
// one low or top bit (an X byte, an alpha, an RGB555 bit 15).
void PlantKeys(Plane& plane, const BltKey& key, Random& random);

struct Placement {
  std::optional<POINT> point;
  std::optional<SIZE> size;
  std::optional<RECT> srcRect;
  std::optional<RECT> clipRect;
  int basePoint = 0;

  BltInfo Info() const;
};

Placement RandomPlacement(Random& random, const Plane& destination, const Plane& source);

// How a stretch steps through the source: every worker steps, then reads;
// the MMX-arithmetic blend reads, then steps, and so lags by one carry.
enum class Stretch { kStepThenRead, kReadThenStep };

// Calls `pixel(dx, dy, sx, sy)` for every visible pixel, reading the source
// pixels a stretch reads; answers how many.
int ReferenceWalk(const Plane& destination, const Plane& source, const Placement& placement,
                  const std::function<void(int dx, int dy, int sx, int sy)>& pixel,
                  Stretch stretch = Stretch::kStepThenRead);

// What a command hands its worker besides the placement; each kind reads
// its own part.
struct CommandValues {
  BltKey key;
  std::uint8_t level = 0;  // the level, or the factor of a constant-alpha blend
  std::uint8_t sourceFactor = 0;
  std::uint8_t destinationFactor = 0;
};

// Runs the route's worker with the values its kind takes.
int CallWorker(const BltRoute& route, const CSurfaceInfo& source, CSurfaceInfo& destination,
               const CommandValues& values, const BltInfo& info);

// The expected result of one pixel: `d` updated in place from `s`. The
// harness leaves the key test of the keyed kinds to itself.
using PixelReference =
    std::function<void(const CommandValues& values, std::uint8_t* d, const std::uint8_t* s)>;

// Draws random commands with the route's worker and checks both planes
// against `reference`.
void ExpectWorkerMatchesReference(const BltRoute& route, const PixelReference& reference,
                                  Stretch stretch = Stretch::kStepThenRead);

// The routes of `kinds`, in list order.
std::vector<const BltRoute*> RoutesOf(std::initializer_list<BltKind> kinds);

// A test name for a route: the worker's name and the routed pair.
std::string RouteName(const testing::TestParamInfo<const BltRoute*>& info);

}  // namespace blt_conformance

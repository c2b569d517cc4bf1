#include "game/render/turned_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace table {
namespace {

// A picture whose alphas are in runs of 0, 255, faint (below 8) and
// anything, its colours random, and pixels repeated now and then, so that
// every branch of the mix is taken: equal pixels, a faint side, and full
// mixes of every saturation shift. A mostly opaque picture, as the inside
// of a tile, changes its alpha only rarely, so that whole groups of
// samples read opaque pixels only.
std::vector<std::uint32_t> Picture(std::mt19937& random, int w, int h, bool mostlyOpaque) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  std::uint32_t alpha = 255;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (random() % (mostlyOpaque ? 200 : 4) == 0) {
      const std::uint32_t kind = random() % 4;
      alpha = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? random() % 8 : random() % 256;
    }
    pixels[i] = i > 0 && random() % 3 == 0 ? pixels[i - 1] : alpha << 24 | (random() & 0xFFFFFF);
  }
  return pixels;
}

struct Sampled {
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint8_t> nearCast, farCast, farEdge;
  explicit Sampled(int count) : pixels(count), nearCast(count), farCast(count), farEdge(count) {}
  TurnedRun Run(const TurnedRun& from) {
    TurnedRun run = from;
    run.pixels = pixels.data();
    run.nearCast = nearCast.data();
    run.farCast = farCast.data();
    run.farEdge = farEdge.data();
    return run;
  }
  bool operator==(const Sampled&) const = default;
};

// Runs across pictures in every direction and at every sub-pixel phase: the
// AVX2 groups give exactly the one-pixel samples.
TEST(TurnedRun, VectorRunsSampleAsOnePixelAtATime) {
  if (!FitsVectorRuns(40, 30, 40)) GTEST_SKIP() << "no AVX2";
  std::mt19937 random(5);
  constexpr int kW = 40, kH = 30;
  for (int trial = 0; trial < 400; ++trial) {
    const std::vector<std::uint32_t> picture = Picture(random, kW, kH, trial % 2 == 1);
    // A run along a random direction, from a random point, that stays in
    // the picture: at most as long as both coordinates allow.
    const std::int64_t du = static_cast<std::int64_t>(random() % 131073) - 65536;
    const std::int64_t dv = static_cast<std::int64_t>(random() % 131073) - 65536;
    const std::int64_t u = random() % ((kW - 1) * 65536);
    const std::int64_t v = random() % ((kH - 1) * 65536);
    int count = 0;
    while (count < 40) {
      const std::int64_t nu = u + du * count, nv = v + dv * count;
      if (nu < 0 || nv < 0 || nu > (kW - 1) * 65536 - 1 || nv > (kH - 1) * 65536 - 1) break;
      ++count;
    }
    const TurnedRun run{picture.data(), kW, u, v, du, dv, count, nullptr, nullptr, nullptr, nullptr};
    Sampled one(count), vector(count);
    SampleRun(one.Run(run));
    // Runs too short for a group are left to the one-pixel sampling.
    ASSERT_EQ(SampleRunAvx2(vector.Run(run)), count >= 8);
    if (count < 8) continue;
    ASSERT_TRUE(one == vector) << "trial " << trial << ", " << count << " pixels";
  }
}

}  // namespace
}  // namespace table

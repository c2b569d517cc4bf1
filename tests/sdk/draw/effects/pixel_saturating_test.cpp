// The add and subtract steps of one pixel, every routed instance, against the
// reference written from their definitions: every byte pair or every 16-bit
// colour under the levels and alphas where the scaling turns; the suite
// named Slow runs every scale byte and every pair of 16-bit pixels.
#include "sdk/draw/effects/pixel_saturating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/blt_routes.h"
#include "sdk/draw/effects/blt_add_sub.h"
#include "tests/sdk/draw/effects/saturating_reference.h"

namespace pixel_saturating_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

using Product = void (*)(std::uint8_t* d, const std::uint8_t* s, std::uint8_t level);

// The step of a routed instance, called as its worker calls it.
template <BltKind K, SurfaceType D, SurfaceType S>
void StepOf(std::uint8_t* d, const std::uint8_t* s, [[maybe_unused]] std::uint8_t level) {
  if constexpr (K == BLT_ADD_LEVEL || K == BLT_SUB_LEVEL) {
    const SaturatingPixel<K, D, S> step(level);
    step(d, s);
  } else {
    const SaturatingPixel<K, D, S> step(BltNoValue{});
    step(d, s);
  }
}

struct StepCase {
  BltKind kind;
  int destination;
  int source;
  Product product;
  const char* name;
};

std::vector<StepCase> AllSteps() {
#define KV_STEP_CASE(kind, destination, source, wd, ws, name) \
  StepCase{kind, wd, ws, &StepOf<kind, wd, ws>, #name},
  const StepCase listed[] = {KV_BLT_ADD_ROUTES(KV_STEP_CASE) KV_BLT_SUB_ROUTES(KV_STEP_CASE)
                                 KV_BLT_ADD_LEVEL_ROUTES(KV_STEP_CASE)
                                     KV_BLT_SUB_LEVEL_ROUTES(KV_STEP_CASE)};
#undef KV_STEP_CASE
  std::vector<StepCase> steps;
  for (const StepCase& step : listed) {
    // Pairs that share a worker are one step.
    if (std::none_of(steps.begin(), steps.end(),
                     [&](const StepCase& s) { return s.product == step.product; })) {
      steps.push_back(step);
    }
  }
  return steps;
}

bool IsWordFormat(int t) {
  return t == ST_RGB565 || t == ST_RGB555 || t == ST_RGB565_ALPHA || t == ST_RGB555_ALPHA;
}
bool HasLevelKind(int kind) { return kind == BLT_ADD_LEVEL || kind == BLT_SUB_LEVEL; }
bool ReadsSourceAlpha(const StepCase& c) {
  const bool sourceAlpha = c.source >= ST_RGB565_ALPHA;
  const bool destinationAlpha = c.destination >= ST_RGB565_ALPHA;
  return sourceAlpha && !destinationAlpha;
}

std::string Hex(const std::uint8_t* p) {
  char text[16];
  std::snprintf(text, sizeof text, "%02x %02x %02x %02x", p[0], p[1], p[2], p[3]);
  return text;
}

// Runs one pixel pair through the product and the reference; false (with a
// failure naming the inputs) when they differ in any of the four bytes.
bool Agree(const StepCase& c, const std::uint8_t* d, const std::uint8_t* s, int level) {
  std::uint8_t product[4];
  std::uint8_t expected[4];
  std::memcpy(product, d, 4);
  std::memcpy(expected, d, 4);
  c.product(product, s, static_cast<std::uint8_t>(level));
  saturating_reference::Saturate(c.kind, c.destination, expected, c.source, s, level);
  if (std::memcmp(product, expected, 4) == 0) {
    return true;
  }
  ADD_FAILURE() << c.name << ": d " << Hex(d) << ", s " << Hex(s) << ", level " << level
                << ": got " << Hex(product) << ", expected " << Hex(expected);
  return false;
}

// Calls f(i) for i in [0, count) on a few threads; f answers false to stop.
template <class F>
void ParallelFor(int count, F f) {
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  for (int t = 0; t < workers; ++t) {
    threads.emplace_back([&] {
      for (int i = next++; i < count && !failed; i = next++) {
        if (!f(i)) {
          failed = true;
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
}

// The scale bytes a sweep runs: all of them, or the values around the turns
// of the level rows and the alpha products.
std::vector<int> ScaleBytes(bool all) {
  if (all) {
    std::vector<int> every(256);
    for (int i = 0; i < 256; ++i) {
      every[i] = i;
    }
    return every;
  }
  return {0, 1, 15, 16, 17, 31, 32, 64, 127, 128, 129, 192, 239, 240, 241, 254, 255};
}

// Every scale (level, source alpha, or both) of the step over pixel pairs:
// every destination and source byte, or every source colour of a 16-bit
// step against a random destination. With both a level and an alpha, or in
// the short sweep of both, a random spread of the pairs. Bytes outside the
// tested channel carry other values, so a crossed or shifted channel shows.
void SweepScales(const StepCase& c, bool all) {
  const bool word = IsWordFormat(c.destination);
  const bool level = HasLevelKind(c.kind);
  const bool alpha = ReadsSourceAlpha(c);
  const std::vector<int> bytes = ScaleBytes(all);
  const std::vector<int> none{0};
  const std::vector<int>& levels = level ? bytes : none;
  const std::vector<int>& alphas = alpha ? bytes : none;
  const int pairs = level && alpha ? (all ? 256 : 4096) : 65536;
  ParallelFor(static_cast<int>(levels.size() * alphas.size()), [&](int scale) {
    const int levelByte = levels[scale / alphas.size()];
    const auto alphaByte = static_cast<std::uint8_t>(alphas[scale % alphas.size()]);
    std::mt19937 random(static_cast<unsigned>(scale) * 7919u + 1u);
    for (int p = 0; p < pairs; ++p) {
      const auto pair = static_cast<std::uint32_t>(pairs == 65536 ? p : random() & 0xFFFF);
      const std::uint32_t noise = random();
      std::uint8_t d[4];
      std::uint8_t s[4];
      if (word) {
        std::memcpy(d, &noise, 4);
        s[0] = static_cast<std::uint8_t>(pair);
        s[1] = static_cast<std::uint8_t>(pair >> 8);
        s[2] = alpha ? alphaByte : static_cast<std::uint8_t>(noise >> 3);
        s[3] = static_cast<std::uint8_t>(noise >> 11);
      } else {
        const auto d0 = static_cast<std::uint8_t>(pair >> 8);
        const auto s0 = static_cast<std::uint8_t>(pair);
        d[0] = d0;
        d[1] = static_cast<std::uint8_t>(d0 ^ 0x5A);
        d[2] = static_cast<std::uint8_t>(255 - d0);
        d[3] = static_cast<std::uint8_t>(noise);
        s[0] = s0;
        s[1] = static_cast<std::uint8_t>(s0 + 77);
        s[2] = static_cast<std::uint8_t>(~s0);
        s[3] = alpha ? alphaByte : static_cast<std::uint8_t>(noise >> 8);
      }
      if (!Agree(c, d, s, levelByte)) {
        return false;
      }
    }
    return true;
  });
}

std::string StepName(const testing::TestParamInfo<StepCase>& info) {
  return std::string(info.param.name) + "_" + std::to_string(info.param.kind) + "_" +
         std::to_string(info.param.destination) + "_" + std::to_string(info.param.source);
}

class SaturatingSteps : public testing::TestWithParam<StepCase> {
 protected:
  static void SetUpTestSuite() { BuildBlendTables(); }
};

TEST_P(SaturatingSteps, MatchTheReferenceAroundEveryTurnOfTheScale) {
  SweepScales(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(All, SaturatingSteps, testing::ValuesIn(AllSteps()), StepName);

// The whole domains: every scale byte of every step, and every pair of
// 16-bit colours through the unscaled 16-bit steps (the plain ones and those
// onto the colour word of a 16-bit alpha pixel). The reference is tabulated
// per destination colour, channel by channel, from its own definition.
class SaturatingStepsSlow : public SaturatingSteps {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // The arithmetic is the same in every build; the sanitizers' run checks
    // memory, which the ordinary sweeps already do.
    GTEST_SKIP() << "whole domains are checked in the ordinary build";
#endif
  }
};

TEST_P(SaturatingStepsSlow, MatchTheReferenceUnderEveryScale) { SweepScales(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(All, SaturatingStepsSlow, testing::ValuesIn(AllSteps()), StepName);

// The reference's result for destination colour `onto` and one source colour.
std::uint32_t ReferenceWord(BltKind kind, SurfaceType dt, SurfaceType st, std::uint32_t onto,
                            std::uint32_t colour) {
  std::uint8_t d[4] = {static_cast<std::uint8_t>(onto), static_cast<std::uint8_t>(onto >> 8), 0, 0};
  const std::uint8_t s[4] = {static_cast<std::uint8_t>(colour),
                             static_cast<std::uint8_t>(colour >> 8), 0, 0};
  saturating_reference::Saturate(kind, dt, d, st, s, 0);
  return static_cast<std::uint32_t>(d[0] | d[1] << 8);
}

template <BltKind K, SurfaceType D, SurfaceType S>
void ExpectEveryPairOfColours() {
  constexpr bool k565 = PixelFormat<D>::kColor == ColorLayout::Rgb565;
  constexpr int kRedShift = k565 ? 11 : 10;
  constexpr int kGreenBits = k565 ? 6 : 5;
  const SaturatingPixel<K, D, S> step(BltNoValue{});
  ParallelFor(65536, [&](int onto) {
    // The result for each source channel alone (and for bit 15 alone): the
    // channels of the definition do not meet, so these compose every pair.
    std::uint32_t red[32], green[64], blue[32], top[2];
    for (std::uint32_t v = 0; v < 32; ++v) {
      red[v] = ReferenceWord(K, D, S, onto, v << kRedShift) & (31u << kRedShift);
      blue[v] = ReferenceWord(K, D, S, onto, v) & 31u;
    }
    for (std::uint32_t v = 0; v < (1u << kGreenBits); ++v) {
      green[v] = ReferenceWord(K, D, S, onto, v << 5) & (((1u << kGreenBits) - 1) << 5);
    }
    for (std::uint32_t v = 0; v < 2; ++v) {
      top[v] = k565 ? 0 : ReferenceWord(K, D, S, onto, v << 15) & 0x8000u;
    }
    const std::uint8_t kept[2] = {0x3C, 0xC3};
    for (std::uint32_t colour = 0; colour < 65536; ++colour) {
      std::uint8_t d[4] = {static_cast<std::uint8_t>(onto), static_cast<std::uint8_t>(onto >> 8),
                           kept[0], kept[1]};
      const std::uint8_t s[4] = {static_cast<std::uint8_t>(colour),
                                 static_cast<std::uint8_t>(colour >> 8), 0x0F, 0xF0};
      step(d, s);
      const std::uint32_t expected = red[colour >> kRedShift & 31] |
                                     green[colour >> 5 & ((1u << kGreenBits) - 1)] |
                                     blue[colour & 31] | top[colour >> 15];
      const std::uint32_t got = static_cast<std::uint32_t>(d[0] | d[1] << 8);
      const bool rest = PixelFormat<D>::kBytes == 2 || (d[2] == kept[0] && d[3] == kept[1]);
      if (got != expected || !rest) {
        ADD_FAILURE() << "destination " << onto << ", source " << colour << ": got " << got
                      << ", expected " << expected;
        return false;
      }
    }
    return true;
  });
}

TEST_F(SaturatingStepsSlow, EveryPairOfSixteenBitColours) {
  ExpectEveryPairOfColours<BLT_ADD, ST_RGB565, ST_RGB565>();
  ExpectEveryPairOfColours<BLT_SUB, ST_RGB565, ST_RGB565>();
  ExpectEveryPairOfColours<BLT_ADD, ST_RGB555, ST_RGB555>();
  ExpectEveryPairOfColours<BLT_SUB, ST_RGB555, ST_RGB555>();
  ExpectEveryPairOfColours<BLT_ADD, ST_RGB565_ALPHA, ST_RGB565>();
  ExpectEveryPairOfColours<BLT_SUB, ST_RGB565_ALPHA, ST_RGB565>();
  ExpectEveryPairOfColours<BLT_ADD, ST_RGB555_ALPHA, ST_RGB555>();
  ExpectEveryPairOfColours<BLT_SUB, ST_RGB555_ALPHA, ST_RGB555>();
}

}  // namespace
}  // namespace pixel_saturating_test

// The mixing steps of one pixel against the reference over whole domains:
// every (factor or alpha, source channel, destination channel) triple, for
// each of the factors and alphas a step reads, with the other inputs varying
// alongside. 16-bit colours are built so that every channel meets every
// value of its destination channel (and RGB555 bit 15 both ways). Long:
// these run apart under the "slow" label.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/surface_type.h"
#include "tests/sdk/draw/effects/mixing_steps.h"

namespace pixel_blend_exhaustive_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using mixing_steps::Mixing;
using mixing_steps::MixingStep;

bool IsWordFormat(int t) {
  return t == ST_RGB565 || t == ST_RGB555 || t == ST_RGB565_ALPHA || t == ST_RGB555_ALPHA;
}
bool Is565(int t) { return t == ST_RGB565 || t == ST_RGB565_ALPHA; }
bool HasLevel(int t) { return t == ST_RGB565_ALPHA || t == ST_RGB555_ALPHA; }
bool HasAlphaByte(int t) { return t == ST_ARGB8888 || t == ST_ABGR8888; }

// The colour of a pixel made from one byte v so that, as v runs over 0-255,
// every channel takes each of its values: bytes v, v + 85, v + 170 (source)
// or v, v + 51, v + 153 (destination); 16-bit words with each field taken
// from other bits of v (and, for RGB555, bit 15 from bit 0).
void PutColour(int t, std::uint8_t* p, unsigned v, bool source) {
  if (IsWordFormat(t)) {
    unsigned w;
    if (Is565(t)) {
      w = source ? (v >> 3) << 11 | (v >> 2) << 5 | (v & 31)
                 : (v & 31) << 11 | (v & 63) << 5 | v >> 3;
    } else {
      w = source ? (v >> 3) << 10 | (v & 31) << 5 | (v >> 3) | (v & 1) << 15
                 : (v & 31) << 10 | (v >> 3) << 5 | (v & 31) | (v & 2) << 14;
    }
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
  } else {
    const unsigned steps[2][3] = {{0, 51, 153}, {0, 85, 170}};
    for (int k = 0; k < 3; ++k) {
      p[k] = static_cast<std::uint8_t>(v + steps[source][k]);
    }
  }
}

// What the loop variable x sets in one pass; the other inputs take values
// that vary with the whole triple.
enum class Drives { kFactor, kSourceAlpha, kDestinationAlpha, kDestinationFactor };

// The passes that make a difference for a step.
std::vector<Drives> Passes(const MixingStep& step) {
  std::vector<Drives> passes;
  const bool sourceAlpha = HasLevel(step.source) || HasAlphaByte(step.source);
  const bool destinationAlpha = HasLevel(step.destination) || HasAlphaByte(step.destination);
  if (step.mixing != Mixing::kAlpha) {
    passes.push_back(Drives::kFactor);
  }
  if (sourceAlpha) {
    passes.push_back(Drives::kSourceAlpha);
  }
  if (destinationAlpha && step.mixing != Mixing::kBlend) {
    passes.push_back(Drives::kDestinationAlpha);
  }
  if (step.mixing == Mixing::kBlend2) {
    passes.push_back(Drives::kDestinationFactor);
  }
  return passes;
}

// The byte that holds a pixel's alpha (the level byte of the 16-bit formats).
int AlphaByte(int t) { return HasLevel(t) ? 2 : 3; }

// Runs check(i) for i = 0 .. count - 1 on every processor; answers the
// first failure's text, empty when every call passed.
template <class Check>
std::string CheckInParallel(unsigned count, Check check) {
  std::atomic<unsigned> next{0};
  std::atomic<bool> failed{false};
  std::string failure;
  const auto work = [&] {
    for (unsigned i = next++; i < count && !failed; i = next++) {
      std::string text = check(i);
      if (!text.empty() && !failed.exchange(true)) {
        failure = std::move(text);
      }
    }
  };
  std::vector<std::thread> threads(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  for (std::thread& thread : threads) {
    thread = std::thread(work);
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  return failure;
}

class MixingStepsSlow : public testing::TestWithParam<MixingStep> {
 protected:
  static void SetUpTestSuite() { BuildBlendTables(); }
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // The arithmetic is the same in every build; the sanitizers' run checks
    // memory, which the random pixels of the ordinary tests already do.
    GTEST_SKIP() << "whole domains are checked in the ordinary build";
#endif
  }
};

// One triple (x, y, z) of a pass: the pixels and factors it gives, checked.
std::string CheckTriple(const MixingStep& step, Drives drives, unsigned x, unsigned y, unsigned z) {
  const unsigned mixed = x * 7 + y * 13 + z * 29;
  std::uint8_t s[4] = {0, 0, static_cast<std::uint8_t>(mixed),
                       static_cast<std::uint8_t>(mixed >> 3)};
  std::uint8_t d[4] = {0, 0, static_cast<std::uint8_t>(mixed >> 5),
                       static_cast<std::uint8_t>(mixed >> 1)};
  PutColour(step.source, s, y, true);
  PutColour(step.destination, d, z, false);
  int f1 = static_cast<int>(mixed >> 2 & 255);
  int f2 = static_cast<int>(mixed >> 4 & 255);
  switch (drives) {
    case Drives::kFactor:
      f1 = static_cast<int>(x);
      // Opaque pixels, so that the factor itself weighs every triple.
      s[AlphaByte(step.source)] = HasLevel(step.source) ? 15 : 255;
      d[AlphaByte(step.destination)] = HasLevel(step.destination) ? 15 : 255;
      break;
    case Drives::kSourceAlpha:
      s[AlphaByte(step.source)] = static_cast<std::uint8_t>(x);
      break;
    case Drives::kDestinationAlpha:
      d[AlphaByte(step.destination)] = static_cast<std::uint8_t>(x);
      break;
    case Drives::kDestinationFactor:
      f2 = static_cast<int>(x);
      break;
  }
  std::uint8_t expected[4];
  std::memcpy(expected, d, 4);
  mixing_steps::Reference(step, expected, s, f1, f2);
  step.product(d, s, f1, f2);
  if (std::memcmp(d, expected, 4) == 0) {
    return {};
  }
  return "pass " + std::to_string(static_cast<int>(drives)) + " source " + mixing_steps::Hex(s) +
         " factors " + std::to_string(f1) + ", " + std::to_string(f2) + " got " +
         mixing_steps::Hex(d) + " expected " + mixing_steps::Hex(expected);
}

TEST_P(MixingStepsSlow, EveryTripleMatchesTheReference) {
  const MixingStep& step = GetParam();
  for (const Drives drives : Passes(step)) {
    const std::string failure = CheckInParallel(256, [&](unsigned x) {
      for (unsigned y = 0; y < 256; ++y) {
        for (unsigned z = 0; z < 256; ++z) {
          std::string text = CheckTriple(step, drives, x, y, z);
          if (!text.empty()) {
            return text;
          }
        }
      }
      return std::string();
    });
    ASSERT_EQ(failure, "");
  }
}

INSTANTIATE_TEST_SUITE_P(All, MixingStepsSlow, testing::ValuesIn(mixing_steps::AllSteps()),
                         mixing_steps::StepName);

}  // namespace
}  // namespace pixel_blend_exhaustive_test

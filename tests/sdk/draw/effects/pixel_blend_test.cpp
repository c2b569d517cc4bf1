// The mixing steps of one pixel, for every pair of formats the blend and
// alpha kinds route, against the reference written from their definitions:
// random whole pixels here; every byte triple and every pair of 16-bit
// colours in the slow run.
#include "sdk/draw/effects/pixel_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/sdk/draw/effects/mixing_steps.h"

namespace pixel_blend_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using mixing_steps::MixingStep;

class MixingSteps : public testing::TestWithParam<MixingStep> {
 protected:
  static void SetUpTestSuite() { BuildBlendTables(); }
};

// A byte of a random pixel: the edge values often, anything otherwise.
std::uint8_t RandomByte(std::mt19937& random) {
  static constexpr std::uint8_t kEdges[] = {0, 1, 15, 16, 127, 128, 240, 254, 255};
  const unsigned pick = random();
  return pick % 3 == 0 ? kEdges[(pick >> 8) % std::size(kEdges)]
                       : static_cast<std::uint8_t>(pick >> 8);
}

TEST_P(MixingSteps, RandomPixelsMatchTheReference) {
  const MixingStep& step = GetParam();
  std::mt19937 random(static_cast<unsigned>(step.destination * 100 + step.source));
  for (int n = 0; n < 100000; ++n) {
    std::uint8_t s[4];
    std::uint8_t d[4];
    for (int i = 0; i < 4; ++i) {
      s[i] = RandomByte(random);
      d[i] = RandomByte(random);
    }
    if (random() % 8 == 0) {
      std::memcpy(d, s, 3);  // equal colours
    }
    if (random() % 2 == 0) {  // a level in range, as the producers write it
      s[2] &= 15;
      d[2] &= 15;
    }
    const int f1 = RandomByte(random);
    const int f2 = RandomByte(random);
    std::uint8_t expected[4];
    std::memcpy(expected, d, 4);
    mixing_steps::Reference(step, expected, s, f1, f2);
    step.product(d, s, f1, f2);
    ASSERT_EQ(std::memcmp(d, expected, 4), 0)
        << "case " << n << " factors " << f1 << ", " << f2 << " got " << mixing_steps::Hex(d)
        << " expected " << mixing_steps::Hex(expected);
  }
}

INSTANTIATE_TEST_SUITE_P(All, MixingSteps, testing::ValuesIn(mixing_steps::AllSteps()),
                         mixing_steps::StepName);

}  // namespace
}  // namespace pixel_blend_test

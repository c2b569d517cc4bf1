#include "sdk/draw/effects/blt_blend_select.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/kernel/cpuid.h"
#include "sdk/draw/blend_tables.h"
#include "sdk/draw/cpu_feature.h"
#include "sdk/draw/cpu_feature_word.h"
#include "sdk/draw/effects/row_kernel.h"
#include "sdk/draw/surface_info.h"

namespace blt_blend_select_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

// White blended over black at alpha 128 by `blend`, a blend's call with the
// surfaces and the placement: the MMX arithmetic gives
// floor(255 x 128 / 256) = 127, the plain worker floor(255 x 128 / 255) = 128.
template <class Blend>
std::uint8_t WhiteOverBlackAtHalf(Blend blend) {
  BuildMulTables();  // the plain worker reads them; the display builds them in the game
  std::vector<std::uint8_t> white(4, 0xFF);
  std::vector<std::uint8_t> onto(4, 0);
  const SIZE size{1, 1};
  CSurfaceInfo source;
  source.Init(white.data(), 4, &size, ST_XRGB8888);
  CSurfaceInfo destination;
  destination.Init(onto.data(), 4, &size, ST_XRGB8888);
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  EXPECT_EQ(blend(source, destination, info), 0);
  return onto[0];
}

TEST(BltBlendXRGB8888Select, ChoosesTheWorkerByTheMmxBit) {
  struct Case {
    std::uint32_t flags;
    std::uint8_t expected;
  };
  const Case cases[] = {{0, 128}, {CPU_MMX, 127}, {CPU_MMX | CPU_SSE, 127}, {CPU_CPUID, 128}};
  for (const Case& c : cases) {
    const std::uint8_t blended = WhiteOverBlackAtHalf([&](const CSurfaceInfo& source, CSurfaceInfo& destination,
                                                          const BltInfo& info) {
      return BltBlendXRGB8888SelectBy(c.flags, source, destination, 128, info);
    });
    EXPECT_EQ(blended, c.expected) << c.flags;
  }
}

// The one switch for processor code reaches every choice of it: the twin
// rows' kernel and the constant-alpha blend chosen by the feature word. The
// suite runs once as it is and this test once more with the switch set
// (effects_tests_plain_code), and each run holds the choices to the switch.
TEST(ProcessorCodeSwitch, EveryChoiceFollowsIt) {
  const bool forced = platform::ProcessorCodeFor(std::getenv(platform::kPlainCodeSwitch), true, true) ==
                      platform::ProcessorCode::Plain;
  const std::uint32_t flags = CCPUFeature::GetInstance()->GetFlags();
  const std::uint8_t blended = WhiteOverBlackAtHalf(
      [](const CSurfaceInfo& source, CSurfaceInfo& destination, const BltInfo& info) {
        return BltBlendXRGB8888Select(source, destination, 128, info);
      });
  if (forced) {
    EXPECT_EQ(SelectedRowKernel(), RowKernel::Generic);
    EXPECT_EQ(flags & (CPU_MMX | CPU_SSE | CPU_SSE2), 0u) << flags;
    EXPECT_EQ(blended, 128);
    return;
  }
#if defined(__x86_64__)
  // Every x86-64 processor has SSE2 and reports MMX, so the game takes the
  // vector rows and the MMX arithmetic.
  EXPECT_NE(SelectedRowKernel(), RowKernel::Generic);
  EXPECT_EQ(flags, 28u);
  EXPECT_EQ(blended, 127);
#endif
}

}  // namespace
}  // namespace blt_blend_select_test

// The one switch for processor code reaches every choice of it: the twin
// rows' kernel and the constant-alpha blend chosen by the feature word. The
// suite runs once as it is and once more with the switch set
// (effects_tests_plain_code), and each run holds the choices to the switch.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/kernel/cpuid.h"
#include "sdk/draw/blend_tables.h"
#include "sdk/draw/cpu_feature.h"
#include "sdk/draw/effects/blt_blend_select.h"
#include "sdk/draw/effects/row_kernel.h"
#include "sdk/draw/surface_info.h"

namespace processor_code_switch_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

bool PlainCodeForced() {
  return platform::ProcessorCodeFor(std::getenv(platform::kPlainCodeSwitch), true, true) ==
         platform::ProcessorCode::Plain;
}

// White blended over black at alpha 128 by the blend the game takes: the MMX
// arithmetic gives 127, the plain worker 128.
std::uint8_t BlendedWhiteAtHalf() {
  BuildMulTables();  // the plain worker reads them; the display builds them in the game
  std::vector<std::uint8_t> white(4, 0xFF);
  std::vector<std::uint8_t> onto(4, 0);
  const SIZE size{1, 1};
  CSurfaceInfo source;
  source.Init(white.data(), 4, &size, ST_XRGB8888);
  CSurfaceInfo destination;
  destination.Init(onto.data(), 4, &size, ST_XRGB8888);
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  EXPECT_EQ(BltBlendXRGB8888Select(source, destination, 128, info), 0);
  return onto[0];
}

TEST(ProcessorCodeSwitch, EveryChoiceFollowsIt) {
  const std::uint32_t flags = CCPUFeature::GetInstance()->GetFlags();
  if (PlainCodeForced()) {
    EXPECT_EQ(SelectedRowKernel(), RowKernel::Generic);
    EXPECT_EQ(flags & (CPU_MMX | CPU_SSE | CPU_SSE2), 0u) << flags;
    EXPECT_EQ(BlendedWhiteAtHalf(), 128);
    return;
  }
#if defined(__x86_64__)
  // Every x86-64 processor has SSE2 and reports MMX, so the game takes the
  // vector rows and the MMX arithmetic.
  EXPECT_NE(SelectedRowKernel(), RowKernel::Generic);
  EXPECT_EQ(flags, 28u);
  EXPECT_EQ(BlendedWhiteAtHalf(), 127);
#endif
}

}  // namespace
}  // namespace processor_code_switch_test

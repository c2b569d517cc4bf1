#include "sdk/draw/effects/blt_blend_select.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/cpu_feature_word.h"
#include "sdk/draw/surface_info.h"

namespace blt_blend_select_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

// White blended over black at alpha 128: the MMX arithmetic gives
// floor(255 x 128 / 256) = 127, the plain worker floor(255 x 128 / 255) = 128.
TEST(BltBlendXRGB8888Select, ChoosesTheWorkerByTheMmxBit) {
  struct Case {
    std::uint32_t flags;
    std::uint8_t expected;
  };
  const Case cases[] = {{0, 128}, {CPU_MMX, 127}, {CPU_MMX | CPU_SSE, 127}, {CPU_CPUID, 128}};
  BuildMulTables();  // the plain worker reads them
  for (const Case& c : cases) {
    std::vector<std::uint8_t> white(4, 0xFF);
    std::vector<std::uint8_t> onto(4, 0);
    const SIZE size{1, 1};
    CSurfaceInfo source;
    source.Init(white.data(), 4, &size, ST_XRGB8888);
    CSurfaceInfo destination;
    destination.Init(onto.data(), 4, &size, ST_XRGB8888);
    const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
    EXPECT_EQ(BltBlendXRGB8888SelectBy(c.flags, source, destination, 128, info), 0) << c.flags;
    EXPECT_EQ(onto[0], c.expected) << c.flags;
  }
}

}  // namespace
}  // namespace blt_blend_select_test

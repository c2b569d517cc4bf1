#include "sdk/draw/cpu_feature_word.h"

#include <gtest/gtest.h>

namespace cpu_feature_word_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

TEST(CPUFeatureWord, FollowsTheProbe) {
  constexpr std::uint32_t kCmov = 1u << 15;
  constexpr std::uint32_t kMmx = 1u << 23;
  constexpr std::uint32_t kSse = 1u << 25;
  constexpr std::uint32_t kSse2 = 1u << 26;
  struct Case {
    bool noCpuid;
    std::uint32_t edx;
    std::uint32_t word;
  };
  const Case cases[] = {
      {true, 0, 1},
      {true, kMmx | kSse | kSse2 | kCmov, 1},  // EDX is not read without CPUID
      {false, 0, 2},
      {false, kCmov, 3},
      {false, kMmx, 4},
      {false, kMmx | kCmov, 4},  // CMOV is recorded only without MMX
      {false, kMmx | kSse, 12},
      {false, kMmx | kSse2, 20},
      {false, kMmx | kSse | kSse2, 28},
      {false, kSse | kSse2, 2},  // no MMX: the SSE bits count for nothing
      {false, 0xFFFFFFFFu, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.noCpuid << " " << std::hex << c.edx);
    EXPECT_EQ(CPUFeatureWord(c.noCpuid, c.edx), c.word);
  }
}

}  // namespace
}  // namespace cpu_feature_word_test

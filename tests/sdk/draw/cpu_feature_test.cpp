#include "sdk/draw/cpu_feature.h"

#include <gtest/gtest.h>

namespace cpu_feature_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

int probes = 0;

std::uint32_t ProbeWithMmxAndSse(bool* noCpuid) {
  ++probes;
  *noCpuid = false;
  return (1u << 23) | (1u << 25);
}

std::uint32_t ProbeWithoutCpuid(bool* noCpuid) {
  ++probes;
  *noCpuid = true;
  return 0xFFFFFFFF;  // not to be read
}

TEST(CCPUFeature, ProbesOnce) {
  probes = 0;
  CCPUFeature feature(&ProbeWithMmxAndSse);
  EXPECT_EQ(feature.GetFlags(), 12u);
  EXPECT_EQ(feature.GetFlags(), 12u);
  EXPECT_EQ(probes, 1);

  CCPUFeature old(&ProbeWithoutCpuid);
  EXPECT_EQ(old.GetFlags(), 1u);
}

TEST(CCPUFeature, SingletonReportsThisProcessor) {
  CCPUFeature* feature = CCPUFeature::GetInstance();
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(CCPUFeature::GetInstance(), feature);
#if defined(__x86_64__)
  // Every x86-64 processor has MMX, SSE and SSE2.
  EXPECT_EQ(feature->GetFlags(), 28u);
#endif
  CCPUFeature::DestroyInstance();
  CCPUFeature::DestroyInstance();  // a second call finds nothing to delete
}

}  // namespace
}  // namespace cpu_feature_test

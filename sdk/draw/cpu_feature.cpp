#include "sdk/draw/cpu_feature.h"

#include "platform/kernel/cpuid.h"

namespace tamskGameSDK3rd::Draw {

CCPUFeature::CCPUFeature() : probe_(&platform::ProbeCPUID) {}

std::uint32_t CCPUFeature::GetFlags() {
  std::uint32_t flags = flags_.load(std::memory_order_relaxed);
  if (flags == 0) {
    bool noCpuid = false;
    const std::uint32_t edx = probe_(&noCpuid);
    flags = CPUFeatureWord(noCpuid, edx);
    flags_.store(flags, std::memory_order_relaxed);
  }
  return flags;
}

}  // namespace tamskGameSDK3rd::Draw

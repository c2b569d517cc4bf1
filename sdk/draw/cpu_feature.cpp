#include "sdk/draw/cpu_feature.h"

#include "platform/kernel/cpuid.h"

namespace tamskGameSDK3rd::Draw {

namespace {

// The processor's EDX as the program's one choice of processor code sees it:
// where that choice is the plain code (platform::kPlainCodeSwitch), no MMX,
// SSE or SSE2, so that what the word chooses runs plain too.
std::uint32_t ProbeForChosenCode(bool* noCpuid) {
  const std::uint32_t edx = platform::ProbeCPUID(noCpuid);
  if (platform::ChosenProcessorCode() != platform::ProcessorCode::Plain) return edx;
  return edx & ~(kEdxMmx | kEdxSse | kEdxSse2);
}

}  // namespace

CCPUFeature::CCPUFeature() : probe_(&ProbeForChosenCode) {}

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

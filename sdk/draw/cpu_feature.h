// The processor feature word of the drawing layer, probed once.
#pragma once

#include <atomic>
#include <cstdint>

#include "sdk/core/singleton.h"
#include "sdk/draw/cpu_feature_word.h"

namespace tamskGameSDK3rd::Draw {

class CCPUFeature {
 public:
  // Answers noCpuid and EDX of CPUID function 1. The program's own probe
  // (the default) hides the vector bits where the plain code is chosen.
  using Probe = std::uint32_t (*)(bool* noCpuid);

  static CCPUFeature* GetInstance() { return Instance::GetInstance(); }
  static void DestroyInstance() { Instance::DestroyInstance(); }

  CCPUFeature();
  explicit CCPUFeature(Probe probe) : probe_(probe) {}

  // The feature word (CPUFeatureWord), probing on the first call. Takes no
  // lock: a second probe stores the same word.
  std::uint32_t GetFlags();

 private:
  using Instance = Singleton<CCPUFeature, CreationLock::CPUFeature>;

  Probe probe_;
  std::atomic<std::uint32_t> flags_{0};
};

}  // namespace tamskGameSDK3rd::Draw

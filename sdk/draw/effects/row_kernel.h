// Which form of an unscaled row the workers run: the generic instance, the
// operation one pixel at a time, or the operation's vector row kernel
// (SSE2 on x86-64, where the compiler's vector extension and the kernels'
// SSE2 builtins compile to it). The processor's feature word chooses, once
// per command; every kernel gives exactly the bytes of its generic instance.
#pragma once

#include <cstdint>

#include "sdk/draw/cpu_feature_word.h"

namespace tamskGameSDK3rd::Draw {

enum class RowKernel { Generic, Sse2 };

constexpr RowKernel RowKernelFor(std::uint32_t cpuFlags) {
  return (cpuFlags & CPU_SSE2) != 0 ? RowKernel::Sse2 : RowKernel::Generic;
}

// The kernel of this processor (CCPUFeature's word).
RowKernel SelectedRowKernel();

}  // namespace tamskGameSDK3rd::Draw

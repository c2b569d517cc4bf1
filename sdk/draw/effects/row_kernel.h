// Which form of an unscaled row the workers run: the generic instance, the
// operation one pixel at a time, or the operation's vector row kernel:
// SSE2 (on x86-64, where the compiler's vector extension and the kernels'
// SSE2 builtins compile to it), or AVX2 where an operation has an AVX2
// kernel and the processor runs it, its SSE2 kernel elsewhere. Chosen once
// per command; every kernel gives exactly the bytes of its generic instance.
#pragma once

#include <cstdint>

#include "sdk/draw/cpu_feature_word.h"

namespace tamskGameSDK3rd::Draw {

enum class RowKernel { Generic, Sse2, Avx2 };

// By the feature word's SSE2 bit and, as the word names no later extension,
// whether the processor and system run AVX2.
constexpr RowKernel RowKernelFor(std::uint32_t cpuFlags, bool avx2) {
  if ((cpuFlags & CPU_SSE2) == 0) {
    return RowKernel::Generic;
  }
  return avx2 ? RowKernel::Avx2 : RowKernel::Sse2;
}

// The kernel of this processor (CCPUFeature's word, and the AVX2 probe).
RowKernel SelectedRowKernel();

}  // namespace tamskGameSDK3rd::Draw

// Which form of an unscaled row the workers run: the generic instance, the
// operation one pixel at a time, or the operation's vector row kernel:
// SSE2 (on x86-64, where the compiler's vector extension and the kernels'
// SSE2 builtins compile to it), or AVX2 where an operation has an AVX2
// kernel and the processor runs it, its SSE2 kernel elsewhere; under
// AVX-512, an operation's AVX-512 kernel, else its AVX2 one. Chosen once
// per command; every kernel gives exactly the bytes of its generic instance.
#pragma once

#include <cstdint>

#include "sdk/draw/cpu_feature_word.h"

namespace tamskGameSDK3rd::Draw {

enum class RowKernel { Generic, Sse2, Avx2, Avx512 };

// Whether the kernel runs the AVX2 rows (AVX-512 includes them).
constexpr bool RunsAvx2(RowKernel kernel) {
  return kernel == RowKernel::Avx2 || kernel == RowKernel::Avx512;
}

// By the feature word's SSE2 bit and, as the word names no later extension,
// whether the processor and system run AVX2 and AVX-512 (foundation and
// byte/word instructions).
constexpr RowKernel RowKernelFor(std::uint32_t cpuFlags, bool avx2, bool avx512bw) {
  if ((cpuFlags & CPU_SSE2) == 0) {
    return RowKernel::Generic;
  }
  if (!avx2) {
    return RowKernel::Sse2;
  }
  return avx512bw ? RowKernel::Avx512 : RowKernel::Avx2;
}

// The kernel of this processor (CCPUFeature's word, and the AVX2 and
// AVX-512 probes).
RowKernel SelectedRowKernel();

}  // namespace tamskGameSDK3rd::Draw

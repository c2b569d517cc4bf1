// Which form of an unscaled row the workers run: the generic instance, the
// operation one pixel at a time, or the operation's vector row kernel:
// SSE2 (on x86-64, where the compiler's vector extension and the kernels'
// SSE2 builtins compile to it), or AVX2 where an operation has an AVX2
// kernel and the processor runs it, its SSE2 kernel elsewhere. Chosen once
// per command; every kernel gives exactly the bytes of its generic instance.
#pragma once

namespace tamskGameSDK3rd::Draw {

enum class RowKernel { Generic, Sse2, Avx2 };

// The kernel of the program's processor code (platform::ChosenProcessorCode):
// the generic instance where the plain code is chosen.
RowKernel SelectedRowKernel();

}  // namespace tamskGameSDK3rd::Draw

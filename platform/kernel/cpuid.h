// The processor's feature bits, as CPUID function 1 reports them in EDX, and
// the one choice of processor code that every twin row of the program
// follows.
#pragma once

#include "platform/windef.h"

namespace platform {

// Sets *noCpuid and answers 0 when the processor has no CPUID instruction;
// otherwise answers EDX of CPUID function 1.
DWORD ProbeCPUID(bool* noCpuid);

// True when the processor has AVX2 and the system saves its registers
// (CPUID function 7 and the enabled state XGETBV reports).
bool ProbeAVX2();

// The widest code a row built in twins runs: the plain twin, the SSE2 one or
// the AVX2 one.
enum class ProcessorCode { Plain, Sse2, Avx2 };

// The environment variable that forces the plain twin of every row, whatever
// the processor runs, when set to anything but "" or "0": the tests run once
// with it, so that the plain twins are tested on every machine.
inline constexpr const char* kPlainCodeSwitch = "KV_CPU_PLAIN";

// The code for the switch's value (null when unset) and what the processor
// runs.
ProcessorCode ProcessorCodeFor(const char* plainSwitch, bool sse2, bool avx2);

// The code of this process, chosen on the first call from the switch, SSE2
// in EDX of CPUID function 1 and ProbeAVX2, and kept.
ProcessorCode ChosenProcessorCode();

}  // namespace platform

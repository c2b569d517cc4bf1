// The processor's feature bits, as CPUID function 1 reports them in EDX.
#pragma once

#include "platform/windef.h"

namespace platform {

// Sets *noCpuid and answers 0 when the processor has no CPUID instruction;
// otherwise answers EDX of CPUID function 1.
DWORD ProbeCPUID(bool* noCpuid);

// True when the processor has AVX2 and the system saves its registers
// (CPUID function 7 and the enabled state XGETBV reports).
bool ProbeAVX2();

// True when the processor has AVX-512 foundation and byte/word instructions
// and the system saves the wide registers.
bool ProbeAVX512BW();

}  // namespace platform

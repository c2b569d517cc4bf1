// The processor's feature bits, as CPUID function 1 reports them in EDX.
#pragma once

#include "platform/windef.h"

namespace platform {

// Sets *noCpuid and answers 0 when the processor has no CPUID instruction;
// otherwise answers EDX of CPUID function 1.
DWORD ProbeCPUID(bool* noCpuid);

}  // namespace platform

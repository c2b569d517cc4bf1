/*
 * Chooses once which processor code twin the process runs. ChosenProcessorCode keeps, in a static
 * set on its first call, what ProcessorCodeFor makes of the environment switch, the SSE2 bit from
 * ProbeCPUID and ProbeAVX2. On other architectures both probes report nothing, so the choice is
 * Plain.
 */
#include "platform/kernel/cpuid.h"

#include <cstdlib>
#include <string_view>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform {

DWORD ProbeCPUID(bool* noCpuid) {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  // __get_cpuid tests the EFLAGS ID bit on 32-bit processors and answers 0
  // when CPUID is missing; x86-64 always has it.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
    *noCpuid = true;
    return 0;
  }
  *noCpuid = false;
  return edx;
#else
  *noCpuid = true;
  return 0;
#endif
}

bool ProbeAVX2() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

ProcessorCode ProcessorCodeFor(const char* plainSwitch, bool sse2, bool avx2) {
  const std::string_view forced = plainSwitch != nullptr ? plainSwitch : "";
  // Any switch value but "" or "0" forces Plain, as does missing SSE2. For example, "1" on an AVX2
  // machine gives Plain, and AVX2 without SSE2 also gives Plain.
  if ((!forced.empty() && forced != "0") || !sse2) return ProcessorCode::Plain;
  return avx2 ? ProcessorCode::Avx2 : ProcessorCode::Sse2;
}

ProcessorCode ChosenProcessorCode() {
  static const ProcessorCode code = [] {
    // Bit 26 of EDX from CPUID function 1.
    constexpr DWORD kEdxSse2 = 1u << 26;
    bool noCpuid = false;
    const DWORD edx = ProbeCPUID(&noCpuid);
    return ProcessorCodeFor(std::getenv(kPlainCodeSwitch), !noCpuid && (edx & kEdxSse2) != 0, ProbeAVX2());
  }();
  return code;
}

}  // namespace platform

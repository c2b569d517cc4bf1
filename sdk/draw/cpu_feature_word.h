// The processor feature word of the drawing layer, computed from what the
// CPUID probe answers.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd::Draw {

inline constexpr std::uint32_t CPU_NO_CPUID = 1;
inline constexpr std::uint32_t CPU_CPUID = 2;
inline constexpr std::uint32_t CPU_CMOV = 1;  // recorded only without MMX: 2 + 1
inline constexpr std::uint32_t CPU_MMX = 4;   // what the blend selection tests
inline constexpr std::uint32_t CPU_SSE = 8;
inline constexpr std::uint32_t CPU_SSE2 = 16;

// The bits of EDX of CPUID function 1 that the word reads.
inline constexpr std::uint32_t kEdxCmov = 1u << 15;
inline constexpr std::uint32_t kEdxMmx = 1u << 23;
inline constexpr std::uint32_t kEdxSse = 1u << 25;
inline constexpr std::uint32_t kEdxSse2 = 1u << 26;

// noCpuid and EDX of CPUID function 1 -> 1, 2, 3, 4, 12, 20 or 28.
constexpr std::uint32_t CPUFeatureWord(bool noCpuid, std::uint32_t edx) {
  if (noCpuid) {
    return CPU_NO_CPUID;  // EDX means nothing without CPUID
  }
  if ((edx & kEdxMmx) == 0) {
    return CPU_CPUID + ((edx & kEdxCmov) != 0 ? CPU_CMOV : 0);
  }
  std::uint32_t word = CPU_MMX;
  if ((edx & kEdxSse) != 0) {
    word |= CPU_SSE;
  }
  if ((edx & kEdxSse2) != 0) {
    word |= CPU_SSE2;
  }
  return word;
}

}  // namespace tamskGameSDK3rd::Draw

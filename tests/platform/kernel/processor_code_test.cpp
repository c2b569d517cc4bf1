#include <gtest/gtest.h>

#include "platform/kernel/cpuid.h"

namespace platform {
namespace {

// The switch forces the plain code whatever the processor runs; unset, empty
// or "0" leaves the choice to the processor: AVX2 where it runs AVX2, SSE2
// where it has SSE2 only, plain without SSE2 (AVX2 without SSE2 does not
// count).
TEST(ProcessorCode, TheSwitchForcesThePlainCodeElseTheProcessorChooses) {
  const struct {
    const char* plainSwitch;
    bool sse2, avx2;
    ProcessorCode code;
  } cases[] = {
      {nullptr, true, true, ProcessorCode::Avx2},   {nullptr, true, false, ProcessorCode::Sse2},
      {nullptr, false, false, ProcessorCode::Plain}, {nullptr, false, true, ProcessorCode::Plain},
      {"", true, true, ProcessorCode::Avx2},        {"0", true, true, ProcessorCode::Avx2},
      {"1", true, true, ProcessorCode::Plain},      {"1", true, false, ProcessorCode::Plain},
      {"yes", true, true, ProcessorCode::Plain},    {"00", true, true, ProcessorCode::Plain},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProcessorCodeFor(c.plainSwitch, c.sse2, c.avx2), c.code)
        << (c.plainSwitch ? c.plainSwitch : "(unset)") << " sse2 " << c.sse2 << " avx2 " << c.avx2;
  }
}

}  // namespace
}  // namespace platform

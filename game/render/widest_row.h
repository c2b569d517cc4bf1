// Row functions built twice, for AVX2 and for every x86-64 processor, with
// the choice made on the first call. A choice made while the program loads
// (an ifunc, as target_clones makes) runs before the thread sanitizer's run
// time is ready and crashes such a build.
#pragma once

#include "platform/kernel/cpuid.h"

namespace table {

// `Row` is an always-inlined function, so each twin holds its own copy of
// it, compiled for that processor.
template <auto Row, class... Args>
[[gnu::target("avx2")]] void RunRowAvx2(Args... args) {
  Row(args...);
}

template <auto Row, class... Args>
void RunRowPlain(Args... args) {
  Row(args...);
}

// Whether the AVX2 twins run: the program's one choice of processor code
// (platform::ChosenProcessorCode), which the tests also run plain.
inline bool RunsAvx2Rows() {
  static const bool avx2 = platform::ChosenProcessorCode() == platform::ProcessorCode::Avx2;
  return avx2;
}

// Runs `Row` in the widest vectors of the chosen processor code.
template <auto Row, class... Args>
void RunWidestRow(Args... args) {
  if (RunsAvx2Rows()) {
    RunRowAvx2<Row>(args...);
  } else {
    RunRowPlain<Row>(args...);
  }
}

}  // namespace table

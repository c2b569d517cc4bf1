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

// Runs `Row` in the widest vectors that the processor has.
template <auto Row, class... Args>
void RunWidestRow(Args... args) {
  static const bool avx2 = platform::ProbeAVX2();
  if (avx2) {
    RunRowAvx2<Row>(args...);
  } else {
    RunRowPlain<Row>(args...);
  }
}

}  // namespace table

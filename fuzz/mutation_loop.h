// The in-process fuzzing mode of every harness: it replays the corpus, then
// runs mutated copies of its inputs through LLVMFuzzerTestOneInput until the
// time is up, keeping a mutant that reaches new coverage as a new corpus
// input. Built with the sanitizers, each run is checked as it happens. A
// crash, a sanitizer report or a run longer than the time-out saves the
// input under the findings folder and ends the process with a failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "fuzz/input_mutator.h"

namespace fuzz {

struct LoopOptions {
  double seconds = 60;          // how long to mutate, in CPU time
  double timeout_seconds = 10;  // the longest one input may run
  uint64_t seed = 1;
  size_t max_input_size = size_t{1} << 20;
  std::filesystem::path findings;  // where a failing input is saved
};

// 0 when the time ran out with no finding (a finding never returns).
int RunMutationLoop(const LoopOptions& options, std::vector<Input> corpus);

}  // namespace fuzz

// Edge coverage of the code under test, for the mutation loop. The fuzz
// build compiles the code with GCC's -fsanitize-coverage=trace-pc, which
// calls __sanitizer_cov_trace_pc at every basic block; each call counts the
// edge from the previous block in a small map, as AFL does. In a build
// without that option the map stays empty and the loop mutates blindly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

class CoverageMap {
 public:
  CoverageMap();

  // Clears the counts before an input runs.
  void Reset();
  // Folds the counts of the last run into what was seen before: true when
  // an edge ran for the first time, or a number of times of a new order of
  // magnitude.
  bool MergeNew();
  // Edges seen so far.
  size_t EdgesSeen() const;

 private:
  std::vector<uint8_t> seen_;  // per edge, the union of the count classes seen
};

}  // namespace fuzz

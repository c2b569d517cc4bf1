// Random changes of a fuzz input, in the manner of AFL's havoc stage: a
// stack of bit flips, byte and word replacements with boundary values,
// small additions, inserted, deleted and repeated runs, and pieces spliced in
// from other inputs of the corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace fuzz {

using Input = std::vector<uint8_t>;

class InputMutator {
 public:
  InputMutator(uint64_t seed, size_t max_size) : random_(seed), max_size_(max_size) {}

  // Applies one to sixteen changes to the input; `others` supplies pieces
  // to splice in (it may be empty). The result holds at most max_size bytes.
  void Mutate(Input& input, const std::vector<Input>& others);

  // A number below the bound (which must be above zero).
  size_t Below(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(random_); }

 private:
  void MutateOnce(Input& input, const std::vector<Input>& others);
  void PutWord(Input& input, size_t at, uint32_t value, size_t bytes, bool big_endian);

  std::mt19937_64 random_;
  size_t max_size_;
};

}  // namespace fuzz

/*
 * Applies a random stack of edits to a byte vector. Mutate picks how many edits to make, runs
 * MutateOnce that many times and trims the result to max_size_. Each MutateOnce chooses one of
 * eleven kinds of edit: bit, byte and word overwrites, small additions, inserted, deleted and
 * repeated runs, truncation, or a splice from another input. All choices are drawn through Below
 * from the one generator seeded at construction.
 */
#include "fuzz/input_mutator.h"

#include <algorithm>
#include <iterator>

namespace fuzz {
namespace {

// Values at the edges of what a parser checks: zero, signs, the limits of
// 8, 16 and 32 bits, and the bytes that end or split names and lines.
constexpr uint8_t kInterestingBytes[] = {0,    1,    2,    0x0A, 0x0D, 0x09, 0x20, '\\', '/',  '.', ':',
                                         '=',  ';',  '[',  ']',  '"',  '#',  0x7F, 0x80, 0x81, 0x9F, 0xE0,
                                         0xFC, 0xFE, 0xFF};
// Only the low 2 or 4 bytes are stored, so 0x10000 written as 2 bytes becomes 00 00.
constexpr uint32_t kInterestingWords[] = {0,          1,          2,          0x7F,       0x80,       0xFF,
                                          0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,    0x7FFFFFFF,
                                          0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 16,         64,         1000,
                                          1024,       4096,       32768,      0x3FFFFFFF};

}  // namespace

void InputMutator::Mutate(Input& input, const std::vector<Input>& others) {
  // Below(5) gives 0 to 4, so count is 1, 2, 4, 8 or 16.
  const size_t count = size_t{1} << Below(5);
  for (size_t i = 0; i < count; ++i) MutateOnce(input, others);
  // Trimming happens only after all edits, so an input may pass max_size_ between edits.
  if (input.size() > max_size_) input.resize(max_size_);
}

void InputMutator::PutWord(Input& input, size_t at, uint32_t value, size_t bytes, bool big_endian) {
  for (size_t i = 0; i < bytes && at + i < input.size(); ++i) {
    // Big-endian writes the high byte first: 0x7FFF as 2 bytes is 7F FF, little-endian FF 7F; the
    // loop bound cuts a word short at the input's end.
    const size_t shift = 8 * (big_endian ? bytes - 1 - i : i);
    input[at + i] = static_cast<uint8_t>(value >> shift);
  }
}

void InputMutator::MutateOnce(Input& input, const std::vector<Input>& others) {
  const auto random_byte = [&] { return static_cast<uint8_t>(Below(256)); };
  const auto position = [&] { return Below(input.size()); };
  // Lengths favour short runs: 1-4 bytes most of the time, up to a quarter
  // of the input (or 64 bytes) otherwise.
  const auto run_length = [&] {
    // Three draws in four give 1 to 4; otherwise the bound is at least 64, so a 1000-byte input
    // allows runs up to 250.
    return Below(4) != 0 ? 1 + Below(4) : 1 + Below(std::max<size_t>(input.size() / 4, 64));
  };
  // Below needs a bound above zero and position() uses the size, so an empty input only gains one
  // byte.
  if (input.empty()) {
    input.push_back(random_byte());
    return;
  }
  // Draws of 10 fall to the default case, the splice.
  switch (Below(11)) {
    case 0:
      input[position()] ^= static_cast<uint8_t>(1u << Below(8));
      break;
    case 1:
      input[position()] = random_byte();
      break;
    case 2:
      input[position()] = kInterestingBytes[Below(std::size(kInterestingBytes))];
      break;
    case 3: {
      const size_t bytes = Below(2) != 0 ? 2 : 4;
      PutWord(input, position(), kInterestingWords[Below(std::size(kInterestingWords))], bytes, Below(2) != 0);
      break;
    }
    case 4: {
      const size_t at = position();
      // delta runs from -17 to 17, wrapping modulo 256.
      const int delta = static_cast<int>(Below(35)) - 17;
      input[at] = static_cast<uint8_t>(input[at] + delta);
      break;
    }
    case 5: {
      // The bound is size plus one so a run can also be appended at the end.
      const size_t at = Below(input.size() + 1);
      Input bytes(run_length());
      for (uint8_t& b : bytes) b = random_byte();
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
      break;
    }
    case 6: {
      const size_t at = Below(input.size() + 1);
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), run_length(), random_byte());
      break;
    }
    case 7: {
      const size_t at = position();
      // Clamped so the erase stays inside the input; it can empty the input, which the next
      // MutateOnce handles.
      const size_t length = std::min(run_length(), input.size() - at);
      input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                  input.begin() + static_cast<std::ptrdiff_t>(at + length));
      break;
    }
    case 8: {  // a piece of the input repeated elsewhere in it
      const size_t from = position();
      const size_t length = std::min(run_length(), input.size() - from);
      // The piece is copied out first because inserting into input invalidates iterators into it.
      const Input piece(input.begin() + static_cast<std::ptrdiff_t>(from),
                        input.begin() + static_cast<std::ptrdiff_t>(from + length));
      const size_t to = Below(input.size() + 1);
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(to), piece.begin(), piece.end());
      break;
    }
    case 9:
      // Keeps between 1 and size bytes.
      input.resize(position() + 1);
      break;
    default: {  // a piece of another input, over or into this one
      if (others.empty()) break;
      const Input& other = others[Below(others.size())];
      if (other.empty()) break;
      const size_t from = Below(other.size());
      const size_t length = std::min(run_length(), other.size() - from);
      const auto piece = other.begin() + static_cast<std::ptrdiff_t>(from);
      const size_t to = position();
      if (Below(2) != 0) {
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(to), piece,
                     piece + static_cast<std::ptrdiff_t>(length));
      } else {
        // An overwrite that runs past the end grows the input to fit the piece.
        input.resize(std::max(input.size(), to + length));
        std::copy(piece, piece + static_cast<std::ptrdiff_t>(length), input.begin() + static_cast<std::ptrdiff_t>(to));
      }
      break;
    }
  }
}

}  // namespace fuzz

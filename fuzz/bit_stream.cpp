// Feeds outside text to every bit-stream reader and to the record loaders. Whatever a reader accepts
// must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/rules/bit_stream.h"
#include "game/rules/hand_result.h"
#include "game/rules/serializable.h"

using namespace rules;

namespace {

// Reads a T at start, writes it back out, then reads that output from position 0. The program
// aborts when the first read returns a position before start, when the second read stops short of
// the whole output, or when the two values differ.
template <class T>
void CheckRoundTrip(const std::string& text, size_t start) {
  T first{};
  const size_t end = bit_stream::Read(text, start, first);
  if (end < start) std::abort();
  std::string again;
  bit_stream::Write(again, first);
  T second{};
  if (bit_stream::Read(again, 0, second) != again.size()) std::abort();
  if (!(first == second)) std::abort();
}

void ReadEverything(const std::string& text, size_t start) {
  CheckRoundTrip<int32_t>(text, start);
  CheckRoundTrip<uint32_t>(text, start);
  CheckRoundTrip<int8_t>(text, start);
  CheckRoundTrip<bool>(text, start);
  CheckRoundTrip<std::string>(text, start);
  CheckRoundTrip<std::pair<int32_t, std::string>>(text, start);
  CheckRoundTrip<std::vector<int32_t>>(text, start);
  CheckRoundTrip<std::set<int32_t>>(text, start);
  CheckRoundTrip<std::multiset<int32_t>>(text, start);
  CheckRoundTrip<std::map<int32_t, int32_t>>(text, start);
  CheckRoundTrip<std::vector<std::string>>(text, start);
  CheckRoundTrip<std::map<std::string, int32_t>>(text, start);
  CheckRoundTrip<KeyValueMap>(text, start);
  CheckRoundTrip<std::multimap<std::string, std::string>>(text, start);
  CheckRoundTrip<std::bitset<34>>(text, start);
  // The array read's result is not checked; it only runs the reader over five slots.
  int32_t values[5] = {};
  BitStreamReadInt32Array(text, start, values, 5);
  // Records nest: a hand result holds five meld records.
  rules::CHandResult result;
  // The record is read and written again with no comparison, so only the loaders' own bounds are
  // exercised here.
  BitStreamReadRecord(text, start, result);
  std::string saved;
  BitStreamWriteRecord(saved, result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadEverything(text, 0);
  // A second pass from the middle makes every reader start at a nonzero offset. For a size of 7 it
  // starts at 3; for a size of 1, size / 2 would be 0 and only repeat the first pass.
  if (size > 1) ReadEverything(text, size / 2);
  return 0;
}

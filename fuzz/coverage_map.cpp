#include "fuzz/coverage_map.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr size_t kMapSize = size_t{1} << 16;

uint8_t g_counts[kMapSize];
uintptr_t g_previous_block = 0;

// A count as one bit per order of magnitude: 1, 2, 3, 4-7, 8-15, 16-31,
// 32-127, 128 and more. A loop that runs a few more times is no news.
uint8_t CountClass(uint8_t count) {
  if (count <= 3) return count == 0 ? 0 : static_cast<uint8_t>(1u << (count - 1));
  if (count < 32) return static_cast<uint8_t>(1u << std::bit_width(count));
  return count < 128 ? 64 : 128;
}

}  // namespace

// Called by the instrumented code; it must not be instrumented itself.
extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
  const auto block = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  const size_t edge = (block ^ g_previous_block) & (kMapSize - 1);
  if (g_counts[edge] != 255) ++g_counts[edge];
  g_previous_block = block >> 1;
}

namespace fuzz {

CoverageMap::CoverageMap() : seen_(kMapSize, 0) {}

void CoverageMap::Reset() {
  std::memset(g_counts, 0, sizeof g_counts);
  g_previous_block = 0;
}

bool CoverageMap::MergeNew() {
  bool fresh = false;
  for (size_t i = 0; i < kMapSize; ++i) {
    if (g_counts[i] == 0) continue;
    const uint8_t bit = CountClass(g_counts[i]);
    if ((seen_[i] & bit) == 0) {
      seen_[i] |= bit;
      fresh = true;
    }
  }
  return fresh;
}

size_t CoverageMap::EdgesSeen() const {
  return static_cast<size_t>(std::count_if(seen_.begin(), seen_.end(), [](uint8_t s) { return s != 0; }));
}

}  // namespace fuzz

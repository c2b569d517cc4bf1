// The 110 named counters of a seat's whole game, and the names under which
// they are exchanged with the game service.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace rules {

inline constexpr int STATISTICS_KEY_COUNT = 110;
// The spare counter that the empty name maps to.
inline constexpr int STATISTICS_SPARE_INDEX = 110;

// Counters 0-109 named by StatisticsKeyTable, then the spare.
using StatisticsRecord = std::array<int32_t, STATISTICS_KEY_COUNT + 1>;

extern const std::array<const char*, STATISTICS_KEY_COUNT> StatisticsKeyTable;

// Name to counter index, the empty name included; built once on first use.
const std::map<std::string, int>& StatisticsKeyIndex();
void BuildStatisticsKeyIndex();
void ClearStatisticsKeyIndex();
// The counter index of a name, or -1 for a name that is not a counter.
int StatisticsIndexOf(const std::string& name);

}  // namespace rules

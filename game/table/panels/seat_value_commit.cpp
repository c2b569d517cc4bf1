/*
 * Copies the pending seat values into the global table once: the pending mark is cleared before
 * the writes, so a later call returns false until new values are marked.
 */
#include "game/table/panels/seat_value_commit.h"

#include "game/frame/game_data.h"
#include "game/rules/table.h"

namespace app {

bool CommitSeatValues(CGameData& data) {
  if (!data.seat_values_pending) return false;
  data.seat_values_pending = false;
  rules::CTable& table = GetGlobalTable();
  for (int seat = 0; seat < rules::SEAT_COUNT; ++seat) {
    rules::CSeatStats& stats = table.stats[seat];
    stats.up_hsc = data.pending_seat_values[0][seat];
    stats.up_rnk = data.pending_seat_values[1][seat];
    stats.up_rtt = data.pending_seat_values[2][seat];
  }
  return true;
}

}  // namespace app

/*
 * RankSeats inverts each seat's up_rnk into two arrays. The first seat with a rank keeps it, and
 * seats left over take the free ranks in order, so every entry is filled. For up_rnk {2, 2, 0, 5},
 * seatByRank becomes {2, 1, 0, 3}.
 */
#include "game/scenes/after_match_ranking.h"

#include "game/rules/table.h"

namespace app {

AfterMatchRanking RankSeats(const rules::CTable& table) {
  AfterMatchRanking ranking;
  ranking.seatByRank.fill(-1);
  ranking.rankBySeat.fill(-1);
  for (int rank = 0; rank < 4; ++rank) {
    for (int seat = 0; seat < 4; ++seat) {
      if (table.stats[seat].up_rnk == rank) {
        ranking.seatByRank[rank] = seat;
        ranking.rankBySeat[seat] = rank;
        break;
      }
    }
  }
  for (int seat = 0; seat < 4; ++seat) {
    if (ranking.rankBySeat[seat] >= 0) continue;
    for (int rank = 0; rank < 4; ++rank) {
      if (ranking.seatByRank[rank] >= 0) continue;
      ranking.seatByRank[rank] = seat;
      ranking.rankBySeat[seat] = rank;
      break;
    }
  }
  if (table.HasViewSeat()) ranking.ownRank = ranking.rankBySeat[table.viewSeat];
  return ranking;
}

int SeatShownAt(const rules::CTable& table, int position) {
  if (!table.HasViewSeat()) return position;
  const int seat = table.stats[table.viewSeat].up_r2i[position];
  // A view seat whose up_r2i entry is not a seat falls back to the position itself.
  return rules::IsSeat(seat) ? seat : position;
}

}  // namespace app

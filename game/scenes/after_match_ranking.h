// The final ranking of a finished online game as the after-match panel shows
// it: which seat holds each rank and which rank the player holds.
#pragma once

#include <array>

namespace rules {
class CTable;
}

namespace app {

struct AfterMatchRanking {
  std::array<int, 4> seatByRank{};
  std::array<int, 4> rankBySeat{};
  // -1 when the table is not seen from one of its seats.
  int ownRank = -1;
};

// Each rank goes to the first seat whose final rank ("up_rnk") it is. The
// ranks come from the service and should be 0 to 3 once each; a seat whose
// rank is out of range or already taken gets the lowest rank that no seat
// holds, in seat order, so every entry names a seat.
AfterMatchRanking RankSeats(const rules::CTable& table);

// The seat shown at display position 0..3 to the player ("up_r2i"), or the
// position itself when the table has no view seat or the entry is no seat.
int SeatShownAt(const rules::CTable& table, int position);

}  // namespace app

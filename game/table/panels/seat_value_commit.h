// Seat values that the online service sends for a resumed table wait in the
// game data until they are written into the global table's seats at once.
#pragma once

namespace app {

struct CGameData;

// When values are pending: clears the mark, writes each seat's three
// pending values (score, rank, think-time allowance) into its statistics
// and answers true; otherwise false.
bool CommitSeatValues(CGameData& data);

}  // namespace app

/*
 * Writes seat marks into the model: seats are wrapped into 0..3, except the result marks, which
 * need real seats; marksShown is set even when no mark is written.
 */
#include "game/table/panels/table_info_model.h"

#include "game/rules/table_listener.h"
#include "game/table/panels/seat_geometry.h"

namespace app {

void TableInfoModel::SetFirstDealer(int seat) { firstDealerSeat = WrapSeat(seat); }

void TableInfoModel::SetReadyMark(int seat, bool ready) { readyMark[WrapSeat(seat)] = ready; }

void TableInfoModel::SetHandResultMarks(int winner, int discarder) {
  marksShown = true;
  // A winner that is not a seat leaves every result mark as it was.
  if (!rules::IsSeat(winner)) return;
  if (rules::IsSeat(discarder)) {
    resultMark[winner] = MARK_RON;
    resultMark[discarder] = MARK_DEALT_IN;
  } else {
    resultMark[winner] = MARK_TSUMO;
  }
}

}  // namespace app

/*
 * Produces the texts shown over the four seat scores: each seat's points, and a second text for
 * the view key. The second text is the player's placing for seat 0 and the difference from the
 * player's score for the other seats. ShowScoreChanges renders both texts for every seat and marks
 * the panel's changes as shown.
 */
#include "game/table/panels/score_changes.h"

#include <array>

#include "game/table/panels/panel_text.h"
#include "game/table/panels/table_info_panel.h"

namespace app {
namespace {

constexpr std::array<const char*, 4> kPlacings = {"トップ", "２着", "３着", "ラス"};
const PanelTextStyle kScoreStyle = {28, 0xFFFFFF, 0, 1, 1, kFaceMincho, 700};

}  // namespace

std::string ScoreDifferenceText(int difference) {
  if (difference == 0) return "±0点";
  if (difference > 0) return "＋" + std::to_string(difference) + "点";
  // Negation is done in long long so that the lowest int still prints as a positive number; -1500
  // gives "－1500点".
  return "－" + std::to_string(-static_cast<long long>(difference)) + "点";
}

std::string PlacingText(const std::array<int, 4>& scores, int first_dealer_seat) {
  const int start = first_dealer_seat >= 0 && first_dealer_seat < 4 ? first_dealer_seat : 0;
  int above = 0;
  bool passed_player = false;
  for (int k = 0; k < 4; ++k) {
    const int seat = (start + k) % 4;
    if (seat == 0) {
      passed_player = true;
      continue;
    }
    // Seats before the player in the order win ties, seats after need strictly more. For scores
    // {25000, 25000, 30000, 20000} with dealer 1, the order 1,2,3,0 puts two seats above, giving
    // "３着".
    if (passed_player ? scores[seat] > scores[0] : scores[seat] >= scores[0]) ++above;
  }
  return kPlacings[above];
}

void ShowScoreChanges(CTableInfoPanel& panel, const std::array<int, 4>& scores) {
  panel.scoreChangesShown_ = true;
  for (int seat = 0; seat < 4; ++seat) {
    CTableInfoPanel::ScoreChangeText& change = panel.scoreChanges_[seat];
    // The layer is flipped for each seat on every call, alongside re-rendering both texts.
    change.layer ^= 1;
    RenderPanelText(change.shown, kScoreStyle, std::to_string(scores[seat]) + "点");
    RenderPanelText(change.pressed, kScoreStyle,
                    seat == 0 ? PlacingText(scores, panel.Model().firstDealerSeat)
                              : ScoreDifferenceText(scores[seat] - scores[0]));
    change.point = SeatPoint(seat, 88, 352);
  }
}

}  // namespace app

// The texts the table information panel shows over each seat's score when
// the scores change: the score itself and, while the player holds the view
// key, the difference to the player (or the player's placing).
#pragma once

#include <array>
#include <string>

namespace app {

class CTableInfoPanel;

// "±0点", "＋N点" or "－N点" for a seat's score less the player's.
std::string ScoreDifferenceText(int difference);

// The player's placing among scores indexed by relative seat (0 the
// player): "トップ", "２着", "３着" or "ラス". On equal points a seat that
// comes before the player in the seat order from the first dealer ranks
// above; with no first dealer set (-1) the order starts at the player.
std::string PlacingText(const std::array<int, 4>& scores, int first_dealer_seat);

// Renders both texts of every seat and shows them.
void ShowScoreChanges(CTableInfoPanel& panel, const std::array<int, 4>& scores);

}  // namespace app

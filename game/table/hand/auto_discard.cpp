#include "game/table/hand/auto_discard.h"

#include <vector>

#include "game/rules/computer_player_rating.h"
#include "game/rules/shanten.h"

namespace app {
namespace {

// Above every rating the rater gives.
constexpr int kNoRating = 0x10000;

}  // namespace

int ChooseAutoDiscard(const rules::TileVector& tiles, std::span<const int> displayPos, std::span<const bool> locked) {
  const int n = static_cast<int>(tiles.size());
  if (n == 0) return -1;
  const int drawn = n - 1;
  const rules::TileVector beforeDraw(tiles.begin(), tiles.end() - 1);
  // A locked drawn tile (a swap-locked tile after a call) cannot keep the
  // tenpai; the rating then chooses among the others.
  if (!locked[drawn] && rules::CalcShanten(beforeDraw) == 0) return drawn;

  std::vector<int> ratings;
  rules::RateDiscardsByShanten(ratings, tiles);
  int best = kNoRating;
  int chosen = -1;
  for (int p = 0; p < n; ++p) {
    for (int s = 0; s < n; ++s) {
      if (displayPos[s] != p) continue;
      // An equal rating replaces the choice: the rightmost of a tie wins.
      if (ratings[s] <= best && !locked[s]) {
        chosen = s;
        best = ratings[s];
      }
      break;
    }
  }
  return chosen;
}

}  // namespace app

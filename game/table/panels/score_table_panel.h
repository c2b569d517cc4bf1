// CScoreTablePanel: the score-table page of a won hand. The hand is taken
// apart into its melds with their fu categories and the fu items, the score
// table of the winner's case is shown with the hand's column and row (or
// limit row) highlighted, and the payment is written out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/frame/task.h"
#include "game/rules/hand_result.h"

namespace app {

// A highlight over the score table.
struct ScoreTableMark {
  int x;
  int y;
  int width;
  int height;
  std::uint32_t colour;
  int z;
  bool operator==(const ScoreTableMark&) const = default;
};

// The han column and fu row of a hand of at most 4 han, or the limit row
// (0 mangan .. 4 kazoe yakuman, 6 yakuman) above that.
std::vector<ScoreTableMark> ScoreTableMarks(int han, int fu, int limit_row);

// The limit row of a hand: 6 for a yakuman, else by han from 0 (6 han or
// less) to 4 (13 or more).
int ScoreTableLimitRow(const rules::CHandResult& result);

// "N点", and for a tsumo what each payer pays: the dealer's "（N点オール）"
// or "（親N点 子M点）".
std::string ScorePaymentText(const rules::CHandResult& result);

class CScoreTablePanel : public CTask {
 public:
  explicit CScoreTablePanel(const rules::CHandResult& result);

  void OnDraw() override;

 private:
  // The melds and the fu row of a hand of the normal shape.
  void AddNormalHand(const rules::CHandResult& result);

  int han_;
  int fu_;
  int limit_row_;
};

}  // namespace app

// CYakuScorePanel: the score of a won hand, built up line by line: each yaku
// with its han (a yakuman's name spelt out a character at a time), the
// running han total, then the fu and han, the points, honba and deposit,
// the total in a green box and the limit name, beside the dora and ura-dora
// indicators.
#pragma once

#include <deque>
#include <string>

#include "game/frame/task.h"
#include "game/rules/hand_result.h"
#include "game/rules/puzzle_wall.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

class CYakuScorePanel : public CTask {
 public:
  static constexpr int kLineSound = 2;
  static constexpr int kStepFrames = 10;
  static constexpr int kIndicatorPairs = 5;

  // Honba and deposit come from the table model. The problem's wall (may
  // be null: every indicator a back) gives the indicator tiles.
  CYakuScorePanel(const rules::CHandResult& result, const rules::CPuzzleWall* wall);

  // A line every 11 frames; the score one step after the last line.
  void OnMove() override;
  void OnDraw() override;

  // The yaku shown in order: 3..55 as they stand, then dora, red and ura.
  static std::deque<int> YakuOrder(const rules::YakuSet& yaku);

  bool done = false;
  int points = 0;
  int fuShown;
  int hanTotal = 0;
  int total = 0;
  int honba;
  int deposit;
  int steps = 0;
  int delay = kStepFrames;
  // Byte position inside a yakuman name being spelt out.
  size_t charPos = 0;
  std::deque<int> yakuQueue;
  std::string listText;
  std::string scoreText;
  rules::CHandResult result;
  int limitIndex = -1;
  CTextFastPlane listPlane;
  CTextFastPlane scorePlane;
  CTextFastPlane totalPlane;
  CTextFastPlane limitPlane;

 private:
  // Adds the next line (or character); true when no yaku is left.
  bool ShowNextLine();
  void ShowScore();
  void AddIndicators(const rules::CPuzzleWall* wall);
};

}  // namespace app

// CResultCaptionPanel: the name of a hand's end that is not a win, in large
// letters at the table centre.
#pragma once

#include <string>

#include "game/frame/task.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

// How a hand ended.
enum HandEndKind : int {
  HAND_END_NONE = 0,
  HAND_END_NINE_TERMINALS = 1,
  HAND_END_RON = 2,
  HAND_END_TSUMO = 3,
  HAND_END_FOUR_WINDS = 4,
  HAND_END_FOUR_KANS = 5,
  HAND_END_NAGASHI_MANGAN = 6,
  HAND_END_EXHAUSTIVE_DRAW = 7,
};
inline constexpr int kHandEndKindCount = 8;

// Wins show their yaku and score; every other end its caption.
constexpr bool IsWinEnd(int kind) { return kind == HAND_END_RON || kind == HAND_END_TSUMO; }

// The caption of a kind; "終　了" for a kind outside the table.
std::string HandEndCaption(int kind);

class CResultCaptionPanel : public CTask {
 public:
  explicit CResultCaptionPanel(int kind);

  void OnDraw() override;

  CTextFastPlane caption;
};

}  // namespace app

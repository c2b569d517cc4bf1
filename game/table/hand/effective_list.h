// Puts the effective tiles of a discard into the effective-tile panel: its
// entries, the summary and the layout for their number.
#pragma once

#include <string>

#include "game/table/hand/hand_analysis.h"

namespace app {

class CEffectiveTilePanel;

// The summary line (Shift_JIS): whether the discard keeps or raises the
// shanten, the kinds and the copies; "有効牌なし" with no kind.
std::string EffectiveSummaryText(const EffectiveTiles& effective);

void FillEffectiveList(CEffectiveTilePanel& panel, const EffectiveTiles& effective);

}  // namespace app

// Puts the effective tiles of a discard into the effective-tile panel: its
// entries, the summary and the layout for their number.
#pragma once

#include "game/table/hand/hand_analysis.h"

namespace app {

class CEffectiveTilePanel;

void FillEffectiveList(CEffectiveTilePanel& panel, const EffectiveTiles& effective);

}  // namespace app

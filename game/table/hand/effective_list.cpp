#include "game/table/hand/effective_list.h"

#include "game/table/panels/effective_tile_panel.h"

namespace app {

void FillEffectiveList(CEffectiveTilePanel& panel, const EffectiveTiles& effective) {
  panel.count = 0;
  for (const EffectiveTiles::Entry& entry : effective.entries) panel.AddEffectiveKind(entry.kind, entry.copies);
  panel.SetEffectiveSummary(effective.summary, effective.goesBack);
  panel.LayoutEffectiveList();
}

}  // namespace app

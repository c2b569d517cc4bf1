/*
 * Fills the effective-tile panel from an EffectiveTiles result: each entry is added in order, then
 * the summary text with its goes-back flag is set, then the list is laid out.
 */
#include "game/table/hand/effective_list.h"

#include <cstdio>

#include "game/table/panels/effective_tile_panel.h"

namespace app {

std::string EffectiveSummaryText(const EffectiveTiles& effective) {
  if (effective.entries.empty()) return "有効牌なし";
  char text[64];
  // The mark shows whether the discard raises the shanten; kinds are padded to two columns and
  // copies to three.
  std::snprintf(text, sizeof text, "向聴数 %s%2d種 %3d枚", effective.goesBack ? "×  " : "○  ",
                static_cast<int>(effective.entries.size()), effective.total);
  return text;
}

void FillEffectiveList(CEffectiveTilePanel& panel, const EffectiveTiles& effective) {
  panel.count = 0;
  for (const EffectiveTiles::Entry& entry : effective.entries) panel.AddEffectiveKind(entry.kind, entry.copies);
  panel.SetEffectiveSummary(EffectiveSummaryText(effective), effective.goesBack);
  panel.LayoutEffectiveList();
}

}  // namespace app

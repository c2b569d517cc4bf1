// Fills the four player plates of the table information panel from the
// seat records of the table (a table with live players) and rebuilds the
// players' profile cards with them.
#pragma once

namespace rules {
class CTable;
}

namespace app {

class CTableInfoPanel;

// The highest counts a plate shows.
inline constexpr int kPlateMedalCap = 999;
inline constexpr int kPlateBeltCap = 99;

// Builds the plate of every seat, relative to the player, from the record of
// the seat shown there, flips each plate's layer so that all its sprites are
// added anew, rebuilds the profile cards and shows the plates.
void BuildPlates(CTableInfoPanel& panel, const rules::CTable& table);

// The level of the plate at `position` (0 to 3) after the match.
void RefreshLevelText(CTableInfoPanel& panel, const rules::CTable& table, int position);

}  // namespace app

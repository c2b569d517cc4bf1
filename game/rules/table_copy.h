// The deep copy of a whole table: the destination gets its own wall and
// command objects, and every back pointer of its parts names the destination.
#pragma once

#include "game/rules/table.h"

namespace rules {

// Makes `destination` an independent copy of `source`: new wall and command
// objects where the source has them (and none where it has none), every part
// copied member by member and pointed at `destination`. Copying a table onto
// itself changes nothing. The source is const so that the two tables cannot
// be passed the other way round.
void CopyTable(CTable& destination, const CTable& source);

}  // namespace rules

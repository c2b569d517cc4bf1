// Erasing the player's records from the options screen: the record in
// memory goes back to its defaults and the file goes away, or, where it
// cannot be deleted, is replaced by the defaults, so that the old records
// never come back at the next start.
#pragma once

#include "game/frame/play_record.h"

namespace app {

// Deletes the record's file and resets the record; a missing file is
// already erased. When the file stays, the defaults are saved over it in one
// step. False only when the old file is still there as it was; the record
// then stays too, as the file holds it.
bool ErasePlayRecord(PlayRecord& record);

}  // namespace app

// What the player is told about the play-record file, in message boxes: a
// save that failed, with its reason, where the file lives and that the
// examination was not added to the records, and a damaged file that was set
// aside at start, with where it now is. Paths are shown as the host system
// names them, so that the player can find the files.
#pragma once

#include <string>

#include "game/frame/play_record.h"
#include "game/frame/play_record_file.h"

namespace app {

inline constexpr char kSaveFailedCaption[] = "成績保存";
inline constexpr char kDamagedRecordCaption[] = "成績読み込み";

// The text of the box for a failed save.
std::string SaveFailedText(const PlayRecordSave& save);

// The text of the box for a damaged file found at start; empty when the
// load found none.
std::string DamagedRecordText(const PlayRecordLoad& load);

// Shows the box of a failed save and returns once the player has closed
// it; nothing for a save that succeeded.
void TellSaveFailure(const PlayRecordSave& save);

}  // namespace app

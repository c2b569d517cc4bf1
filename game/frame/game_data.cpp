/*
 * Builds the state all scenes share and keeps the table the game is played on, into which a saved
 * table is copied once.
 */
#include "game/frame/game_data.h"

#include "game/frame/play_record_notices.h"
#include "game/rules/table_copy.h"

namespace app {

CGameData::CGameData() {
  ResetExamTally(exam_tally);
  SetPlayRecordDefaults(play_record);
  play_record_notice = DamagedRecordText(LoadPlayRecord(play_record));
}

CGameDataHandle MakeGameDataHandle(CGameData* data, bool owner) { return CGameDataHandle(data, owner); }

rules::CTable& GetGlobalTable() {
  static rules::CTable table;
  return table;
}

bool ApplySavedTable(CGameData& data) {
  if (!data.saved_table_present) return false;
  // Cleared before the copy, so a second call answers false.
  data.saved_table_present = false;
  rules::CopyTable(GetGlobalTable(), data.saved_table);
  return true;
}

}  // namespace app

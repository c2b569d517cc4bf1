#include "game/scenes/play_record_eraser.h"

#include <string>

#include "game/frame/play_record_file.h"
#include "sdk/file/file_operations.h"

namespace app {

bool ErasePlayRecord(PlayRecord& record) {
  SetPlayRecordDefaults(record);
  const std::string path = PlayRecordPath();
  if (tamskGameSDK3rd::DeleteFileAt(path) || !tamskGameSDK3rd::SomethingAtPath(path)) return true;
  return static_cast<bool>(SavePlayRecord(record));
}

}  // namespace app

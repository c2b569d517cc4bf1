/*
 * The three ways to erase are tried in order, stopping at the first that works: delete the file,
 * find it already absent, or save the defaults over it. Only then does memory take the defaults.
 */
#include "game/scenes/play_record_eraser.h"

#include <string>

#include "game/frame/play_record_file.h"
#include "sdk/file/file_operations.h"

namespace app {

bool ErasePlayRecord(PlayRecord& record) {
  PlayRecord defaults;
  SetPlayRecordDefaults(defaults);
  const std::string path = PlayRecordPath();
  const bool erased = tamskGameSDK3rd::DeleteFileAt(path) || !tamskGameSDK3rd::SomethingAtPath(path) ||
                      static_cast<bool>(SavePlayRecord(defaults));
  if (erased) record = defaults;
  return erased;
}

}  // namespace app

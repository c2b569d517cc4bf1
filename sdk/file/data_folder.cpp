/*
 * Answers true only for a path below `top` by name that platform::LeadsInsideFolder reports as not
 * staying inside.
 */
#include "sdk/file/data_folder.h"

#include "platform/files/file_system.h"

namespace tamskGameSDK3rd {

bool LeadsOutOfDataFolder(const std::string& full_path, const std::string& top) {
  const bool below = full_path.size() > top.size() && full_path.compare(0, top.size(), top) == 0;
  return below && !platform::LeadsInsideFolder(full_path, top);
}

}  // namespace tamskGameSDK3rd

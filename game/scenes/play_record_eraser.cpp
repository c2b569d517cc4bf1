#include "game/scenes/play_record_eraser.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "game/frame/play_record_file.h"
#include "platform/files/file_system.h"

namespace app {
namespace {

// Anything at all under the path, a folder or a broken link as well.
bool SomethingAt(const std::string& windows_path) {
  const std::string host = platform::ToHostPath(windows_path);
  std::error_code error;
  return host.empty() || std::filesystem::symlink_status(host, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace

bool ErasePlayRecord(PlayRecord& record) {
  SetPlayRecordDefaults(record);
  const std::string path = PlayRecordPath();
  if (platform::DeleteFile(path) || !SomethingAt(path)) return true;
  return SavePlayRecord(record);
}

}  // namespace app

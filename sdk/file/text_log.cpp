#include "sdk/file/text_log.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "sdk/file/stored_window_position.h"
#include "sdk/file/zlib_buffer.h"

namespace tamskGameSDK3rd {
namespace {

constexpr char kLogFolder[] = "C:\\Korvaneログ\\";

// Names taken by logs written within the same tick are skipped, up to this
// many.
constexpr int kNameAttempts = 1000;

// Writes the bytes to a new file named after the time, the tick count and
// the stored window position, with "_<n>" after them when that name is
// taken: logs written back to back never replace one another.
std::string WriteLog(const char* extension, const void* data, size_t size) {
  platform::CreateDirectory(kLogFolder);
  const StoredWindowPosition& position = GetStoredWindowPosition();
  char stem[32];
  std::snprintf(stem, sizeof stem, "%08x%08x%08x", static_cast<uint32_t>(std::time(nullptr)), GetTickCount(),
                static_cast<uint32_t>(position.y * 1024 + position.x));
  std::string path;
  FILE* file = nullptr;
  for (int attempt = 0; attempt < kNameAttempts && file == nullptr; ++attempt) {
    path = kLogFolder;
    path += stem;
    if (attempt != 0) path += '_' + std::to_string(attempt);
    path += '.';
    path += extension;
    file = platform::CreateNewFile(path);
  }
  if (file == nullptr) return {};
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) return {};
  return path;
}

}  // namespace

std::string WriteCompressedLog(const std::string& text) {
  size_t size = 0;
  const std::unique_ptr<char[]> packed = DeflateBuffer(size, text.data(), text.size());
  if (!packed) return {};
  return WriteLog("zlg", packed.get(), size);
}

std::string WritePlainLog(const std::string& text) { return WriteLog("plg", text.data(), text.size()); }

}  // namespace tamskGameSDK3rd

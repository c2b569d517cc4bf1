/*
 * Collects log text in one process-wide buffer and appends it to the log file when the buffer
 * grows past the threshold or on an explicit flush.
 */
#include "game/frame/operation_log.h"

#include <cstdarg>
#include <cstdio>

#include "sdk/core/error_log.h"
#include "sdk/file/file_operations.h"

namespace app {
namespace {

constexpr size_t kFlushThreshold = 8192;
// Longer formatted text is cut to 511 characters by vsnprintf.
constexpr size_t kMaxFormatted = 512;

std::string& Buffer() {
  static std::string buffer;
  return buffer;
}

void Append(const std::string& text) {
  Buffer() += text;
  // Strictly past: a buffer of exactly 8192 characters waits.
  if (Buffer().size() > kFlushThreshold) FlushOperationLog();
}

}  // namespace

void AppendLogTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[64];
  std::strftime(text, sizeof(text), "%a %b %e %H:%M:%S %Y\n", &local);
  Append(text);
}

void AppendLogNumber(int value) { Append(std::to_string(value)); }

void AppendLogString(const std::string& text) { Append(text); }

void AppendLogFormat(const char* format, ...) {
  char text[kMaxFormatted];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  Append(text);
}

void FlushOperationLog() {
  // Moved out and then cleared, so the buffer is empty even when the write fails.
  const std::string text = std::move(Buffer());
  Buffer().clear();
  if (text.empty()) return;
  if (!tamskGameSDK3rd::AppendToFile(GetOperationLogPath(), text)) {
    tamskGameSDK3rd::CErrorLog::GetInstance().Out("FlushOperationLog で動作ログへ %zu 文字を書けませんでした",
                                                   text.size());
  }
}

std::string GetOperationLogPath() {
  const std::string folder = "C:\\Korvaneログ\\";
  // Each call makes the folder when missing, so every flush asks for it again.
  tamskGameSDK3rd::MakeFolder(folder);
  return folder + "Korvane動作ログ.txt";
}

}  // namespace app

/*
 * Converts each logged text or number to one UTF-8 line, writes it to the stream and flushes it at
 * once.
 */
#include "game/frame/standard_error_log.h"

#include "sdk/file/utf8_text.h"

namespace app {

void CStandardErrorLog::Out(const std::string& text) {
  const std::string line = tamskGameSDK3rd::ShiftJISToUtf8(text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stream_);
  std::fflush(stream_);
}

void CStandardErrorLog::Out(std::int32_t value) { Out(std::to_string(value)); }

}  // namespace app

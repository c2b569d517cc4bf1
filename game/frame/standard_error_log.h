// The error log's sink in the running game: each text the SDK logs becomes
// one line on standard error, in UTF-8, since a terminal or the session's
// journal cannot read the program's Shift_JIS.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "sdk/core/error_log.h"

namespace app {

class CStandardErrorLog : public tamskGameSDK3rd::IErrorLog {
 public:
  // Writes to the stream (standard error unless a test gives another).
  explicit CStandardErrorLog(std::FILE* stream = stderr) : stream_(stream) {}

  // The text in UTF-8 (a byte that is no Shift_JIS becomes U+FFFD) and a
  // line break, written in one call so that lines from several threads do
  // not mix.
  void Out(const std::string& text) override;
  void Out(std::int32_t value) override;
  using IErrorLog::Out;

 private:
  std::FILE* stream_;
};

}  // namespace app

/*
 * Each log call is forwarded to the counted sink of the single CErrorLog. The printf-style
 * overload formats into a fixed stack buffer first, and the base and null logs drop their input.
 */
#include "sdk/core/error_log.h"

#include <cstdarg>
#include <cstdio>

namespace tamskGameSDK3rd {

void IErrorLog::Out(const std::string&) {}

void IErrorLog::Out(std::int32_t value) {
  // The virtual text overload is used, so a sink that overrides only the text form also receives
  // numbers.
  Out(std::to_string(value));
}

void IErrorLog::Out(const char*, ...) {}

void CNullErrorLog::Out(const std::string&) {}

void CNullErrorLog::Out(std::int32_t) {}

CErrorLog& CErrorLog::GetInstance() {
  static CErrorLog* const instance = new CErrorLog;
  return *instance;
}

CErrorLog::CErrorLog() : sink_(new CNullErrorLog, true) {}

void CErrorLog::Out(const std::string& text) {
  sink_->Out(text);
}

void CErrorLog::Out(std::int32_t value) {
  sink_->Out(value);
}

void CErrorLog::Out(const char* format, ...) {
  char buffer[kMaxTextLength + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  sink_->Out(std::string(buffer));
}

void CErrorLog::SetSink(const counted_ptr<IErrorLog>& sink) {
  // The caller's holder is copied, so the log shares ownership of the sink.
  sink_ = sink.IsNull() ? counted_ptr<IErrorLog>(new CNullErrorLog, true) : sink;
}

}  // namespace tamskGameSDK3rd

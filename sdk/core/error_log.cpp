#include "sdk/core/error_log.h"

#include <cstdarg>
#include <cstdio>

namespace tamskGameSDK3rd {
namespace {

// The texts of the calling thread's innermost ThreadHold, or null.
thread_local std::vector<std::string>* held_texts = nullptr;

}  // namespace

void IErrorLog::Out(const std::string&) {}

void IErrorLog::Out(std::int32_t value) {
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
  if (held_texts != nullptr) {
    held_texts->push_back(text);
    return;
  }
  sink_->Out(text);
}

void CErrorLog::Out(std::int32_t value) {
  if (held_texts != nullptr) {
    held_texts->push_back(std::to_string(value));
    return;
  }
  sink_->Out(value);
}

void CErrorLog::Out(const char* format, ...) {
  char buffer[kMaxTextLength + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Out(std::string(buffer));
}

void CErrorLog::SetSink(const counted_ptr<IErrorLog>& sink) {
  sink_ = sink.IsNull() ? counted_ptr<IErrorLog>(new CNullErrorLog, true) : sink;
}

CErrorLog::ThreadHold::ThreadHold(std::vector<std::string>& texts) : outer_(held_texts) { held_texts = &texts; }

CErrorLog::ThreadHold::~ThreadHold() { held_texts = outer_; }

}  // namespace tamskGameSDK3rd

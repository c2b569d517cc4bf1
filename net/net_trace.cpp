/*
 * Keeps a process-wide, fixed-depth history of the most recent trace points, each stamped by
 * NetTrace with the multimedia timer's milliseconds.
 */
#include "net/net_trace.h"

#include "platform/clock.h"

namespace net {

void NetTraceLog::Record(const char* file, const char* operation, int line, uint32_t time) {
  // The first record fills the history with placeholders, so it always holds kDepth points.
  if (points_.empty()) points_.assign(kDepth, NetTracePoint{"(none)", "(none)", 0, 0});
  // The operation pointers are compared, not their text; a repeat of the newest operation
  // overwrites it instead of shifting the history.
  if (points_.back().operation != operation) {
    points_.pop_front();
    points_.emplace_back();
  }
  points_.back() = NetTracePoint{file, operation, line, time};
}

NetTraceLog& ProcessNetTrace() {
  static NetTraceLog log;
  return log;
}

void NetTrace(const char* file, const char* operation, int line) {
  ProcessNetTrace().Record(file, operation, line, timeGetTime());
}

}  // namespace net

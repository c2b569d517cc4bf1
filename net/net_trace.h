// The network library's trace of its last sixteen steps, kept in memory so
// that the state of a hung or crashed process can be read from a dump.
// Nothing reads it back in the program.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace net {

struct NetTracePoint {
  std::string file;
  std::string operation;
  int line = 0;
  uint32_t time = 0;
};

class NetTraceLog {
 public:
  static constexpr size_t kDepth = 16;

  // Fills the log with placeholders on first use; a point of the same
  // operation as the newest entry overwrites it, so a loop inside one
  // operation takes a single entry showing its latest step.
  void Record(const char* file, const char* operation, int line, uint32_t time);
  // Oldest first; empty before the first point.
  const std::deque<NetTracePoint>& Points() const { return points_; }

 private:
  std::deque<NetTracePoint> points_;
};

// The process-wide log.
NetTraceLog& ProcessNetTrace();

// Records a step of the library at the current multimedia time.
void NetTrace(const char* file, const char* operation, int line);

}  // namespace net

// Sends one service message to the online service's server through the
// server's local proxy and returns the reply: by GET for up to 512
// characters, by POST for up to 65,536, with a script name formed from the
// millisecond clock. Keeps the response times of the last sixteen calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "net/wininternet/local_proxy_channel.h"
#include "platform/clock.h"

namespace net {

class CGameAccess {
 public:
  static constexpr size_t kLongestGetMessage = 512;
  static constexpr size_t kLongestMessage = 65536;
  static constexpr int kNoAverage = 999999999;

  CGameAccess(const std::string& server, int port, platform::IClock& clock = platform::SystemClock());
  ~CGameAccess();
  CGameAccess(const CGameAccess&) = delete;
  CGameAccess& operator=(const CGameAccess&) = delete;

  // False when the reply arrived, true on failure (a message over 65,536
  // characters fails without a request). Bytes that a URL's path or query
  // holds as they are (letters, digits and "-._~!$&'()*+,;=:@/") go
  // unchanged, every other byte percent-encoded; the length limits count the
  // message as given.
  bool Talk(std::string& reply, const std::string& message);
  // Moves to another server's proxy and starts the statistics over. A name
  // that is not a host name changes nothing and fails (true).
  bool Redirect(const std::string& server, int port);

  int AverageResponseTime() const { return average_; }
  int SampleCount() const { return samples_; }
  // Milliseconds, newest first.
  const std::array<int, 16>& ResponseTimes() const { return times_; }

 private:
  void ResetStatistics();

  platform::IClock& clock_;
  CLocalProxyChannel* channel_ = nullptr;
  std::string server_;
  int port_ = 0;
  int average_ = kNoAverage;
  int samples_ = 0;
  std::array<int, 16> times_{};
};

}  // namespace net

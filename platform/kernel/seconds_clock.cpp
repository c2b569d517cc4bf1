/*
 * Supplies one process-wide clock reading the system time as whole seconds since the epoch.
 */
#include "platform/seconds_clock.h"

#include <ctime>

namespace platform {
namespace {

class SystemSecondsClockImpl : public ISecondsClock {
 public:
  std::int64_t GetSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }
};

}  // namespace

ISecondsClock& SystemSecondsClock() {
  static SystemSecondsClockImpl clock;
  return clock;
}

}  // namespace platform

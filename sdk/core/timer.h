// A millisecond stopwatch that can be paused, nested. All times are 32-bit
// milliseconds that wrap; differences stay right across the wrap.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace tamskGameSDK3rd {

class CTimer {
 public:
  // Starts at 0 elapsed, reading `clock` (which must outlive the timer).
  explicit CTimer(platform::IClock& clock = platform::SystemClock());
  virtual ~CTimer();
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;

  // Back to 0 elapsed and running; returns the clock.
  virtual std::uint32_t Reset();
  // Elapsed milliseconds; frozen while paused.
  virtual std::uint32_t Get();
  // Makes the elapsed time `elapsed`.
  virtual void Set(std::uint32_t elapsed);
  // Pauses; nested calls need as many Restart calls.
  virtual void Pause();
  // Ends one pause level; the paused span does not count. On a running
  // timer it does nothing.
  virtual void Restart();

  bool IsPaused() const { return pause_depth_ > 0; }

 private:
  platform::IClock& clock_;
  std::uint32_t base_time_ = 0;
  std::uint32_t pause_time_ = 0;
  std::int32_t pause_depth_ = 0;
};

}  // namespace tamskGameSDK3rd

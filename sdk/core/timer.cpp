/*
 * Elapsed time is the clock reading, or pause_time_ while paused, minus base_time_. Unsigned
 * 32-bit subtraction stays right across a wrap: base 4294967000 and clock 200 give 496.
 */
#include "sdk/core/timer.h"

#include "sdk/core/timer_resolution.h"

namespace tamskGameSDK3rd {

CTimer::CTimer(platform::IClock& clock) : clock_(clock) {
  CTimerFactory::GetInstance().AddTimer();
  base_time_ = clock_.GetTime();
}

CTimer::~CTimer() {
  CTimerFactory::GetInstance().RemoveTimer();
}

std::uint32_t CTimer::Reset() {
  base_time_ = clock_.GetTime();
  pause_depth_ = 0;
  return base_time_;
}

std::uint32_t CTimer::Get() {
  return (pause_depth_ > 0 ? pause_time_ : clock_.GetTime()) - base_time_;
}

void CTimer::Set(std::uint32_t elapsed) {
  base_time_ = (pause_depth_ > 0 ? pause_time_ : clock_.GetTime()) - elapsed;
}

void CTimer::Pause() {
  if (pause_depth_++ == 0) {
    pause_time_ = clock_.GetTime();
  }
}

void CTimer::Restart() {
  if (pause_depth_ == 0) {
    return;
  }
  if (--pause_depth_ == 0) {
    // Shifts the base by the paused span. Paused at 1000 and restarted at 1500, base 100 becomes
    // 600, so Get still reads 900.
    base_time_ += clock_.GetTime() - pause_time_;
  }
}

}  // namespace tamskGameSDK3rd

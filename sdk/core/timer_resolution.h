// The system timer resolution, raised while any CTimer exists.
#pragma once

#include <cstdint>

#include "sdk/core/critical_section.h"

namespace tamskGameSDK3rd {

class CTimerResolution {
 public:
  // Queries the timer's period range; when its minimum is below 10 ms the
  // clock switches to the multimedia timer and that period begins.
  CTimerResolution();
  ~CTimerResolution();
  CTimerResolution(const CTimerResolution&) = delete;
  CTimerResolution& operator=(const CTimerResolution&) = delete;

  bool UsesMultimediaTimer() const { return uses_multimedia_timer_; }
  // 1 when the query failed or the minimum was 10 ms or more.
  std::uint32_t GetMinimumPeriod() const { return minimum_period_; }

 private:
  bool uses_multimedia_timer_ = false;
  std::uint32_t minimum_period_ = 1;
};

// Counts the live CTimers and keeps one CTimerResolution while there are any.
class CTimerFactory {
 public:
  static CTimerFactory& GetInstance();

  virtual ~CTimerFactory();
  virtual CTimerResolution* Create();

  // Called by every CTimer's constructor and destructor. Timers are made on
  // several threads, so the count is kept under a lock.
  void AddTimer();
  void RemoveTimer();

  int GetTimerCount() const;
  bool HasResolution() const;

 private:
  mutable CCriticalSection lock_;
  CTimerResolution* resolution_ = nullptr;
  int timer_count_ = 0;
};

}  // namespace tamskGameSDK3rd

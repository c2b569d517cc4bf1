/*
 * CTimerResolution raises the system timer resolution to the reported minimum period for as long
 * as it lives. CTimerFactory counts live timers under a lock and keeps one CTimerResolution while
 * that count is above zero.
 */
#include "sdk/core/timer_resolution.h"

#include "platform/clock.h"
#include "sdk/core/scoped_lock.h"

namespace tamskGameSDK3rd {

CTimerResolution::CTimerResolution() {
  TIMECAPS caps{};
  if (timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR &&
      caps.wPeriodMin < 10) {
    uses_multimedia_timer_ = true;
    minimum_period_ = caps.wPeriodMin;
    timeBeginPeriod(minimum_period_);
  }
}

CTimerResolution::~CTimerResolution() {
  if (uses_multimedia_timer_) {
    timeEndPeriod(minimum_period_);
  }
}

CTimerFactory& CTimerFactory::GetInstance() {
  // Never destroyed: timers owned by other exit-time objects may outlive any
  // static destructor.
  static CTimerFactory* const factory = new CTimerFactory;
  return *factory;
}

CTimerFactory::~CTimerFactory() {
  delete resolution_;
}

CTimerResolution* CTimerFactory::Create() {
  return new CTimerResolution;
}

void CTimerFactory::AddTimer() {
  CScopedLock guard(&lock_);
  // A count going from 0 to 1 creates the resolution, 2 to 1 keeps it, and 1 to 0 deletes it in
  // RemoveTimer.
  if (timer_count_++ == 0) {
    resolution_ = Create();
  }
}

void CTimerFactory::RemoveTimer() {
  CScopedLock guard(&lock_);
  if (--timer_count_ == 0) {
    delete resolution_;
    resolution_ = nullptr;
  }
}

int CTimerFactory::GetTimerCount() const {
  CScopedLock guard(&lock_);
  return timer_count_;
}

bool CTimerFactory::HasResolution() const {
  CScopedLock guard(&lock_);
  return resolution_ != nullptr;
}

}  // namespace tamskGameSDK3rd

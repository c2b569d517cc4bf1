// The abstract lock that CCriticalSection implements and CScopedLock guards.
#pragma once

namespace tamskGameSDK3rd {

class ILock {
 public:
  virtual ~ILock() = default;
  virtual void Enter() = 0;
  virtual void Leave() = 0;
  virtual bool IsLockedByCurrentThread() const = 0;
};

}  // namespace tamskGameSDK3rd

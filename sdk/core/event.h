// An auto-reset kernel event with a logical "set" flag. A wait that ends on
// the event consumes its signal, but the flag keeps what was last asked for
// (Set or Reset), which is what state queries read.
#pragma once

#include <cstdint>

#include "platform/kernel_objects.h"
#include "sdk/core/critical_section.h"

namespace tamskGameSDK3rd {

class IEvent {
 public:
  virtual void Set() = 0;
  virtual void Reset() = 0;
  // 0 signalled, 1 timed out, 2 failed. -1 (INFINITE) waits
  // without limit.
  virtual int Wait(std::uint32_t milliseconds) = 0;
  virtual HANDLE GetHandle() = 0;
  virtual bool IsSet() = 0;
  virtual ~IEvent() = default;
};

class CEvent : public IEvent {
 public:
  CEvent();
  ~CEvent() override;
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  void Set() override;
  void Reset() override;
  int Wait(std::uint32_t milliseconds) override;
  HANDLE GetHandle() override { return handle_; }
  bool IsSet() override;

 private:
  HANDLE handle_;
  bool set_ = false;
  CCriticalSection lock_;
};

}  // namespace tamskGameSDK3rd

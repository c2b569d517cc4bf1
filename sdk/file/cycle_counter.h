// CCycleCounter: a value that steps between two bounds and wraps around;
// a step of 0 or less moves it by one every (-step) calls.
#pragma once

#include <cstdint>

#include "sdk/file/string_map.h"

namespace tamskGameSDK3rd {

class CCycleCounter {
 public:
  CCycleCounter(int32_t value, int32_t minimum, int32_t maximum, int32_t step)
      : value_(value), minimum_(minimum), maximum_(maximum), step_(step) {}
  // Value, minimum, maximum, step and sub-step, in that order.
  virtual void Serialize(IArchive& archive);
  virtual ~CCycleCounter() = default;
  virtual int32_t Get() { return value_; }
  virtual void Set(int32_t value) { value_ = value; }
  // Both answer the bound they move towards.
  virtual int32_t Increment();
  virtual int32_t Decrement();
  virtual bool IsAtMin() { return value_ == minimum_; }
  virtual bool IsAtMax() { return value_ == maximum_; }
  virtual bool IsValid() { return true; }

 private:
  // Moves one step up (+1) or down (-1) between the bounds, wrapping.
  void Move(int direction);

  int32_t value_;
  int32_t minimum_;
  int32_t maximum_;
  int32_t step_;
  int32_t sub_step_ = 0;
};

}  // namespace tamskGameSDK3rd

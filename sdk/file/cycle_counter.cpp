#include "sdk/file/cycle_counter.h"

namespace tamskGameSDK3rd {

void CCycleCounter::Serialize(IArchive& archive) {
  archive.TransferInt(value_);
  archive.TransferInt(minimum_);
  archive.TransferInt(maximum_);
  archive.TransferInt(step_);
  archive.TransferInt(sub_step_);
}

void CCycleCounter::Move(int direction) {
  // With the minimum above the maximum the counter runs the other way.
  const bool reversed = minimum_ > maximum_;
  const int64_t low = reversed ? maximum_ : minimum_;
  const int64_t high = reversed ? minimum_ : maximum_;
  const int sign = reversed ? -direction : direction;
  int64_t delta = 0;
  if (step_ > 0) {
    delta = int64_t{step_} * sign;
  } else {
    // Every (-step) calls one unit; a step of 0 moves every call.
    sub_step_ += direction;
    if (sub_step_ * direction >= -step_) {
      sub_step_ = 0;
      delta = sign;
    }
  }
  int64_t value = value_ + delta;
  if (value > high) {
    value = low;
  } else if (value < low) {
    value = high;
  }
  value_ = static_cast<int32_t>(value);
}

int32_t CCycleCounter::Increment() {
  Move(1);
  return maximum_;
}

int32_t CCycleCounter::Decrement() {
  Move(-1);
  return minimum_;
}

}  // namespace tamskGameSDK3rd

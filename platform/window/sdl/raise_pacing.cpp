/*
 * A cover right after a quiet spell raises at once; covers within kQuietMs of a raise wait 125,
 * 250, then 500 ms.
 */
#include "platform/window/sdl/raise_pacing.h"

#include <algorithm>

namespace platform::sdl {

void RaisePacing::Covered(std::uint64_t now) {
  if (raise_due_) return;
  const bool fighting = last_raise_ && now - *last_raise_ < kQuietMs;
  wait_ = fighting ? std::clamp(wait_ * 2, kFirstWaitMs, kLongestWaitMs) : 0;
  raise_due_ = now + wait_;
}

void RaisePacing::Raised(std::uint64_t now) {
  raise_due_.reset();
  last_raise_ = now;
}

}  // namespace platform::sdl

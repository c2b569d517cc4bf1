// A key or a mouse button followed by the number of times it changed state:
// it starts up, so an odd count is down. The desktop delivers transitions as
// they come; a reader that samples once per frame keeps the count it has
// reported and steps it one transition per sample. A press and a release
// that both arrive between two samples then read as down on the first sample
// and up on the next, instead of vanishing.
#pragma once

#include <cstdint>

namespace platform {

using TransitionCount = std::uint32_t;

inline bool IsDownCount(TransitionCount count) { return (count & 1) != 0; }

// The count after a delivery of `down`: one more when the state changes, the
// same for a repeat of the state it is in.
inline TransitionCount AfterDelivery(TransitionCount count, bool down) {
  return IsDownCount(count) == down ? count : count + 1;
}

// A reader more than this many transitions behind skips the oldest pairs:
// a frame that stalled for seconds replays at most a few clicks.
inline constexpr TransitionCount kMostTransitionsReplayed = 8;

// The count a reader reports at its next sample, from the count it reported
// last and the count delivered so far.
inline TransitionCount NextSample(TransitionCount reported, TransitionCount delivered) {
  TransitionCount behind = delivered - reported;
  if (behind == 0) return reported;
  if (behind > kMostTransitionsReplayed) {
    // Skipping an even number keeps the state the reader last reported.
    const TransitionCount skipped = (behind - kMostTransitionsReplayed) & ~TransitionCount{1};
    reported += skipped;
  }
  return reported + 1;
}

}  // namespace platform

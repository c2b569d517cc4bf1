/*
 * Pacing is done in fixed point. SetFPS stores the frame interval in 1/65536 ms, and WaitFrame
 * adds it to an accumulator that keeps only the fraction, sleeping until the whole milliseconds
 * run out. Each WaitFrame also records the frame's end time and busy time in two 32-entry rings,
 * which GetRealFPS and GetCPUPower read.
 */
#include "sdk/core/frame_timer.h"

#include <numeric>

namespace tamskGameSDK3rd {

CFrameTimer::CFrameTimer(platform::IClock& clock) : clock_(clock), timer_(clock) {
  ResetTime();
}

void CFrameTimer::ClearRings() {
  frame_times_.fill(0);
  busy_times_.fill(0);
  ring_position_ = 0;
}

void CFrameTimer::SetFPS(std::uint32_t fps) {
  ResetTime();
  ResetBusyTime();
  frame_count_ = 0;
  // Entries of the old rate would distort the new rate's statistics.
  ClearRings();
  fps_ = fps;
  if (fps != 0) {
    accumulator_ = 0;
    // For example, 60 fps gives 65536000 / 60 = 1092266, which is about 16.67 ms.
    interval_ = 65536000 / fps;
  }
}

void CFrameTimer::ResetTime() {
  base_time_ = timer_.Get();
  skip_ = false;
  late_frames_previous_ = 0;
  late_frames_current_ = 0;
}

void CFrameTimer::WaitFrame() {
  const std::uint32_t now = timer_.Get();
  // The late-frame counters roll over once every fps frames.
  if (fps_ != 0 && frame_count_ % fps_ == 0) {
    late_frames_previous_ = late_frames_current_;
    late_frames_current_ = 0;
  }
  frame_times_[ring_position_ % kRingSize] = now;
  if (++ring_position_ == 2 * kRingSize) {
    ring_position_ = kRingSize;
  }
  ++frame_count_;
  // The busy time goes into the slot after the frame time just written, because the position has
  // already advanced.
  std::uint32_t& busy = busy_times_[ring_position_ % kRingSize];
  if (fps_ == 0) {
    busy = 0;
    return;
  }

  // At 60 fps the frame lengths run 16, 17, 16 ms: 1092266 >> 16 = 16 leaves 43690, and 43690 +
  // 1092266 = 1135956 >> 16 = 17.
  accumulator_ = (accumulator_ & 0xFFFF) + interval_;
  const std::uint32_t frame_length = accumulator_ >> 16;
  const std::uint32_t elapsed = now - base_time_;
  if (elapsed < frame_length) {
    busy_total_ += elapsed;
    busy = elapsed;
    skip_ = false;
    clock_.Sleep(frame_length - elapsed);
    // The base advances by the exact frame length rather than to now, so on-time frames keep an
    // absolute schedule without drift.
    base_time_ += frame_length;
    return;
  }
  std::uint32_t late = elapsed - frame_length;
  if (late >= kForgivenStall) {
    late = 0;
  }
  // At 60 fps (16 ms frames), a frame must be at least 48 ms late to be skipped.
  skip_ = late >= 3 * frame_length;
  if (skip_) {
    ++late_frames_current_;
  }
  // The lateness stays owed, so the next frame has less time before it, too, counts as late.
  base_time_ = now - late;
  busy = 0;
}

std::uint32_t CFrameTimer::GetRealFPS() const {
  const std::uint32_t n = ring_position_;
  if (n < 16) {
    return 0;
  }
  // 15 intervals while the rings fill, then the 31 between the newest and
  // the oldest entry; rounded to the nearest frame.
  const bool full = n >= kRingSize;
  // Once the rings are full, the entry at n % 32 is the oldest, being the next to be overwritten.
  const std::uint32_t span = full ? frame_times_[(n - 1) % kRingSize] - frame_times_[n % kRingSize]
                                  : frame_times_[n - 1] - frame_times_[n - 16];
  const std::uint32_t intervals_ms = full ? 31000 : 15000;
  // For example, 15 intervals spanning 250 ms give (125 + 15000) / 250 = 60.
  return span == 0 ? 0 : (span / 2 + intervals_ms) / span;
}

std::uint32_t CFrameTimer::GetCPUPower() const {
  if (ring_position_ < 16) {
    return 0;
  }
  // Entries 0 to 15: fixed positions that hold 16 of the last 32 frames.
  const std::uint64_t busy = std::accumulate(busy_times_.begin(), busy_times_.begin() + 16, std::uint64_t{0});
  // The percentage busy is busy / (16 × 1000 / fps) × 100 = fps × busy / 160. For example, at 60
  // fps with 8 ms per frame, 60 × 128 / 160 = 48, so 52 is returned.
  const std::uint64_t used = std::uint64_t{fps_} * busy / 160;
  return used >= 100 ? 0 : static_cast<std::uint32_t>(100 - used);
}

}  // namespace tamskGameSDK3rd

// Paces a frame loop: after each frame it sleeps the rest of the frame's
// interval, carrying fractions of a millisecond from frame to frame, forgives
// long stalls, and tells the loop when frames run so late that drawing should
// be skipped. It also measures the achieved frame rate and how idle the
// processor is.
#pragma once

#include <array>
#include <cstdint>

#include "platform/clock.h"
#include "sdk/core/timer.h"

namespace tamskGameSDK3rd {

class CFrameTimer {
 public:
  static constexpr std::uint32_t kDefaultFPS = 60;
  // A frame later than this (in ms) restarts the schedule from now instead
  // of racing to catch up.
  static constexpr std::uint32_t kForgivenStall = 250;

  // Reads and sleeps through `clock` (which must outlive the timer).
  explicit CFrameTimer(platform::IClock& clock = platform::SystemClock());
  virtual ~CFrameTimer() = default;

  // Sets the rate and restarts every statistic; 0 turns pacing off.
  virtual void SetFPS(std::uint32_t fps);
  virtual std::uint32_t GetFPS() const { return fps_; }
  // The achieved rate over the last 16 or 32 frames; 0 before 16 frames.
  virtual std::uint32_t GetRealFPS() const;
  // The share (0..100) of recent frames spent waiting; 0 before 16 frames.
  virtual std::uint32_t GetCPUPower() const;
  // Frames skipped in the previous window of `fps` frames.
  virtual std::uint32_t GetLateFrameCount() const { return late_frames_previous_; }
  // Starts the schedule anew from now.
  virtual void ResetTime();
  // Ends a frame: sleeps the rest of its interval, or records it as late.
  virtual void WaitFrame();
  // True when the last frame ended at least three frames late.
  virtual bool IsSkip() const { return skip_; }
  virtual void ResetBusyTime() { busy_total_ = 0; }
  // Milliseconds spent in frames that ended on time.
  virtual std::uint32_t GetBusyTime() const { return busy_total_; }
  virtual void ResetFrameCount() { frame_count_ = 0; }
  virtual std::uint32_t GetFrameCount() const { return frame_count_; }

 private:
  static constexpr std::uint32_t kRingSize = 32;

  void ClearRings();

  platform::IClock& clock_;
  std::uint32_t fps_ = kDefaultFPS;
  // The frame interval in 1/65536 ms.
  std::uint32_t interval_ = 65536000 / kDefaultFPS;
  // The scheduled end of the previous frame.
  std::uint32_t base_time_ = 0;
  // Only its low 16 bits (the fraction of a millisecond) carry over.
  std::uint32_t accumulator_ = 0;
  std::uint32_t busy_total_ = 0;
  // When each frame ended, and how long it ran before its wait (0 if late).
  std::array<std::uint32_t, kRingSize> frame_times_{};
  std::array<std::uint32_t, kRingSize> busy_times_{};
  // Frames recorded: 0..63, then from 64 back to 32, so 32 or more means the
  // rings are full; the entry index is the position modulo 32.
  std::uint32_t ring_position_ = 0;
  std::uint32_t frame_count_ = 0;
  bool skip_ = false;
  std::uint32_t late_frames_previous_ = 0;
  std::uint32_t late_frames_current_ = 0;
  CTimer timer_;
};

}  // namespace tamskGameSDK3rd

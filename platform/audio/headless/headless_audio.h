// The headless audio back end: no device; every voice moves on by the time
// of an injected clock, read whenever a cursor is asked for. It records what
// each voice played, so tests can check the bytes a sound delivered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/clock.h"

namespace platform::headless {

// What a test sees of one voice (buffer) at a moment.
struct VoiceReport {
  std::vector<std::uint8_t> played;
  std::uint64_t unlocked = 0;  // bytes published by Unlock so far
  DWORD size = 0;
  bool playing = false;
  bool looping = false;
  bool lost = false;
  LONG volume = 0;
  LONG pan = 0;
  DWORD frequency = 0;
};

class HeadlessAudio : public AudioBackend {
 public:
  explicit HeadlessAudio(IClock& clock, DWORD period_ms = 10) : clock_(clock), period_ms_(period_ms) {}

  bool Attach(SoundMixer& mixer) override;
  void Detach(SoundMixer& mixer) override;
  void Sync(SoundMixer& mixer) override;
  DWORD PeriodMs() override { return period_ms_; }
  bool Records() override { return true; }
  bool Audible() override { return false; }

  // Voices of every attached mixer, in creation order.
  std::size_t VoiceCount();
  VoiceReport Voice(std::size_t index);
  // Marks every live voice lost and stopped, as when another program takes
  // the device.
  void LoseBuffers();

 private:
  std::vector<SoundMixer*> Mixers();

  IClock& clock_;
  DWORD period_ms_;
  std::mutex mutex_;
  std::vector<SoundMixer*> mixers_;
};

}  // namespace platform::headless

// The software mixer behind DirectSound: every sound buffer is a voice, a
// ring of PCM in its own format with a play position that moves at the
// voice's frequency; sources (the MIDI synthesizer) add their own samples. An audio back end either renders the playing voices to
// a device (moving them on as it goes) or moves them on by elapsed time.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/mmreg.h"

namespace platform {

struct MixerVoice {
  // Shared with duplicates of the buffer.
  std::shared_ptr<std::vector<std::uint8_t>> data;
  WAVEFORMATEX format{};
  double position = 0;  // in frames
  bool playing = false;
  bool looping = false;
  bool lost = false;
  LONG volume = 0;
  LONG pan = 0;
  DWORD frequency = 0;  // samples per second

  // Kept only while the mixer records (headless tests): the bytes the play
  // position passed over, in order, and the bytes published by Unlock.
  std::vector<std::uint8_t> played;
  std::uint64_t unlocked = 0;

  DWORD Frames() const {
    return format.nBlockAlign == 0 ? 0 : static_cast<DWORD>(data->size() / format.nBlockAlign);
  }
};

class SoundMixer {
 public:
  explicit SoundMixer(bool record) : record_(record) {}

  // Guards every voice; held by the buffer objects and the back end alike.
  std::mutex& Mutex() { return mutex_; }
  bool Recording() const { return record_; }

  // The back end's own time mark (headless: the clock time the positions
  // stand at); guarded by the mutex.
  DWORD backend_mark = 0;

  // Under the mutex.
  void Add(const std::shared_ptr<MixerVoice>& voice);
  void Remove(const MixerVoice* voice);
  // Every voice ever added, in order (only while recording).
  const std::vector<std::shared_ptr<MixerVoice>>& History() const { return history_; }
  const std::vector<std::shared_ptr<MixerVoice>>& Voices() const { return voices_; }
  // Sources (synthesizers) play beside the voices, under the same mutex.
  void AddSource(const std::shared_ptr<AudioSource>& source);
  void RemoveSource(const AudioSource* source);

  // Moves every playing voice on by the time, producing no sound.
  void Advance(double milliseconds);
  // Adds the playing voices into `frames` frames of interleaved float
  // stereo at the device rate, moving them on. `out` is zeroed first.
  void Render(float* out, int frames, int device_rate);

 private:
  std::mutex mutex_;
  bool record_;
  std::vector<std::shared_ptr<MixerVoice>> voices_;
  std::vector<std::shared_ptr<MixerVoice>> history_;
  std::vector<std::shared_ptr<AudioSource>> sources_;
};

// Gain of a DirectSound volume (hundredths of a decibel, 0 to -10000).
double VolumeGain(LONG volume);
// Left and right gains of a pan (-10000 full left to 10000 full right).
void PanGains(LONG pan, double& left, double& right);

}  // namespace platform

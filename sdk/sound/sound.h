// ISound: every sound of the system, an effect or a piece of music, behind
// one interface; IWaveSound adds the restore of a lost buffer; CNullSound
// accepts every call and does nothing, so callers never test for a missing
// sound. Times and positions are milliseconds; -1 means no value.
#pragma once

#include <cstdint>
#include <string>

namespace tamskGameSDK3rd {

enum SoundType {
  SOUND_NULL = 0,
  SOUND_MIDI_MCI = 1,
  SOUND_MIDI_DM = 2,
  SOUND_WAVE_STATIC = 3,
  SOUND_WAVE_STREAM = 4,
  SOUND_WAVE_PROXY = 5,
};

class ISound {
 public:
  virtual int Open(const std::string& name) = 0;
  virtual int Close() = 0;
  virtual int Play() = 0;
  virtual int Pause() = 0;
  virtual int Resume() = 0;
  virtual int Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual int SetLoop(bool loop) = 0;
  virtual bool IsLoop() = 0;
  virtual int SetCurrentPos(int32_t milliseconds) = 0;
  virtual int32_t GetCurrentPos() = 0;
  virtual int32_t GetLength() = 0;
  // Attenuation in hundredths of a decibel: 0 full, -10000 silent.
  virtual int SetVolume(int32_t volume) = 0;
  virtual int32_t GetVolume() = 0;
  // -10000 full left, 0 centre, 10000 full right.
  virtual int SetPan(int32_t pan) = 0;
  virtual int32_t GetPan() = 0;
  virtual SoundType GetType() = 0;
  virtual std::string GetFileName() = 0;
  // -1 for a negative time; the hours are not reduced.
  virtual int ConvertToHMS(int32_t milliseconds, int& hours, int& minutes, int& seconds, int& rest);
  // -1 for a negative part or a total beyond 32 bits.
  virtual int ConvertFromHMS(int32_t& milliseconds, int hours, int minutes, int seconds, int rest);
  virtual ~ISound() = default;
};

class IWaveSound : public ISound {
 public:
  // Brings a sound whose buffer was lost back into a playable state.
  virtual int Restore() = 0;
};

class CNullSound : public ISound {
 public:
  int Open(const std::string&) override { return 0; }
  int Close() override { return 0; }
  int Play() override { return 0; }
  int Pause() override { return 0; }
  int Resume() override { return 0; }
  int Stop() override { return 0; }
  bool IsPlaying() override { return false; }
  int SetLoop(bool loop) override {
    loop_ = loop;
    return 0;
  }
  bool IsLoop() override { return loop_; }
  int SetCurrentPos(int32_t) override { return -1; }
  int32_t GetCurrentPos() override { return -1; }
  int32_t GetLength() override { return -1; }
  int SetVolume(int32_t) override { return -1; }
  int32_t GetVolume() override { return -10000; }
  int SetPan(int32_t) override { return -1; }
  int32_t GetPan() override { return 0; }
  SoundType GetType() override { return SOUND_NULL; }
  std::string GetFileName() override { return std::string(); }

 private:
  bool loop_ = false;
};

}  // namespace tamskGameSDK3rd

// CWaveStaticSound: a sound file decoded completely into one buffer when it
// is opened; for the short effects. The wave output lists it so that it can
// be restored when the application becomes active again.
#pragma once

#include <string>

#include "sdk/core/counted_ptr.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/sound_buffer.h"
#include "sdk/sound/wave_output.h"

namespace tamskGameSDK3rd {

class CWaveStaticSound : public IWaveSound {
 public:
  // The output is not owned and must outlive the sound.
  explicit CWaveStaticSound(CWaveOutputDirectSound* output);
  ~CWaveStaticSound() override;
  CWaveStaticSound(const CWaveStaticSound&) = delete;
  CWaveStaticSound& operator=(const CWaveStaticSound&) = delete;

  // Load: 0 loaded (or nothing readable: the sound stays empty), 1 no
  // buffer, 2 to 4 the buffer could not be filled.
  int Open(const std::string& name) override { return Load(name); }
  int Close() override;
  int Play() override;
  int Pause() override;
  int Resume() override;
  int Stop() override;
  bool IsPlaying() override;
  int SetLoop(bool loop) override {
    loop_ = loop;
    return 0;
  }
  bool IsLoop() override { return loop_; }
  int SetCurrentPos(int32_t milliseconds) override;
  int32_t GetCurrentPos() override;
  int32_t GetLength() override { return length_; }
  int SetVolume(int32_t volume) override { return GetBuffer()->SetVolume(volume); }
  int32_t GetVolume() override;
  int SetPan(int32_t pan) override { return GetBuffer()->SetPan(pan); }
  int32_t GetPan() override;
  SoundType GetType() override { return SOUND_WAVE_STATIC; }
  std::string GetFileName() override { return name_; }
  int Restore() override;

  // A copy, so a buffer replaced meanwhile lives until the caller is done.
  counted_ptr<ISoundBuffer> GetBuffer() { return buffer_; }

 private:
  int Load(const std::string& name);

  counted_ptr<ISoundBuffer> buffer_;
  std::string name_;
  int pause_depth_ = 0;
  bool loop_ = false;
  uint32_t rate_ = 0;
  int32_t length_ = 0;
  CWaveOutputDirectSound* output_;
};

}  // namespace tamskGameSDK3rd

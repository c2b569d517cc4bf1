// CWaveStreamSound: a long sound file (music) played without decoding it all
// at once. A three-second buffer always plays looping, and a worker thread
// refills the part already played with the next decoded bytes; at the end of
// the data it rewinds (looping) or plays out the rest and stops.
//
// Lock order: the sound's lock is never held while the worker is waited for.
#pragma once

#include <string>
#include <vector>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/thread.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/sound_buffer.h"
#include "sdk/sound/sound_stream.h"
#include "sdk/sound/wave_output.h"

namespace tamskGameSDK3rd {

class CWaveStreamSound : public IWaveSound, public CThread {
 public:
  // The output is not owned and must outlive the sound.
  explicit CWaveStreamSound(CWaveOutputDirectSound* output);
  ~CWaveStreamSound() override;

  // Always 0; a file no decoder reads leaves the sound unplayable.
  int Open(const std::string& name) override;
  int Close() override;
  // 0 playing, 1 no buffer, 2 the buffer did not start, 3 no worker.
  int Play() override;
  int Pause() override;
  int Resume() override;
  int Stop() override;
  bool IsPlaying() override;
  int SetLoop(bool loop) override;
  bool IsLoop() override;
  int SetCurrentPos(int32_t milliseconds) override;
  int32_t GetCurrentPos() override;
  int32_t GetLength() override;
  int SetVolume(int32_t volume) override;
  int32_t GetVolume() override;
  int SetPan(int32_t pan) override;
  int32_t GetPan() override;
  SoundType GetType() override { return SOUND_WAVE_STREAM; }
  std::string GetFileName() override;
  int Restore() override;

  counted_ptr<ISoundBuffer> GetBuffer();
  counted_ptr<ISoundStream> GetStream();

 protected:
  void ThreadProc() override;

 private:
  // Under the lock. 0 done, else the failing step (1 to 6).
  int InitBuffer();
  // One refill: 0 nothing to report, 1 end of data, 2 to 4 failures.
  int GetNextSoundData();
  // Plays out what is left after the end of the data, then stops.
  void PlayOut();
  // Under the lock: counts what the play cursor passed since last time.
  void AdvancePlayed(uint32_t play_cursor);
  // Under the lock: stops the buffer and rewinds; the buffer's result.
  int StopSteps();
  uint32_t BufferSize() const { return 3 * rate_; }

  counted_ptr<ISoundBuffer> buffer_;
  counted_ptr<ISoundStream> stream_;
  CCriticalSection lock_;
  CWaveOutputDirectSound* output_;
  uint32_t position_ = 0;
  uint32_t last_write_cursor_ = 0;
  uint32_t write_offset_ = 0;
  uint32_t shortfall_ = 0;
  uint32_t last_play_cursor_ = 0;
  // Bytes written to and played from the buffer since it was filled; the
  // data has played out when the second reaches the first.
  uint64_t written_ = 0;
  uint64_t played_ = 0;
  std::string name_;
  int pause_depth_ = 0;
  bool loop_ = false;
  uint32_t rate_ = 0;
  uint32_t block_ = 1;
  uint32_t total_ = 0;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
  std::vector<uint8_t> refill_;
};

}  // namespace tamskGameSDK3rd

// CWaveStreamSound: a long sound file (music) played without decoding it all
// at once. A three-second buffer always plays looping, and a worker thread
// refills the part already played with the next decoded bytes; at the end of
// the data it rewinds (looping) or plays out the rest and stops.
//
// Locks: the sound's lock guards its state and the buffer. The stream lock
// is held while the stream is read, which the worker does without the
// sound's lock, so a slow read never holds up the sound's other calls, and
// by a seek that may meet a paused sound's worker. Whoever needs both takes
// the sound's lock first. The sound's lock is never held while the worker
// is waited for.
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
  // Reads up to `bytes` of the stream into refill_; at the end of the data a
  // looping read goes on from the start. The bytes read, or -1 when the
  // stream failed.
  int32_t ReadStream(uint32_t bytes, bool loop);
  // Under the sound's lock: copies `size` bytes into the buffer from
  // `offset` on, wrapping at its end. 0 done, 1 the lock failed, 2 the
  // unlock failed (logged under the caller's name).
  int WriteToBuffer(uint32_t offset, const uint8_t* bytes, uint32_t size, const char* caller);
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
  CCriticalSection stream_lock_;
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
  // The bytes read before they go into the buffer: the worker's, or Play's
  // while no worker runs.
  std::vector<uint8_t> refill_;
};

}  // namespace tamskGameSDK3rd

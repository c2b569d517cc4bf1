// ISoundBuffer: one DirectSound buffer behind small integer results. Unless
// said otherwise a CSoundBuffer answers 1 when it holds no buffer, 2 when the
// device call fails and 0 on success; CNullSoundBuffer answers -1 to all.
#pragma once

#include <cstdint>

#include "platform/dsound.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/sound/direct_sound.h"
#include "sdk/sound/sound_stream_config.h"

namespace tamskGameSDK3rd {

struct SoundBufferDesc {
  const WAVEFORMATEX* format;  // ignored by the primary buffer
  uint32_t bytes;              // ignored by the primary buffer
  bool clear;                  // fill with silence
  CSoundStreamConfig* settings;  // may be null; chooses extra buffer flags
};

// Results of GetStatus.
enum SoundBufferStatus { SOUND_BUFFER_NONE = 0, SOUND_BUFFER_LOST = 1, SOUND_BUFFER_STOPPED = 2, SOUND_BUFFER_PLAYING = 3 };

class ISoundBuffer {
 public:
  virtual ~ISoundBuffer() = default;
  virtual bool IsValid() = 0;
  virtual int Create(SoundBufferDesc desc) = 0;
  virtual counted_ptr<ISoundBuffer> Duplicate() = 0;
  virtual int GetStatus() = 0;
  virtual int SetFormat(const WAVEFORMATEX* format) = 0;
  virtual int GetFormat(WAVEFORMATEX* format) = 0;
  virtual int SetCurrentPosition(uint32_t offset) = 0;
  virtual int GetCurrentPosition(uint32_t* play_cursor, uint32_t* write_cursor) = 0;
  virtual int SetVolume(int32_t volume) = 0;
  virtual int GetVolume(int32_t* volume) = 0;
  virtual int SetPan(int32_t pan) = 0;
  virtual int GetPan(int32_t* pan) = 0;
  virtual int SetFrequency(uint32_t frequency) = 0;
  virtual int GetFrequency(uint32_t* frequency) = 0;
  // Restores a lost buffer and tries once more.
  virtual int Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1, void** part2,
                   uint32_t* size2) = 0;
  virtual int Unlock(void* part1, uint32_t size1, void* part2, uint32_t size2) = 0;
  // 2 on a lost buffer (no restore), 3 on any other failure.
  virtual int Play(bool loop) = 0;
  virtual int Stop() = 0;
  virtual int Restore() = 0;
};

class CSoundBuffer : public ISoundBuffer {
 public:
  explicit CSoundBuffer(CDirectSound* device) : device_(device) {}
  ~CSoundBuffer() override;
  CSoundBuffer(const CSoundBuffer&) = delete;
  CSoundBuffer& operator=(const CSoundBuffer&) = delete;

  bool IsValid() override { return true; }
  int GetStatus() override;
  int SetFormat(const WAVEFORMATEX* format) override;
  int GetFormat(WAVEFORMATEX* format) override;
  int SetCurrentPosition(uint32_t offset) override;
  int GetCurrentPosition(uint32_t* play_cursor, uint32_t* write_cursor) override;
  int SetVolume(int32_t volume) override;
  int GetVolume(int32_t* volume) override;
  int SetPan(int32_t pan) override;
  int GetPan(int32_t* pan) override;
  int SetFrequency(uint32_t frequency) override;
  int GetFrequency(uint32_t* frequency) override;
  int Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1, void** part2, uint32_t* size2) override;
  int Unlock(void* part1, uint32_t size1, void* part2, uint32_t size2) override;
  int Play(bool loop) override;
  int Stop() override;
  int Restore() override;

 protected:
  // Replaces the held buffer; 1 when there is none.
  int Adopt(IDirectSoundBuffer* buffer);
  // 1 without a buffer, 2 when the call failed, else 0.
  template <class Function>
  int Call(Function call);

  IDirectSoundBuffer* buffer_ = nullptr;
  CDirectSound* device_;
};

class CPrimarySoundBuffer : public CSoundBuffer {
 public:
  using CSoundBuffer::CSoundBuffer;
  int Create(SoundBufferDesc desc) override;
  counted_ptr<ISoundBuffer> Duplicate() override { return counted_ptr<ISoundBuffer>(); }
};

class CSecondarySoundBuffer : public CSoundBuffer {
 public:
  using CSoundBuffer::CSoundBuffer;
  // 0 made, 1 not made, 2 or 3 it could not be cleared.
  int Create(SoundBufferDesc desc) override;
  counted_ptr<ISoundBuffer> Duplicate() override;
};

class CNullSoundBuffer : public ISoundBuffer {
 public:
  bool IsValid() override { return false; }
  int Create(SoundBufferDesc) override { return -1; }
  counted_ptr<ISoundBuffer> Duplicate() override { return counted_ptr<ISoundBuffer>(new CNullSoundBuffer, true); }
  int GetStatus() override { return -1; }
  int SetFormat(const WAVEFORMATEX*) override { return -1; }
  int GetFormat(WAVEFORMATEX*) override { return -1; }
  int SetCurrentPosition(uint32_t) override { return -1; }
  int GetCurrentPosition(uint32_t*, uint32_t*) override { return -1; }
  int SetVolume(int32_t) override { return -1; }
  int GetVolume(int32_t*) override { return -1; }
  int SetPan(int32_t) override { return -1; }
  int GetPan(int32_t*) override { return -1; }
  int SetFrequency(uint32_t) override { return -1; }
  int GetFrequency(uint32_t*) override { return -1; }
  int Lock(uint32_t, uint32_t, void**, uint32_t*, void**, uint32_t*) override { return -1; }
  int Unlock(void*, uint32_t, void*, uint32_t) override { return -1; }
  int Play(bool) override { return -1; }
  int Stop() override { return -1; }
  int Restore() override { return -1; }
};

}  // namespace tamskGameSDK3rd

/*
 * CSoundBuffer owns at most one IDirectSoundBuffer, taken in and released through Adopt. Most
 * methods run their device call through Call, which maps a missing buffer to 1, a negative HRESULT
 * to 2 and success to 0; Lock and Play treat a lost buffer themselves. The primary and secondary
 * kinds differ only in how Create asks the device for a buffer, and a secondary buffer can be
 * duplicated into a new object on the same device.
 */
#include "sdk/sound/sound_buffer.h"

#include <cstring>

namespace tamskGameSDK3rd {

CSoundBuffer::~CSoundBuffer() {
  // Adopting null releases the held buffer, so the destructor needs no separate path.
  Adopt(nullptr);
}

int CSoundBuffer::Adopt(IDirectSoundBuffer* buffer) {
  if (buffer_ != nullptr) {
    buffer_->Release();
  }
  buffer_ = buffer;
  // Returns 1 when handed null, which lets Create treat an empty result as a failure.
  return buffer_ == nullptr ? 1 : 0;
}

template <class Function>
int CSoundBuffer::Call(Function call) {
  if (buffer_ == nullptr) {
    return 1;
  }
  // Negative HRESULTs are failures; any non-negative code, including success codes other than
  // zero, gives 0.
  return call() < 0 ? 2 : 0;
}

int CSoundBuffer::GetStatus() {
  DWORD status = 0;
  if (buffer_ == nullptr || buffer_->GetStatus(&status) < 0) {
    return SOUND_BUFFER_NONE;
  }
  // Checked before the playing bit, so a lost buffer reports LOST even if it also claims to play.
  if (status & DSBSTATUS_BUFFERLOST) {
    return SOUND_BUFFER_LOST;
  }
  return status & DSBSTATUS_PLAYING ? SOUND_BUFFER_PLAYING : SOUND_BUFFER_STOPPED;
}

int CSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  return Call([&] { return buffer_->SetFormat(format); });
}

int CSoundBuffer::GetFormat(WAVEFORMATEX* format) {
  // Only the base WAVEFORMATEX fields fit the caller's struct; the written-size output is not
  // asked for.
  return Call([&] { return buffer_->GetFormat(format, sizeof(WAVEFORMATEX), nullptr); });
}

int CSoundBuffer::SetCurrentPosition(uint32_t offset) {
  return Call([&] { return buffer_->SetCurrentPosition(offset); });
}

int CSoundBuffer::GetCurrentPosition(uint32_t* play_cursor, uint32_t* write_cursor) {
  return Call([&] { return buffer_->GetCurrentPosition(play_cursor, write_cursor); });
}

int CSoundBuffer::SetVolume(int32_t volume) {
  return Call([&] { return buffer_->SetVolume(volume); });
}

int CSoundBuffer::GetVolume(int32_t* volume) {
  return Call([&] { return buffer_->GetVolume(volume); });
}

int CSoundBuffer::SetPan(int32_t pan) {
  return Call([&] { return buffer_->SetPan(pan); });
}

int CSoundBuffer::GetPan(int32_t* pan) {
  return Call([&] { return buffer_->GetPan(pan); });
}

int CSoundBuffer::SetFrequency(uint32_t frequency) {
  return Call([&] { return buffer_->SetFrequency(frequency); });
}

int CSoundBuffer::GetFrequency(uint32_t* frequency) {
  return Call([&] { return buffer_->GetFrequency(frequency); });
}

int CSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* size1, void** part2,
                       uint32_t* size2) {
  if (buffer_ == nullptr) {
    return 1;
  }
  HRESULT result = buffer_->Lock(offset, bytes, part1, size1, part2, size2, 0);
  if (result == DSERR_BUFFERLOST) {
    buffer_->Restore();
    // One Restore, whose result is ignored, then a single retry; a second failure gives 2.
    result = buffer_->Lock(offset, bytes, part1, size1, part2, size2, 0);
  }
  return result < 0 ? 2 : 0;
}

int CSoundBuffer::Unlock(void* part1, uint32_t size1, void* part2, uint32_t size2) {
  return Call([&] { return buffer_->Unlock(part1, size1, part2, size2); });
}

int CSoundBuffer::Play(bool loop) {
  if (buffer_ == nullptr) {
    return 1;
  }
  const HRESULT result = buffer_->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
  // Kept apart from other failures so the caller can restore the buffer and play again.
  if (result == DSERR_BUFFERLOST) {
    return 2;
  }
  return result < 0 ? 3 : 0;
}

int CSoundBuffer::Stop() {
  return Call([&] { return buffer_->Stop(); });
}

int CSoundBuffer::Restore() {
  return Call([&] { return buffer_->Restore(); });
}

int CPrimarySoundBuffer::Create(SoundBufferDesc) {
  IDirectSound* device = device_ != nullptr ? device_->GetDevice() : nullptr;
  if (device == nullptr) {
    return 1;
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(desc);
  // A primary buffer takes no size or format, so the desc argument is not read.
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* buffer = nullptr;
  if (device->CreateSoundBuffer(&desc, &buffer, nullptr) < 0) {
    return 1;
  }
  return Adopt(buffer);
}

int CSecondarySoundBuffer::Create(SoundBufferDesc desc) {
  IDirectSound* device = device_ != nullptr ? device_->GetDevice() : nullptr;
  if (device == nullptr) {
    return 1;
  }
  DSBUFFERDESC buffer_desc{};
  buffer_desc.dwSize = sizeof(buffer_desc);
  // Every secondary buffer is software-mixed with volume control; the settings only add flags.
  buffer_desc.dwFlags = DSBCAPS_LOCSOFTWARE | DSBCAPS_CTRLVOLUME;
  if (desc.settings != nullptr) {
    buffer_desc.dwFlags |= (desc.settings->IsGlobalFocus() ? DSBCAPS_GLOBALFOCUS : 0) |
                           (desc.settings->IsCtrlPan() ? DSBCAPS_CTRLPAN : 0) |
                           (desc.settings->IsCtrlFrequency() ? DSBCAPS_CTRLFREQUENCY : 0);
  }
  buffer_desc.dwBufferBytes = desc.bytes;
  // The DirectSound description takes a non-const pointer; the format is only read.
  buffer_desc.lpwfxFormat = const_cast<WAVEFORMATEX*>(desc.format);
  IDirectSoundBuffer* buffer = nullptr;
  // Adopt returns 0 for the non-null buffer just made, so either failure gives 1.
  if (device->CreateSoundBuffer(&buffer_desc, &buffer, nullptr) < 0 || Adopt(buffer) != 0) {
    return 1;
  }
  if (desc.clear) {
    void* part = nullptr;
    DWORD size = 0;
    // Offset 0 with the full length never wraps, so no second part is requested.
    if (buffer_->Lock(0, desc.bytes, &part, &size, nullptr, nullptr, 0) < 0) {
      return 2;
    }
    // 8-bit PCM is unsigned with silence at 0x80; wider samples are signed with silence at 0.
    std::memset(part, desc.format->wBitsPerSample == 8 ? 0x80 : 0, size);
    if (buffer_->Unlock(part, size, nullptr, 0) < 0) {
      // On 2 or 3 the new buffer stays adopted; only its contents are uncertain.
      return 3;
    }
  }
  return 0;
}

counted_ptr<ISoundBuffer> CSecondarySoundBuffer::Duplicate() {
  IDirectSound* device = device_ != nullptr ? device_->GetDevice() : nullptr;
  IDirectSoundBuffer* copy = nullptr;
  if (device == nullptr || buffer_ == nullptr || device->DuplicateSoundBuffer(buffer_, &copy) < 0 || copy == nullptr) {
    // Any failure gives a CNullSoundBuffer, so the result is never empty.
    return counted_ptr<ISoundBuffer>(new CNullSoundBuffer, true);
  }
  // The copy shares the device pointer and holds its own buffer reference, released by its own
  // destructor.
  auto* duplicate = new CSecondarySoundBuffer(device_);
  duplicate->Adopt(copy);
  return counted_ptr<ISoundBuffer>(duplicate, true);
}

}  // namespace tamskGameSDK3rd

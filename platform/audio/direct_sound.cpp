// DirectSound over the software mixer: a device owns a mixer attached to the
// audio back end; each buffer owns one voice of that mixer.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/dsound.h"

namespace platform {

namespace {

// The mixer of a device, shared with its buffers so that either may go
// first; detached from the back end when the last holder goes.
class AttachedMixer {
 public:
  // The mixer learns from the back end's Records, at construction, whether its voices keep what
  // they play.
  AttachedMixer(AudioBackend& backend) : backend_(backend), mixer_(backend.Records()) {}
  // It detaches only when Attach succeeded. An AttachedMixer dropped by a failed Initialize was
  // never attached and must not detach.
  ~AttachedMixer() {
    if (attached_) {
      backend_.Detach(mixer_);
    }
  }
  // The result is kept so that the destructor knows whether to detach.
  bool Attach() { return attached_ = backend_.Attach(mixer_); }
  SoundMixer& Mixer() { return mixer_; }
  AudioBackend& Backend() { return backend_; }

 private:
  AudioBackend& backend_;
  SoundMixer mixer_;
  bool attached_ = false;
};

// Holds the mixer's mutex with the positions brought up to now.
class SyncedLock {
 public:
  // The mutex is taken before Sync, because Sync must run under it. The positions then move on
  // together with the read or change that follows.
  explicit SyncedLock(AttachedMixer& owner) : guard_(owner.Mixer().Mutex()) {
    owner.Backend().Sync(owner.Mixer());
  }

 private:
  std::lock_guard<std::mutex> guard_;
};

// The count starts at one, owned by the creator. Release deletes the object when the count reaches
// zero and returns the count after the decrement.
template <class Interface>
class RefCounted : public Interface {
 public:
  DWORD AddRef() override { return ++references_; }
  DWORD Release() override {
    const DWORD left = --references_;
    if (left == 0) {
      delete this;
    }
    return left;
  }

 private:
  std::atomic<DWORD> references_{1};
};

// Accepts only 8- or 16-bit PCM, mono or stereo, with nBlockAlign equal to channels times bytes
// per sample and a rate in the DSBFREQUENCY range. For example, 16-bit stereo must have an
// nBlockAlign of 4.
bool ValidPcm(const WAVEFORMATEX* f) {
  return f != nullptr && f->wFormatTag == WAVE_FORMAT_PCM && (f->nChannels == 1 || f->nChannels == 2) &&
         (f->wBitsPerSample == 8 || f->wBitsPerSample == 16) &&
         f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8 && f->nSamplesPerSec >= DSBFREQUENCY_MIN &&
         f->nSamplesPerSec <= DSBFREQUENCY_MAX;
}

// A buffer handle over one MixerVoice. A secondary buffer adds its voice to the mixer when built
// and removes it when destroyed. The primary buffer's voice is never mixed and only holds the
// output format.
class SoundBuffer : public RefCounted<IDirectSoundBuffer> {
 public:
  SoundBuffer(std::shared_ptr<AttachedMixer> owner, std::shared_ptr<MixerVoice> voice, DWORD flags, bool primary)
      : owner_(std::move(owner)), voice_(std::move(voice)), flags_(flags), primary_(primary) {
    if (!primary_) {
      std::lock_guard guard(Mutex());
      owner_->Mixer().Add(voice_);
    }
  }
  ~SoundBuffer() override {
    if (!primary_) {
      std::lock_guard guard(Mutex());
      owner_->Mixer().Remove(voice_.get());
    }
  }

  const std::shared_ptr<AttachedMixer>& Owner() const { return owner_; }
  DWORD Flags() const { return flags_; }
  // Copies the shared pointer under the mixer mutex, so the caller can read the voice without
  // holding the lock.
  std::shared_ptr<MixerVoice> Voice() {
    std::lock_guard guard(Mutex());
    return voice_;
  }

  HRESULT GetStatus(DWORD* status) override {
    if (status == nullptr) {
      return DSERR_INVALIDPARAM;
    }
    // Synced so that the status reflects positions up to now, not as of the last sync.
    SyncedLock guard(*owner_);
    *status = (voice_->playing ? DSBSTATUS_PLAYING : 0) | (voice_->playing && voice_->looping ? DSBSTATUS_LOOPING : 0) |
              (voice_->lost ? DSBSTATUS_BUFFERLOST : 0);
    return DS_OK;
  }

  // Only the primary buffer's format can change; secondary buffers keep the format they were
  // created with.
  HRESULT SetFormat(const WAVEFORMATEX* format) override {
    if (!primary_) {
      return DSERR_INVALIDCALL;
    }
    if (!ValidPcm(format)) {
      return DSERR_BADFORMAT;
    }
    std::lock_guard guard(Mutex());
    voice_->format = *format;
    return DS_OK;
  }

  // Copies at most `size` bytes. With `format` null, `written` receives the full structure size,
  // so a caller can size its storage first.
  HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) override {
    if (format == nullptr && written == nullptr) {
      return DSERR_INVALIDPARAM;
    }
    std::lock_guard guard(Mutex());
    const DWORD n = std::min<DWORD>(size, sizeof(WAVEFORMATEX));
    if (format != nullptr) {
      std::memcpy(format, &voice_->format, n);
    }
    if (written != nullptr) {
      *written = format == nullptr ? sizeof(WAVEFORMATEX) : n;
    }
    return DS_OK;
  }

  HRESULT SetCurrentPosition(DWORD position) override {
    if (primary_) {
      return DSERR_INVALIDCALL;
    }
    SyncedLock guard(*owner_);
    // Offsets past the data are rejected. An offset inside a frame rounds down to that frame:
    // offset 7 with 4-byte blocks gives frame 1, which reads back as byte 4.
    if (position >= voice_->data->size()) {
      return DSERR_INVALIDPARAM;
    }
    voice_->position = position / voice_->format.nBlockAlign;
    return DS_OK;
  }

  // The play cursor is the voice's frame position in bytes. While playing, the write cursor leads
  // it by one back end period of frames at the current frequency. For example, 22050 Hz with a 10
  // ms period and 4-byte blocks gives 220 frames, or 880 bytes.
  HRESULT GetCurrentPosition(DWORD* play_cursor, DWORD* write_cursor) override {
    if (primary_) {
      return DSERR_INVALIDCALL;
    }
    SyncedLock guard(*owner_);
    const DWORD size = static_cast<DWORD>(voice_->data->size());
    const DWORD block = voice_->format.nBlockAlign;
    const DWORD play = static_cast<DWORD>(voice_->position) * block;
    DWORD write = play;
    if (voice_->playing) {
      const DWORD lead =
          static_cast<DWORD>(std::uint64_t{voice_->frequency} * owner_->Backend().PeriodMs() / 1000) * block;
      // Wraps modulo the size because the lead can pass the buffer's end. The size is never zero
      // here, since CreateSoundBuffer rejects empty secondary buffers.
      write = static_cast<DWORD>((std::uint64_t{play} + lead) % size);
    }
    if (play_cursor != nullptr) {
      *play_cursor = play;
    }
    if (write_cursor != nullptr) {
      *write_cursor = write;
    }
    return DS_OK;
  }

  HRESULT SetVolume(LONG volume) override {
    // Each control needs its DSBCAPS flag at creation; without it the call fails before the value
    // is checked.
    if (!(flags_ & DSBCAPS_CTRLVOLUME)) {
      return DSERR_INVALIDCALL;
    }
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) {
      return DSERR_INVALIDPARAM;
    }
    std::lock_guard guard(Mutex());
    voice_->volume = volume;
    return DS_OK;
  }
  HRESULT GetVolume(LONG* volume) override {
    if (!(flags_ & DSBCAPS_CTRLVOLUME)) {
      return DSERR_INVALIDCALL;
    }
    if (volume == nullptr) {
      return DSERR_INVALIDPARAM;
    }
    std::lock_guard guard(Mutex());
    *volume = voice_->volume;
    return DS_OK;
  }
  HRESULT SetPan(LONG pan) override {
    if (!(flags_ & DSBCAPS_CTRLPAN)) {
      return DSERR_INVALIDCALL;
    }
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) {
      return DSERR_INVALIDPARAM;
    }
    std::lock_guard guard(Mutex());
    voice_->pan = pan;
    return DS_OK;
  }
  HRESULT GetPan(LONG* pan) override {
    if (!(flags_ & DSBCAPS_CTRLPAN)) {
      return DSERR_INVALIDCALL;
    }
    if (pan == nullptr) {
      return DSERR_INVALIDPARAM;
    }
    std::lock_guard guard(Mutex());
    *pan = voice_->pan;
    return DS_OK;
  }
  HRESULT SetFrequency(DWORD frequency) override {
    if (!(flags_ & DSBCAPS_CTRLFREQUENCY)) {
      return DSERR_INVALIDCALL;
    }
    // DSBFREQUENCY_ORIGINAL is let through here and turned into the format's own rate below.
    if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)) {
      return DSERR_INVALIDPARAM;
    }
    // Synced first, so positions are brought up to now before the rate changes.
    SyncedLock guard(*owner_);
    voice_->frequency = frequency == DSBFREQUENCY_ORIGINAL ? voice_->format.nSamplesPerSec : frequency;
    return DS_OK;
  }
  HRESULT GetFrequency(DWORD* frequency) override {
    if (!(flags_ & DSBCAPS_CTRLFREQUENCY)) {
      return DSERR_INVALIDCALL;
    }
    if (frequency == nullptr) {
      return DSERR_INVALIDPARAM;
    }
    std::lock_guard guard(Mutex());
    *frequency = voice_->frequency;
    return DS_OK;
  }

  // Hands out a private copy of the span, split where it wraps: part1 runs from the offset toward
  // the end and part2 from the start. For example, size 1000, offset 900 and 300 bytes give part1
  // 100 bytes and part2 200. Only one lock may be open at a time, and a lost buffer must be
  // restored first.
  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* size1, void** part2, DWORD* size2,
               DWORD flags) override {
    if (primary_ || part1 == nullptr || size1 == nullptr) {
      return DSERR_INVALIDPARAM;
    }
    std::lock_guard guard(Mutex());
    const DWORD size = static_cast<DWORD>(voice_->data->size());
    if (flags & DSBLOCK_ENTIREBUFFER) {
      bytes = size;
    }
    // `bytes` may equal the size but never exceed it, so the wrapped part never overlaps the
    // first.
    if (offset >= size || bytes == 0 || bytes > size) {
      return DSERR_INVALIDPARAM;
    }
    if (voice_->lost) {
      return DSERR_BUFFERLOST;
    }
    if (locked_) {
      return DSERR_INVALIDCALL;
    }
    // The caller writes into a copy; Unlock publishes it in one step, so the
    // mixer never plays a half-written part.
    const DWORD first = std::min(bytes, size - offset);
    const DWORD second = bytes - first;
    if (second != 0 && (part2 == nullptr || size2 == nullptr)) {
      return DSERR_INVALIDPARAM;
    }
    // The scratch copy belongs to this buffer and is reused, resized, by each Lock.
    scratch_.resize(bytes);
    std::memcpy(scratch_.data(), voice_->data->data() + offset, first);
    std::memcpy(scratch_.data() + first, voice_->data->data(), second);
    locked_ = true;
    // Unlock writes part1 back starting at this offset.
    lock_offset_ = offset;
    *part1 = scratch_.data();
    *size1 = first;
    if (part2 != nullptr) {
      *part2 = second != 0 ? scratch_.data() + first : nullptr;
    }
    if (size2 != nullptr) {
      *size2 = second;
    }
    return DS_OK;
  }

  // Accepts only the pointers Lock handed out, with part2 directly after part1 in the scratch.
  // Part1 is written at the lock offset, clipped at the buffer's end, and part2 at the start.
  // Sizes smaller than those locked write only that many bytes.
  HRESULT Unlock(void* part1, DWORD size1, void* part2, DWORD size2) override {
    std::lock_guard guard(Mutex());
    if (!locked_ || part1 != scratch_.data() || size1 > scratch_.size() ||
        (part2 != nullptr && (part2 != scratch_.data() + size1 || size1 + size2 > scratch_.size()))) {
      return DSERR_INVALIDPARAM;
    }
    const DWORD size = static_cast<DWORD>(voice_->data->size());
    const DWORD second = part2 != nullptr ? size2 : 0;
    std::memcpy(voice_->data->data() + lock_offset_, scratch_.data(), std::min(size1, size - lock_offset_));
    std::memcpy(voice_->data->data(), scratch_.data() + size1, second);
    // Counts the published bytes; the headless back end reports this as `unlocked`.
    voice_->unlocked += size1 + second;
    locked_ = false;
    return DS_OK;
  }

  // On the primary buffer Play succeeds and does nothing. On a secondary buffer each call replaces
  // the looping flag and keeps the position, so Play after Stop resumes where it stopped.
  HRESULT Play(DWORD, DWORD, DWORD flags) override {
    if (primary_) {
      return DS_OK;
    }
    SyncedLock guard(*owner_);
    if (voice_->lost) {
      return DSERR_BUFFERLOST;
    }
    voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
    voice_->playing = true;
    return DS_OK;
  }

  // Keeps the position; only the playing flag is cleared.
  HRESULT Stop() override {
    SyncedLock guard(*owner_);
    voice_->playing = false;
    return DS_OK;
  }

  // Refills a lost buffer with silence (0x80 for 8-bit, 0 for 16-bit) and clears the flag, so its
  // contents must be written again. A buffer that is not lost is left as it is.
  HRESULT Restore() override {
    std::lock_guard guard(Mutex());
    if (voice_->lost) {
      std::fill(voice_->data->begin(), voice_->data->end(), voice_->format.wBitsPerSample == 8 ? 0x80 : 0);
      voice_->lost = false;
    }
    return DS_OK;
  }

 private:
  // Every buffer of a device shares the one mixer mutex.
  std::mutex& Mutex() { return owner_->Mixer().Mutex(); }

  // Shared ownership keeps the mixer and its attachment alive while any buffer lives, even after
  // the device is released.
  std::shared_ptr<AttachedMixer> owner_;
  std::shared_ptr<MixerVoice> voice_;
  DWORD flags_;
  bool primary_;
  std::vector<std::uint8_t> scratch_;
  bool locked_ = false;
  DWORD lock_offset_ = 0;
};

// Holds its back end by reference and makes the mixer only in Initialize. Every buffer and source
// link made from it shares that mixer.
class DirectSound : public RefCounted<IDirectSound> {
 public:
  explicit DirectSound(AudioBackend& backend) : backend_(backend) {}

  // Null until Initialize has attached the mixer.
  const std::shared_ptr<AttachedMixer>& Owner() const { return owner_; }

  // A second call does nothing. A failed attach leaves the device uninitialised, so a later call
  // can try again.
  HRESULT Initialize(const void*) override {
    if (owner_ != nullptr) {
      return DS_OK;
    }
    auto owner = std::make_shared<AttachedMixer>(backend_);
    if (!owner->Attach()) {
      return DSERR_NODRIVER;
    }
    owner_ = std::move(owner);
    return DS_OK;
  }

  HRESULT SetCooperativeLevel(void* window, DWORD level) override {
    if (owner_ == nullptr) {
      return DSERR_UNINITIALIZED;
    }
    // Only levels from DSSCL_NORMAL to 3 are accepted.
    if (level < DSSCL_NORMAL || level > 3) {
      return DSERR_INVALIDPARAM;
    }
    window_ = window;
    return DS_OK;
  }

  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer) override {
    if (owner_ == nullptr) {
      return DSERR_UNINITIALIZED;
    }
    if (desc == nullptr || buffer == nullptr || outer != nullptr) {
      return DSERR_INVALIDPARAM;
    }
    *buffer = nullptr;
    auto voice = std::make_shared<MixerVoice>();
    voice->data = std::make_shared<std::vector<std::uint8_t>>();
    const bool primary = (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) != 0;
    // The primary voice gets empty data and no frequency; only its format is used.
    if (primary) {
      // The primary buffer only carries the output format: 22050 Hz, 8-bit
      // stereo until SetFormat.
      voice->format = {WAVE_FORMAT_PCM, 2, 22050, 44100, 2, 8, 0};
    } else {
      // A secondary buffer needs valid PCM and a size within the DSBSIZE limits.
      if (!ValidPcm(desc->lpwfxFormat) || desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX) {
        return DSERR_INVALIDPARAM;
      }
      voice->format = *desc->lpwfxFormat;
      // The byte rate and cbSize are recomputed rather than copied, so a caller's inconsistent
      // values never reach the mixer.
      voice->format.nAvgBytesPerSec = voice->format.nSamplesPerSec * voice->format.nBlockAlign;
      voice->format.cbSize = 0;
      // Whole frames only, so the cursors stay on frame boundaries.
      const DWORD bytes = desc->dwBufferBytes - desc->dwBufferBytes % voice->format.nBlockAlign;
      // A size smaller than one frame rounds down to zero; for example, 3 bytes with 4-byte
      // frames.
      if (bytes == 0) {
        return DSERR_INVALIDPARAM;
      }
      // Starts as silence in the buffer's sample width.
      voice->data->assign(bytes, voice->format.wBitsPerSample == 8 ? 0x80 : 0);
      voice->frequency = voice->format.nSamplesPerSec;
    }
    *buffer = new SoundBuffer(owner_, std::move(voice), desc->dwFlags, primary);
    return DS_OK;
  }

  // Accepts only buffers of this same device. The copy shares the data vector, so writes through
  // either buffer are heard in both. It has its own position, lock and play state, and it starts
  // stopped.
  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) override {
    if (owner_ == nullptr) {
      return DSERR_UNINITIALIZED;
    }
    auto* source = dynamic_cast<SoundBuffer*>(original);
    if (source == nullptr || duplicate == nullptr || source->Owner() != owner_) {
      return DSERR_INVALIDPARAM;
    }
    // Voice() takes the mutex itself, so it is called before the block below locks. Calling it
    // inside would deadlock on the non-recursive mutex.
    const std::shared_ptr<MixerVoice> from = source->Voice();
    auto voice = std::make_shared<MixerVoice>();
    {
      std::lock_guard guard(owner_->Mixer().Mutex());
      voice->data = from->data;  // the sound data is shared, the rest is not
      voice->format = from->format;
      voice->frequency = from->frequency;
      voice->volume = from->volume;
      voice->pan = from->pan;
    }
    *duplicate = new SoundBuffer(owner_, std::move(voice), source->Flags(), false);
    return DS_OK;
  }

 private:
  AudioBackend& backend_;
  std::shared_ptr<AttachedMixer> owner_;
  void* window_ = nullptr;
};

// Keeps the source in the device's mixer for the link's lifetime. Holding owner_ keeps the mixer
// alive even if the device and all its buffers go first.
class SourceLink : public AudioSourceLink {
 public:
  SourceLink(std::shared_ptr<AttachedMixer> owner, std::shared_ptr<AudioSource> source)
      : owner_(std::move(owner)), source_(std::move(source)) {
    std::lock_guard guard(owner_->Mixer().Mutex());
    owner_->Mixer().AddSource(source_);
  }
  ~SourceLink() override {
    std::lock_guard guard(owner_->Mixer().Mutex());
    owner_->Mixer().RemoveSource(source_.get());
  }

  // Returns with the lock still held after the sync, so the caller can change the source without
  // the mixer running it in between.
  std::unique_lock<std::mutex> Lock() override {
    std::unique_lock lock(owner_->Mixer().Mutex());
    owner_->Backend().Sync(owner_->Mixer());
    return lock;
  }

 private:
  std::shared_ptr<AttachedMixer> owner_;
  std::shared_ptr<AudioSource> source_;
};

}  // namespace

// Only a device made by DirectSoundCreate that has been initialised can take sources.
std::unique_ptr<AudioSourceLink> LinkAudioSource(IDirectSound* device, std::shared_ptr<AudioSource> source) {
  auto* ours = dynamic_cast<DirectSound*>(device);
  if (ours == nullptr || ours->Owner() == nullptr || source == nullptr) {
    return nullptr;
  }
  return std::make_unique<SourceLink>(ours->Owner(), std::move(source));
}

}  // namespace platform

// The back end is chosen when the device is made and kept by it. With no back end there is no
// driver. The device still needs Initialize before any buffer can be made.
HRESULT DirectSoundCreate(const void* device_guid, IDirectSound** device, void* outer) {
  if (device == nullptr || outer != nullptr) {
    return DSERR_INVALIDPARAM;
  }
  *device = nullptr;
  platform::AudioBackend* backend = platform::Audio();
  if (backend == nullptr) {
    return DSERR_NODRIVER;
  }
  static_cast<void>(device_guid);  // only the default device exists
  *device = new platform::DirectSound(*backend);
  return DS_OK;
}

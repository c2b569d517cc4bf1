/*
 * Decodes a whole file into one cleared buffer on Load. Playing, pausing and seeking then move
 * that buffer's cursor, and rate_ (the loaded bytes per second) converts between bytes and
 * milliseconds. The sound lists itself with the output on construction. The output can then call
 * Restore, which reloads the file into a fresh buffer when the old one is lost.
 */
#include "sdk/sound/wave_static_sound.h"

#include <cstring>

#include "sdk/core/error_log.h"

namespace tamskGameSDK3rd {

CWaveStaticSound::CWaveStaticSound(CWaveOutputDirectSound* output)
    : buffer_(new CNullSoundBuffer, true), output_(output) {
  output_->AddSound(this);
}

CWaveStaticSound::~CWaveStaticSound() {
  Close();
  output_->RemoveSound(this);
}

int CWaveStaticSound::Close() {
  if (IsPlaying()) {
    Stop();
  }
  buffer_ = counted_ptr<ISoundBuffer>(new CNullSoundBuffer, true);
  name_.clear();
  rate_ = 0;
  length_ = 0;  // an empty sound has no length left from its last file
  return 0;
}

int CWaveStaticSound::Load(const std::string& name) {
  Close();
  // An empty name leaves the sound closed and reports success.
  if (name.empty()) {
    return 0;
  }
  CErrorLog& log = CErrorLog::GetInstance();
  counted_ptr<ISoundStream> stream = output_->GetSettings()->GetStreamFactory()->Create(name);
  const WAVEFORMATEX* format = stream->GetFormat();
  // A null stream has no format, so an unreadable file also ends here, with an empty sound and 0.
  if (format == nullptr || format->nBlockAlign == 0) {
    return 0;
  }
  // Whole frames only: a partial frame would shift every later sample.
  uint32_t bytes =
      static_cast<uint32_t>(int64_t{stream->GetLength()} * format->nAvgBytesPerSec / 1000);
  // For 7 ms of 16-bit stereo at 44100 Hz: 7*176400/1000 = 1234 bytes, less 1234 % 4 = 2, gives
  // 1232.
  bytes -= bytes % format->nBlockAlign;
  counted_ptr<ISoundBuffer> buffer = output_->CreateBuffer();
  buffer_ = buffer;
  // Cleared, so a stream that ends early leaves silence, not noise.
  if (buffer->Create(SoundBufferDesc{format, bytes, true, output_->GetSettings().ElementAt(0)}) != 0) {
    log.Out("CWaveStaticSound::Load サウンドバッファの作成に失敗！");
    // A failed buffer is replaced by a null one, so later calls act on an empty sound.
    buffer_ = counted_ptr<ISoundBuffer>(new CNullSoundBuffer, true);
    return 1;
  }
  void* part = nullptr;
  uint32_t size = 0;
  if (buffer->Lock(0, bytes, &part, &size, nullptr, nullptr) != 0) {
    log.Out("CWaveStaticSound::Load GetBuffer()->Lock()に失敗！");
    return 2;
  }
  // Decoders may deliver less than asked for at a time: read until the
  // buffer is full or the data end.
  uint32_t filled = 0;
  while (filled < size) {
    const int32_t got = stream->Read(static_cast<char*>(part) + filled, size - filled);
    // A negative count, or one beyond the space asked for, aborts the load, and the buffer is
    // unlocked first.
    if (got < 0 || static_cast<uint32_t>(got) > size - filled) {
      log.Out("CWaveStaticSound::Load stream->Read()に失敗！");
      buffer->Unlock(part, size, nullptr, 0);
      return 3;
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<uint32_t>(got);
  }
  if (buffer->Unlock(part, size, nullptr, 0) != 0) {
    log.Out("CWaveStaticSound::Load GetBuffer()->Unlock()に失敗！");
    return 4;
  }
  WAVEFORMATEX loaded{};
  // The rate comes from the buffer's own format. It is 0 when the format cannot be read, and then
  // seeking and position queries answer -1.
  rate_ = buffer->GetFormat(&loaded) == 0 ? loaded.nAvgBytesPerSec : 0;
  name_ = name;
  // 264600 bytes at 176400 bytes per second give a length of 1500 ms.
  length_ = rate_ == 0 ? 0 : static_cast<int32_t>(uint64_t{bytes} * 1000 / rate_);
  return 0;
}

int CWaveStaticSound::Play() {
  counted_ptr<ISoundBuffer> buffer = GetBuffer();
  pause_depth_ = 0;
  buffer->SetCurrentPosition(0);
  // A playing buffer is stopped so that the new start begins at 0 again.
  if (buffer->GetStatus() == SOUND_BUFFER_PLAYING) {
    buffer->Stop();
    buffer->SetCurrentPosition(0);
  }
  if (buffer->Play(loop_) == 0) {
    return 0;
  }
  if (buffer->GetStatus() == SOUND_BUFFER_LOST) {
    // Reload into a new buffer and start that one, so a lost buffer never
    // answers success without playing.
    const int restored = Restore();
    if (restored != 0) {
      return restored;
    }
    if (GetBuffer()->Play(loop_) == 0) {
      return 0;
    }
  }
  CErrorLog::GetInstance().Out("CWaveStaticSound::Play GetBuffer()->Play()に失敗！");
  return 1;
}

int CWaveStaticSound::Pause() {
  // Pauses nest. A first Pause on a playing sound sets the depth to 1, and each further Pause
  // while paused adds one. The buffer plays again only when Resume brings the depth back to 0. A
  // Pause on a stopped sound does nothing.
  if (pause_depth_ > 0) {
    ++pause_depth_;
  }
  if (!IsPlaying()) {
    return 0;
  }
  pause_depth_ = 1;
  return GetBuffer()->Stop();
}

int CWaveStaticSound::Resume() {
  if (pause_depth_ == 0) {
    return 0;
  }
  if (--pause_depth_ == 0) {
    return GetBuffer()->Play(loop_);
  }
  return 0;
}

int CWaveStaticSound::Stop() {
  if (!IsPlaying()) {
    return 0;
  }
  counted_ptr<ISoundBuffer> buffer = GetBuffer();
  const int result = buffer->Stop();
  buffer->SetCurrentPosition(0);
  return result;
}

bool CWaveStaticSound::IsPlaying() {
  return GetBuffer()->GetStatus() == SOUND_BUFFER_PLAYING;
}

int CWaveStaticSound::SetCurrentPos(int32_t milliseconds) {
  if (rate_ == 0) {
    return -1;
  }
  // 500 ms at 176400 bytes per second is byte 88200.
  return GetBuffer()->SetCurrentPosition(static_cast<uint32_t>(int64_t{milliseconds} * rate_ / 1000));
}

int32_t CWaveStaticSound::GetCurrentPos() {
  uint32_t play = 0;
  if (rate_ == 0 || GetBuffer()->GetCurrentPosition(&play, nullptr) != 0) {
    return -1;
  }
  return static_cast<int32_t>(uint64_t{play} * 1000 / rate_);
}

int32_t CWaveStaticSound::GetVolume() {
  int32_t volume = 0;
  if (GetBuffer()->GetVolume(&volume) != 0) {
    CErrorLog::GetInstance().Out("CWaveStaticSound::GetVolumeに失敗");
    return 0;
  }
  return volume;
}

int32_t CWaveStaticSound::GetPan() {
  int32_t pan = 0;
  if (GetBuffer()->GetPan(&pan) != 0) {
    CErrorLog::GetInstance().Out("CWaveStaticSound::GetPanに失敗");
    return 0;
  }
  return pan;
}

int CWaveStaticSound::Restore() {
  counted_ptr<ISoundBuffer> buffer = GetBuffer();
  if (buffer->GetStatus() != SOUND_BUFFER_LOST) {
    return 0;
  }
  buffer->Restore();
  if (name_.empty()) {
    return 0;
  }
  // A copy, because Load starts with Close, which clears name_.
  const std::string name = name_;
  return Load(name);
}

}  // namespace tamskGameSDK3rd

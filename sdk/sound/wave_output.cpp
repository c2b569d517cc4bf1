/*
 * Keeps the shared settings and the list of static wave sounds. For DirectSound it builds
 * secondary buffers and sets the primary buffer's format once for each distinct request. When the
 * application is activated it asks every listed sound to restore its buffer. The constructor hooks
 * the application's window messages and the destructor unhooks them, so OnMessage runs only while
 * the object lives.
 */
#include "sdk/sound/wave_output.h"

#include <algorithm>

#include "sdk/core/app_manager.h"

namespace tamskGameSDK3rd {

namespace {

constexpr uint32_t kActivateApp = 0x1C;  // WM_ACTIVATEAPP

}  // namespace

void CWaveOutput::SetSettings(const counted_ptr<CSoundStreamConfig>& settings) {
  // Compared by the held pointer, so passing the current settings again changes nothing.
  if (settings.ElementAt(0) != settings_.ElementAt(0)) {
    settings_ = settings;
  }
}

int CWaveOutput::AddSound(ISound* sound) {
  if (sound == nullptr || sound->GetType() != SOUND_WAVE_STATIC) {
    return 1;
  }
  sounds_.push_back(sound);
  return 0;
}

int CWaveOutput::RemoveSound(ISound* sound) {
  const auto it = std::find(sounds_.begin(), sounds_.end(), sound);
  if (it == sounds_.end()) {
    return 1;
  }
  sounds_.erase(it);
  return 0;
}

CWaveOutputDirectSound::CWaveOutputDirectSound(CDirectSound* device)
    : device_(device), primary_(new CPrimarySoundBuffer(device), true) {
  CAppManager::GetInstance()->AddHook(this);
}

CWaveOutputDirectSound::~CWaveOutputDirectSound() {
  CAppManager::GetInstance()->RemoveHook(this);
}

counted_ptr<ISoundBuffer> CWaveOutputDirectSound::CreateSecondaryBuffer() {
  if (device_ == nullptr || device_->GetState() != 0) {
    return counted_ptr<ISoundBuffer>(new CNullSoundBuffer, true);
  }
  return counted_ptr<ISoundBuffer>(new CSecondarySoundBuffer(device_), true);
}

int CWaveOutputDirectSound::SetPrimaryFormat(int rate_code, int width_code, bool stereo) {
  // One number per request: rate code 3, width code 1 and stereo give 3*4+2+1 = 15. The format
  // built below is then 44100 Hz, 16 bits, 2 channels, block align 4 and 176400 bytes per second.
  const int code = rate_code * 4 + width_code * 2 + (stereo ? 1 : 0);
  if (code == primary_format_) {
    return 0;
  }
  if (device_ == nullptr || device_->GetState() != 0) {
    return 3;
  }
  if (device_->SetCooperativeLevel(DSSCL_PRIORITY) != 0) {
    return 1;
  }
  // The primary buffer is created only before the first format is set.
  if (primary_format_ == -1) {
    primary_->Create(SoundBufferDesc{nullptr, 0, false, nullptr});
  }
  // A consistent PCM format: the byte rate and block alignment follow from
  // the channels and width asked for.
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = stereo ? 2 : 1;
  format.nSamplesPerSec = static_cast<uint32_t>(rate_code + 1) * 11025;
  format.wBitsPerSample = static_cast<uint16_t>((width_code + 1) * 8);
  format.nBlockAlign = static_cast<uint16_t>(format.nChannels * format.wBitsPerSample / 8);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  format.cbSize = 0;
  if (primary_->SetFormat(&format) != 0) {
    return 2;
  }
  primary_format_ = code;
  // Each sound's Restore acts only on a buffer that reports lost.
  RestoreSounds();
  return 0;
}

LRESULT CWaveOutputDirectSound::OnMessage(HWND, UINT message, WPARAM wparam, LPARAM) {
  if (message == kActivateApp && wparam != 0) {
    RestoreSounds();
  }
  return 0;
}

void CWaveOutputDirectSound::RestoreSounds() {
  for (ISound* sound : GetSoundList()) {
    if (auto* wave = dynamic_cast<IWaveSound*>(sound)) {
      wave->Restore();
    }
  }
}

}  // namespace tamskGameSDK3rd

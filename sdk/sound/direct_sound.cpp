/*
 * Builds the application's DirectSound device in three steps: create, Initialize on the default
 * device, and set the normal cooperative level for the window taken at construction. A failed step
 * logs, releases the device and records state 1 to 3; once state_ is nonzero, SetCooperativeLevel
 * refuses every call.
 */
#include "sdk/sound/direct_sound.h"

#include "sdk/core/app_manager.h"
#include "sdk/core/error_log.h"

namespace tamskGameSDK3rd {

namespace {

HRESULT CreateDirectSound(IDirectSound** device) {
  return DirectSoundCreate(nullptr, device, nullptr);
}

}  // namespace

CDirectSound::CDirectSound() : window_(CAppManager::GetInstance()->GetHWnd()) {
  CErrorLog& log = CErrorLog::GetInstance();
  if (device_.Create(&CreateDirectSound)) {
    log.Out("CDirectSound::CDirectSound() objectの作成に失敗");
    state_ = 1;
    return;
  }
  if (device_.Get()->Initialize(nullptr) < 0) {
    log.Out("CDirectSound::CDirectSound() Initializeに失敗");
    device_.Release();
    state_ = 2;
    return;
  }
  // state_ is still 0 here, so the guard in SetCooperativeLevel lets this first call through.
  if (SetCooperativeLevel(DSSCL_NORMAL) != 0) {
    log.Out("CDirectSound::CDirectSound() SetCooperativeLevelの失敗");
    device_.Release();
    state_ = 3;
  }
}

CDirectSound::~CDirectSound() {
  // Restores the normal level before the device is released; for a device that failed this only
  // logs.
  SetCooperativeLevel(DSSCL_NORMAL);
  device_.Release();
}

int CDirectSound::SetCooperativeLevel(uint32_t level) {
  CErrorLog& log = CErrorLog::GetInstance();
  if (state_ != 0) {
    log.Out("CDirectSound::SetCooperativeLevel(%d) DirectSoundの初期化に失敗している", static_cast<int>(level));
    return 1;
  }
  if (device_.Get()->SetCooperativeLevel(window_, level) < 0) {
    log.Out("CDirectSound::SetCooperativeLevel(%d) SetCooperativeLevelの失敗", static_cast<int>(level));
    return 2;
  }
  return 0;
}

}  // namespace tamskGameSDK3rd

/*
 * Wraps a DirectInput keyboard device that the constructor builds step by step, stopping at the
 * first failing step and recording it in state_; only a fully set-up object registers as a window
 * hook. Input flips the base class's tables and reads the device into the new one, acquiring it on
 * first use and again after loss, so IsPress and IsPush compare this frame with the last.
 * OnMessage claims keyboard messages and notes the input time.
 */
#include "sdk/input/key_input.h"

#include <cstring>

#include "platform/user32.h"
#include "sdk/core/app_manager.h"
#include "sdk/core/error_log.h"
#include "sdk/input/last_input_time.h"

namespace tamskGameSDK3rd {
namespace {

constexpr BYTE kDownBit = 0x80;
constexpr int kEnter = 0x1C;
constexpr int kKeypadEnter = 0x9C;

bool IsDown(const BYTE* table, int key) { return (table[key] & kDownBit) != 0; }

}  // namespace

// The module handle is not used by the platform's DirectInput.
CKeyInput::CKeyInput(bool background) : directInput_(nullptr), state_(directInput_.GetLevel()) {
  // state_ is read from directInput_, which is built first because it is declared before state_;
  // levels 3 and up leave no device.
  if (state_ >= kUsableStates) return;
  CErrorLog& log = CErrorLog::GetInstance();
  if (FAILED(directInput_.Get()->CreateDevice(GUID_SysKeyboard, &device_, nullptr))) {
    // Nulled so the destructor does not release it; after later failures device_ is kept and the
    // destructor releases it.
    device_ = nullptr;
    log.Out("CKeyInput::CKeyInputでDirectInputの初期化CreateDeviceに失敗");
    state_ = kNoDevice;
    return;
  }
  if (FAILED(device_->SetDataFormat(&c_dfDIKeyboard))) {
    log.Out("CKeyInput::CKeyInputでDirectInputの初期化SetDataFormatに失敗");
    state_ = kNoDataFormat;
    return;
  }
  const DWORD scope = background ? DISCL_BACKGROUND : DISCL_FOREGROUND;
  if (FAILED(device_->SetCooperativeLevel(CAppManager::GetInstance()->GetHWnd(),
                                          DISCL_NONEXCLUSIVE | scope))) {
    log.Out("CKeyInput::CKeyInputでDirectInputの初期化SetCooperativeLevelに失敗");
    state_ = kNoCooperativeLevel;
    return;
  }
  acquired_ = false;
  CAppManager::GetInstance()->AddHook(this);
}

CKeyInput::~CKeyInput() {
  if (state_ < kUsableStates) CAppManager::GetInstance()->RemoveHook(this);
  if (device_ != nullptr) {
    if (acquired_) device_->Unacquire();
    device_->Release();
  }
}

int CKeyInput::Input() {
  if (state_ >= kUsableStates) return 1;
  // Flipping first keeps last frame's table as Previous even when this read fails and clears the
  // new one.
  BYTE* table = Flip();
  if (!acquired_) {
    if (FAILED(device_->Acquire())) {
      std::memset(table, 0, kKeyCount);
      return 1;
    }
    acquired_ = true;
  }
  HRESULT result = device_->GetDeviceState(kKeyCount, table);
  if (result == DIERR_INPUTLOST) {
    if (FAILED(device_->Acquire())) {
      acquired_ = false;
      std::memset(table, 0, kKeyCount);
      return -1;
    }
    result = device_->GetDeviceState(kKeyCount, table);
  }
  if (FAILED(result)) {
    std::memset(table, 0, kKeyCount);
    acquired_ = false;
    return 1;
  }
  // Both Enter keys read as Enter.
  table[kEnter] |= table[kKeypadEnter] & kDownBit;
  return 0;
}

bool CKeyInput::IsPress(int key) const { return IsKey(key) && IsDown(Current(), key); }

bool CKeyInput::IsPush(int key) const {
  return IsKey(key) && IsDown(Current(), key) && !IsDown(Previous(), key);
}

LRESULT CKeyInput::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message < WM_KEYFIRST || message > WM_KEYLAST) return 0;
  NoteLastInputTime();
  return 1;
}

}  // namespace tamskGameSDK3rd

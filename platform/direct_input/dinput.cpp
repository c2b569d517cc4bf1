/*
 * Provides the DirectInput object and its system keyboard device. DirectInputCreateA makes and
 * initialises the object, and CreateDirectInputObject makes an uninitialised one for
 * CoCreateInstance. CreateDevice hands out a KeyboardDevice, which needs SetDataFormat before
 * Acquire and Acquire before GetDeviceState. Each read samples the shared key table and remaps it
 * to Japanese-layout codes. A foreground device checks the window system's focus flag and loses
 * its acquisition once the process loses the focus.
 */
#include "platform/dinput.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/kernel/com_object.h"
#include "platform/input/keyboard_state.h"
#include "platform/window/window_system.h"

// SetDataFormat and GetDeviceState compare only this 256-byte data size.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 0, 0, 256, 0, nullptr};

namespace {

// One of the process's windows has the keyboard focus.
bool ProcessHasFocus() {
  platform::detail::WindowSystem& system = platform::detail::System();
  // The active flag is read under the window system's own mutex.
  std::lock_guard lock(system.mutex);
  return system.active;
}

// The keyboard is read as a Japanese-layout one: the keys in these places
// (named by their set-1 codes) report the codes of the Japanese keys there.
// On a US keyboard "=" gives circumflex, "[" at sign, "]" left bracket, "'"
// colon and "\\" right bracket; it has no yen key (0x7D).
struct KeyMove {
  BYTE place;
  BYTE code;
};
constexpr KeyMove kJapaneseLayout[] = {
    {0x0D, 0x90},  // ^
    {0x1A, 0x91},  // @
    {0x1B, 0x1A},  // [
    {0x28, 0x92},  // :
    {0x2B, 0x1B},  // ]
};

// All the places are cleared before any code is written, and values come from the untouched keys.
// That way a place that also receives another key's code, such as 0x1A taking the key at 0x1B, is
// not zeroed afterwards.
void ToJapaneseLayout(const BYTE (&keys)[256], BYTE* codes) {
  std::memcpy(codes, keys, 256);
  for (const KeyMove& move : kJapaneseLayout) codes[move.place] = 0;
  for (const KeyMove& move : kJapaneseLayout) codes[move.code] = keys[move.place];
}

class KeyboardDevice final : public platform::ComObject<IDirectInputDeviceA> {
 public:
  HRESULT SetDataFormat(const DIDATAFORMAT* format) override {
    if (acquired_) return DIERR_ACQUIRED;
    // Only the data size of the format is checked.
    if (format == nullptr || format->dwDataSize != c_dfDIKeyboard.dwDataSize) {
      return DIERR_INVALIDPARAM;
    }
    has_format_ = true;
    return DI_OK;
  }

  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
    // Exactly one access and one scope flag must be set: FOREGROUND|NONEXCLUSIVE passes, and
    // EXCLUSIVE|NONEXCLUSIVE fails. Bad arguments are reported before the acquired state is
    // checked.
    const bool one_access = !(flags & DISCL_EXCLUSIVE) != !(flags & DISCL_NONEXCLUSIVE);
    const bool one_scope = !(flags & DISCL_FOREGROUND) != !(flags & DISCL_BACKGROUND);
    if (!one_access || !one_scope || !IsWindow(window)) return DIERR_INVALIDPARAM;
    if (acquired_) return DIERR_ACQUIRED;
    foreground_ = (flags & DISCL_FOREGROUND) != 0;
    return DI_OK;
  }

  HRESULT Acquire() override {
    // A data format must be set before acquiring.
    if (!has_format_) return DIERR_INVALIDPARAM;
    if (acquired_) return DI_NOEFFECT;
    if (foreground_ && !ProcessHasFocus()) return DIERR_OTHERAPPHASPRIO;
    acquired_ = true;
    // The sampler is restarted on each acquisition.
    keyboard_.Restart();
    return DI_OK;
  }

  HRESULT Unacquire() override {
    if (!acquired_) return DI_NOEFFECT;
    acquired_ = false;
    return DI_OK;
  }

  HRESULT GetDeviceState(DWORD size, LPVOID data) override {
    if (data == nullptr || size != c_dfDIKeyboard.dwDataSize) return DIERR_INVALIDPARAM;
    if (!acquired_) return DIERR_NOTACQUIRED;
    // Losing focus also drops the acquisition, so later reads answer DIERR_NOTACQUIRED until
    // Acquire succeeds.
    if (foreground_ && !ProcessHasFocus()) {
      acquired_ = false;
      return DIERR_INPUTLOST;
    }
    BYTE keys[256];
    keyboard_.Sample(keys);
    ToJapaneseLayout(keys, static_cast<BYTE*>(data));
    return DI_OK;
  }

 private:
  const IID& Identity() const override { return kIdentity; }
  // The device interface has no identity of its own that callers ask for.
  static constexpr IID kIdentity = {0x5944E680, 0xC92E, 0x11CF,
                                    {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

  platform::KeyboardSampler keyboard_;
  bool has_format_ = false;
  // Without SetCooperativeLevel the device behaves as a foreground one.
  bool foreground_ = true;
  bool acquired_ = false;
};

class DirectInput final : public platform::ComObject<IDirectInputA> {
 public:
  HRESULT CreateDevice(REFGUID device, IDirectInputDeviceA** created, IUnknown* outer) override {
    if (created == nullptr) return E_POINTER;
    *created = nullptr;
    // Initialize must have succeeded before any device is made.
    if (!initialised_) return DIERR_NOTINITIALIZED;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    if (!(device == GUID_SysKeyboard)) return DIERR_DEVICENOTREG;
    *created = new KeyboardDevice;
    return DI_OK;
  }

  HRESULT Initialize(HINSTANCE, DWORD version) override {
    // Versions 0x0300 to 0x0500 are accepted; a newer one gets the old-version error and an older
    // one the beta-version error.
    if (version > DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
    if (version < 0x0300) return DIERR_BETADIRECTINPUTVERSION;
    initialised_ = true;
    return DI_OK;
  }

 private:
  const IID& Identity() const override { return IID_IDirectInputA; }

  bool initialised_ = false;
};

}  // namespace

HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInputA** created,
                           IUnknown* outer) {
  if (created == nullptr) return E_POINTER;
  *created = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* object = new DirectInput;
  // When initialisation fails, the object is released and *created stays null.
  if (const HRESULT result = object->Initialize(instance, version); FAILED(result)) {
    object->Release();
    return result;
  }
  *created = object;
  return DI_OK;
}

namespace platform::detail {

// QueryInterface takes its own reference on success, and Release then drops the reference made at
// creation, leaving the caller's. The object still needs Initialize before use.
HRESULT CreateDirectInputObject(REFIID interface_id, void** object) {
  auto* created = new DirectInput;
  const HRESULT result = created->QueryInterface(interface_id, object);
  created->Release();
  return result;
}

}  // namespace platform::detail

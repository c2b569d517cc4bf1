// DirectInput, keyboard only: the DirectInput object and its system keyboard
// device. The device reads the desktop's key table (keyboard_state.h): 256
// bytes indexed by scan code (0x80 added for extended keys), bit 7 set while
// the key is down, read as a Japanese-layout keyboard would report it (the
// keys right of the number row and of P, and right of L, carry the Japanese
// codes: circumflex 0x90, at sign 0x91, colon 0x92; the yen key is 0x7D).
// Each GetDeviceState moves each key by at most one press or release of those
// the desktop delivered since the previous one, so a key tapped between two
// reads is still seen down once and then up.
//
// A device with DISCL_FOREGROUND acquires only while one of the process's
// windows has the keyboard focus; when the focus goes, its next
// GetDeviceState answers DIERR_INPUTLOST and it must be acquired again.
#pragma once

#include "platform/com.h"

inline constexpr DWORD DIRECTINPUT_VERSION = 0x0500;

inline constexpr HRESULT DI_OK = S_OK;
inline constexpr HRESULT DI_NOEFFECT = S_FALSE;
inline constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001E);
inline constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000C);
inline constexpr HRESULT DIERR_OTHERAPPHASPRIO = E_ACCESSDENIED;
inline constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DIERR_NOTINITIALIZED = static_cast<HRESULT>(0x80070015);
inline constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AA);
inline constexpr HRESULT DIERR_DEVICENOTREG = REGDB_E_CLASSNOTREG;
inline constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047E);
inline constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = static_cast<HRESULT>(0x80070481);

inline constexpr DWORD DISCL_EXCLUSIVE = 0x1;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
inline constexpr DWORD DISCL_FOREGROUND = 0x4;
inline constexpr DWORD DISCL_BACKGROUND = 0x8;

inline constexpr CLSID CLSID_DirectInput = {
    0x25E609E0, 0xB259, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID IID_IDirectInputA = {
    0x89521360, 0xAA8A, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID GUID_SysKeyboard = {
    0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// A device data format. Only the standard keyboard format, c_dfDIKeyboard,
// is known here.
struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwObjSize;
  DWORD dwFlags;
  DWORD dwDataSize;
  DWORD dwNumObjs;
  const void* rgodf;
};
extern const DIDATAFORMAT c_dfDIKeyboard;

class IDirectInputDeviceA : public IUnknown {
 public:
  virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  virtual HRESULT Acquire() = 0;
  virtual HRESULT Unacquire() = 0;
  virtual HRESULT GetDeviceState(DWORD size, LPVOID data) = 0;
};

class IDirectInputA : public IUnknown {
 public:
  virtual HRESULT CreateDevice(REFGUID device, IDirectInputDeviceA** created, IUnknown* outer) = 0;
  virtual HRESULT Initialize(HINSTANCE instance, DWORD version) = 0;
};

// The creation entry of the DirectInput library, as a DLL would export it;
// here the object is made in process.
HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInputA** created,
                           IUnknown* outer);

namespace platform::detail {
// The DirectInput class for CoCreateInstance: an uninitialised object.
HRESULT CreateDirectInputObject(REFIID interface_id, void** object);
}  // namespace platform::detail

// The part of the DirectDraw interface that the drawing layer calls, under
// its documented names and values. The device behind it lives in
// platform/display: surfaces are blocks of memory in XRGB8888, and a copy
// onto the primary surface presents that part of the picture in the window.
#pragma once

#include "platform/com.h"
#include "platform/windef.h"

inline constexpr CLSID CLSID_DirectDraw = {
    0xD7B70EE0, 0x4340, 0x11CF, {0xB0, 0x63, 0x00, 0x20, 0xAF, 0xC2, 0xCD, 0x35}};
inline constexpr IID IID_IDirectDraw = {
    0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

// DDSURFACEDESC::dwFlags: which members are valid / wanted.
inline constexpr DWORD DDSD_CAPS = 0x00000001;
inline constexpr DWORD DDSD_HEIGHT = 0x00000002;
inline constexpr DWORD DDSD_WIDTH = 0x00000004;
inline constexpr DWORD DDSD_PITCH = 0x00000008;
inline constexpr DWORD DDSD_LPSURFACE = 0x00000800;
inline constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;

// DDSCAPS::dwCaps
inline constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
inline constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
inline constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800;

// DDPIXELFORMAT::dwFlags
inline constexpr DWORD DDPF_RGB = 0x00000040;

// SetCooperativeLevel
inline constexpr DWORD DDSCL_FULLSCREEN = 0x00000001;
inline constexpr DWORD DDSCL_NORMAL = 0x00000008;
inline constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010;

// Initialize's driver: the software emulation only.
inline GUID* const DDCREATE_EMULATIONONLY = reinterpret_cast<GUID*>(2);

inline constexpr DWORD DDLOCK_WAIT = 0x00000001;
inline constexpr DWORD DDBLT_WAIT = 0x01000000;
inline constexpr DWORD DDBLTFAST_WAIT = 0x00000010;

inline constexpr HRESULT DD_OK = 0;
inline constexpr HRESULT DDERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88760005);
inline constexpr HRESULT DDERR_GENERIC = E_FAIL;
inline constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
inline constexpr HRESULT DDERR_INVALIDOBJECT = static_cast<HRESULT>(0x88760082);
inline constexpr HRESULT DDERR_INVALIDMODE = static_cast<HRESULT>(0x88760078);
inline constexpr HRESULT DDERR_INVALIDRECT = static_cast<HRESULT>(0x88760096);
inline constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887600E1);
inline constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AE);
inline constexpr HRESULT DDERR_CANTLOCKSURFACE = static_cast<HRESULT>(0x887601B3);
inline constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2);
inline constexpr HRESULT DDERR_CANTCREATEDC = static_cast<HRESULT>(0x887601CA);
inline constexpr HRESULT DDERR_UNSUPPORTEDMODE = static_cast<HRESULT>(0x8876024E);
inline constexpr HRESULT DDERR_NOTINITIALIZED = CO_E_NOTINITIALIZED;
inline constexpr HRESULT DDERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021C);
inline constexpr HRESULT DDERR_NOTLOCKED = static_cast<HRESULT>(0x887602E6);

struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
};

struct DDSCAPS {
  DWORD dwCaps;
};

struct DDSURFACEDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;
  LPVOID lpSurface;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
};

class IDirectDrawClipper : public IUnknown {
 public:
  // Binds the clipper to a window: copies onto the primary stay inside its
  // client area. DDERR_INVALIDPARAMS for a window that does not exist.
  virtual HRESULT SetHWnd(DWORD flags, HWND window) = 0;
  virtual HRESULT GetHWnd(HWND* window) = 0;

 protected:
  ~IDirectDrawClipper() = default;
};

class IDirectDrawSurface : public IUnknown {
 public:
  // Fills the members that desc->dwFlags asks for; desc->dwSize must be
  // sizeof(DDSURFACEDESC). Answers DD_OK or a failure code.
  virtual HRESULT GetSurfaceDesc(DDSURFACEDESC* desc) = 0;
  // The whole surface (rect must be null): lpSurface and lPitch. The memory
  // stays where it is until the surface is released.
  virtual HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) = 0;
  virtual HRESULT Unlock(LPVOID rect) = 0;
  // DDERR_SURFACELOST once the surface's memory was taken away.
  virtual HRESULT IsLost() = 0;
  virtual HRESULT Restore() = 0;
  // Copies source_rect of `source` (null: all of it) to dest_rect (null: all
  // of this surface); both rectangles have the same size. Onto the primary
  // surface the copy shows the picture in the clipper's window (dest_rect
  // in screen coordinates).
  virtual HRESULT Blt(RECT* dest_rect, IDirectDrawSurface* source, RECT* source_rect, DWORD flags,
                      LPVOID effects) = 0;
  // Copies source_rect of `source` to (x, y) of this surface; onto the
  // primary surface, (x, y) of the window that took the screen.
  virtual HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, RECT* source_rect,
                          DWORD flags) = 0;
  virtual HRESULT SetClipper(IDirectDrawClipper* clipper) = 0;
  // A GDI context drawing into the surface; this device has none to give.
  virtual HRESULT GetDC(HDC* dc) = 0;
  virtual HRESULT ReleaseDC(HDC dc) = 0;

 protected:
  ~IDirectDrawSurface() = default;
};

class IDirectDraw : public IUnknown {
 public:
  // driver: null for the default driver, DDCREATE_EMULATIONONLY for the
  // emulation. Every other call answers DDERR_NOTINITIALIZED before it.
  virtual HRESULT Initialize(GUID* driver) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // Needs the exclusive level.
  virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bits_per_pixel) = 0;
  virtual HRESULT RestoreDisplayMode() = 0;
  virtual HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface,
                                IUnknown* outer) = 0;
  virtual HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper, IUnknown* outer) = 0;

 protected:
  ~IDirectDraw() = default;
};

namespace platform::detail {
// The DirectDraw class for CoCreateInstance: an uninitialised object.
HRESULT CreateDirectDrawObject(REFIID interface_id, void** object);
}  // namespace platform::detail

// The part of the DirectDraw interface that the drawing layer calls, under
// its documented names and values. The emulation behind it lives in the
// platform back ends.
#pragma once

#include "platform/windef.h"

// DDSURFACEDESC::dwFlags: the pixel format member is valid / wanted.
inline constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;

inline constexpr HRESULT DD_OK = 0;

struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
};

struct DDSURFACEDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DDPIXELFORMAT ddpfPixelFormat;
};

class IDirectDrawSurface {
 public:
  // Fills the members that desc->dwFlags asks for; desc->dwSize must be
  // sizeof(DDSURFACEDESC). Answers DD_OK or a failure code.
  virtual HRESULT GetSurfaceDesc(DDSURFACEDESC* desc) = 0;

 protected:
  ~IDirectDrawSurface() = default;
};

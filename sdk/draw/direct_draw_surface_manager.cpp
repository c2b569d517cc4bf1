/*
 * Classifies a DirectDraw surface by asking for its pixel format and comparing the bit count and
 * the red, green and blue masks against two standard mask sets for each depth. Formats that match
 * neither set, and failed queries, are logged through CErrorLog.
 */
#include "sdk/draw/direct_draw_surface_manager.h"

#include "sdk/core/error_log.h"

namespace tamskGameSDK3rd::Draw {
namespace {

struct Masks {
  DWORD red, green, blue;
};

constexpr Masks kRedHigh16{0xF800, 0x07E0, 0x001F};
constexpr Masks kRedHigh15{0x7C00, 0x03E0, 0x001F};
constexpr Masks kRedHigh{0xFF0000, 0x00FF00, 0x0000FF};
constexpr Masks kRedLow{0x0000FF, 0x00FF00, 0xFF0000};

// All three masks must equal the set exactly; alpha and the other format fields are not read.
bool Matches(const DDPIXELFORMAT& format, const Masks& masks) {
  return format.dwRBitMask == masks.red && format.dwGBitMask == masks.green &&
         format.dwBBitMask == masks.blue;
}

// The two types a depth's formats map to: the first for the red-high masks,
// the second for the other standard set.
SurfaceType Match(const DDPIXELFORMAT& format, const Masks& first, SurfaceType firstType,
                  const Masks& second, SurfaceType secondType) {
  // The first set wins when both could match; for 16 bits that set is 5-6-5, then 5-5-5.
  if (Matches(format, first)) {
    return firstType;
  }
  if (Matches(format, second)) {
    return secondType;
  }
  CErrorLog& log = CErrorLog::GetInstance();
  log.Out("CDirectDrawSurfaceManager::%dbppの不明ピクセルフォーマット検出",
          static_cast<int>(format.dwRGBBitCount));
  log.Out("BMask=0x%x BMask=0x%x BMask=0x%x", static_cast<unsigned>(format.dwRBitMask),
          static_cast<unsigned>(format.dwGBitMask), static_cast<unsigned>(format.dwBBitMask));
  return ST_UNKNOWN;
}

}  // namespace

SurfaceType CDirectDrawSurfaceManager::GetSurfaceType(IDirectDrawSurface* surface) {
  if (surface == nullptr) {
    // -1 lies outside the named types and tells a missing surface apart from a failed query, which
    // answers ST_NONE.
    return static_cast<SurfaceType>(-1);
  }
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_PIXELFORMAT;
  if (surface->GetSurfaceDesc(&desc) != DD_OK) {
    CErrorLog::GetInstance().Out("CDirectDrawSurfaceManager::GetSurfaceTypeでGetSurfaceDescに失敗");
    return ST_NONE;
  }
  const DDPIXELFORMAT& format = desc.ddpfPixelFormat;
  switch (format.dwRGBBitCount) {
    // 8-bit formats are palette-based, so no masks are compared.
    case 8:
      return ST_8BPP;
    case 16:
      return Match(format, kRedHigh16, ST_RGB565, kRedHigh15, ST_RGB555);
    case 24:
      // The red-low masks at 24 and 32 bits are the BGR orders.
      return Match(format, kRedHigh, ST_RGB888, kRedLow, ST_BGR888);
    case 32:
      return Match(format, kRedHigh, ST_XRGB8888, kRedLow, ST_XBGR8888);
    default:
      break;
  }
  CErrorLog& log = CErrorLog::GetInstance();
  log.Out("CDirectDrawSurfaceManager::bpp不明のピクセルフォーマット検出");
  log.Out("nBpp=%d BMask=0x%x BMask=0x%x BMask=0x%x", static_cast<int>(format.dwRGBBitCount),
          static_cast<unsigned>(format.dwRBitMask), static_cast<unsigned>(format.dwGBitMask),
          static_cast<unsigned>(format.dwBBitMask));
  return ST_UNKNOWN;
}

}  // namespace tamskGameSDK3rd::Draw

// CSurfaceInfo: one block of pixels (start, pitch, size, pixel format) with
// the colour key and fill colour the drawing commands use, and its lock.
// Every pixel routine reads and writes through it; it never owns the pixels.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/draw/blt_command.h"
#include "sdk/draw/effect_kind.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

// What Lock and Unlock of a surface delegate to. The base does nothing and
// answers 0, which is every surface's callback unless another is installed.
class ISurfaceLock {
 public:
  virtual ~ISurfaceLock() = default;
  virtual int Lock() { return 0; }
  virtual int Unlock() { return 0; }
};

class CSurfaceInfo {
 public:
  CSurfaceInfo();
  virtual ~CSurfaceInfo() = default;
  CSurfaceInfo(const CSurfaceInfo&) = delete;
  CSurfaceInfo& operator=(const CSurfaceInfo&) = delete;

  // -1 when not initialised. Throws OKR::CRuntimeException when already
  // locked. Otherwise answers the callback's answer; the surface stays
  // locked only when that answer is 0.
  virtual int Lock();
  // -1 when not initialised. Throws OKR::CRuntimeException when not locked.
  // Otherwise unlocks and answers the callback's answer.
  virtual int Unlock();

  // Write the pixels of the clipped rectangle (null: the whole surface) to
  // the file, replacing it whole or not at all: as a 24-bit BMP, or in the
  // qva format (LZSS-compressed when `compress` is set and that makes it
  // smaller). -1 when the clipped rectangle is empty; 4 when the surface's
  // type has no conversion to the file's pixels (nothing is written);
  // otherwise CFile::Write's answer (0 written). Defined with the savers
  // (surface_save.cpp).
  virtual int SaveBitmap(const std::string& fileName, const RECT* rect);
  virtual int SaveCompressed(const std::string& fileName, const RECT* rect, bool compress);

  // Describes `size` (width, height) pixels from `firstRow` on; the lock state,
  // keys and callback stay as they are.
  void Init(std::uint8_t* firstRow, std::int32_t rowPitch, const SIZE* size, SurfaceType pixelType);

  // Reads pixel (x, y) into *out as 0xAARRGGBB: 16-bit channels widened with
  // zero low bits, an alpha level as level x 16, a top byte of 0 for formats
  // without alpha and 0 for a palette index. Answers 0; -1 when the surface
  // cannot be locked or the point is outside (out untouched); -2 for a type
  // without pixels (out set to 0).
  int GetPixel(int x, int y, std::uint32_t* out);

  // `rect` (or the whole surface when null) with its edges limited to the
  // surface. The result may be empty or inverted; callers test it.
  void ClipRect(RECT* out, const RECT* rect) const;

  // Draws `command` onto this surface (the destination); answers a
  // BltResult. Defined with the dispatchers (blt_dispatch.cpp).
  int Blt(BltCommand command);

  // Applies one single-plane effect to `rect` (null: the whole surface),
  // clipped to the surface; `param` points at what the kind reads
  // (effect_kind.h). Answers 0 once done, also for a format without the
  // effect; 1, with nothing locked or changed, for a kind outside 0-5, a
  // missing parameter or a mosaic block below 1, and 1 when the lock fails.
  // Defined with the effect dispatchers (effect_dispatch.cpp).
  int Effect(EffectKind kind, const RECT* rect, const void* param);

  // Draws `command.source` texture-mapped onto the convex polygon of the
  // MorphInfo that `command.info` points at; kinds BLT_COPY, BLT_COLORKEY
  // and BLT_ALPHA. Answers a BltResult. Defined with the morph dispatchers
  // (morph_dispatch.cpp).
  int Morph(BltCommand command);

  int BytesPerPixel() const { return Draw::BytesPerPixel(type); }

  std::uint8_t initialized = 0;  // the fields below describe real pixels
  std::uint8_t* pixels = nullptr;  // first byte of the top row
  std::int32_t pitch = 0;          // bytes from one row to the next
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint8_t locked = 0;
  SurfaceType type = ST_NONE;
  std::uint32_t colorKey = 0;   // 0xAARRGGBB; the alpha byte counts for alpha formats only
  std::uint32_t fillColor = 0;  // 0x00RRGGBB
  counted_ptr<ISurfaceLock> lockCallback;
};

}  // namespace tamskGameSDK3rd::Draw

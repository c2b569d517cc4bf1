// CPlaneBase: the plane that the program draws with. It owns one surface
// and forwards the drawing commands and effects to it, and it keeps the
// colour key: either a colour as set or the colour of one pixel, re-read
// whenever the pixels change.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/draw/blt_command.h"
#include "sdk/draw/effect_kind.h"
#include "sdk/draw/surface_info.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

class CPlaneBase {
 public:
  CPlaneBase();
  virtual ~CPlaneBase() = default;
  CPlaneBase(const CPlaneBase&) = delete;
  CPlaneBase& operator=(const CPlaneBase&) = delete;

  virtual int IsFastPlane() = 0;
  virtual int Blt(BltCommand command) { return surface->Blt(command); }
  virtual int Effect(EffectKind kind, const RECT* rect, const void* param) {
    return surface->Effect(kind, rect, param);
  }
  virtual int Fade(std::uint8_t level, const RECT* rect) { return Effect(EFFECT_FADE, rect, &level); }
  virtual int AddColor(std::uint32_t color, const RECT* rect) {
    return Effect(EFFECT_ADD_COLOR, rect, &color);
  }
  virtual int SubColor(std::uint32_t color, const RECT* rect) {
    return Effect(EFFECT_SUB_COLOR, rect, &color);
  }
  virtual int Mosaic(std::uint32_t size, const RECT* rect) { return Effect(EFFECT_MOSAIC, rect, &size); }
  virtual int Negate(const RECT* rect) { return Effect(EFFECT_NEGATE, rect, nullptr); }
  virtual int Morph(BltCommand command) { return surface->Morph(command); }
  // The key is this colour (0x00RRGGBB) from now on.
  virtual int SetColorKey(std::uint32_t color);
  virtual std::uint32_t GetColorKey() { return keyColor; }
  // The key is the colour of pixel (x, y), now and after every reload.
  // Answers the pixel read's answer.
  virtual int SetColorKeyPos(int x, int y);
  virtual int SetColorKey(int r, int g, int b) {
    return SetColorKey(static_cast<std::uint32_t>(r << 16 | g << 8 | b));
  }
  // 1 when the plane has no pixels.
  virtual int GetSize(int* width, int* height) = 0;
  virtual int Resize(int width, int height) = 0;
  virtual SurfaceType GetSurfaceType() { return surface->type; }
  virtual int CreateDIB(int width, int height, SurfaceType type) = 0;
  virtual int Clear(const RECT* rect) { return Effect(EFFECT_CLEAR, rect, nullptr); }
  virtual void SetFillColor(std::uint32_t color) { surface->fillColor = color; }
  virtual std::uint32_t GetFillColor() { return surface->fillColor; }
  virtual int Load(const std::string&) { return 0; }
  virtual int SaveBitmap(const std::string& fileName, const RECT* rect) {
    return surface->SaveBitmap(fileName, rect);
  }
  virtual int SaveCompressed(const std::string& fileName, const RECT* rect, bool compress) {
    return surface->SaveCompressed(fileName, rect, compress);
  }
  virtual int Release() { return 0; }
  virtual CSurfaceInfo* GetSurfaceInfo() { return surface.Get(); }
  virtual counted_ptr<CPlaneBase> CreateEmptyPlane() = 0;

  // Copies `source` (or srcRect of it) onto this plane at (x, y).
  int BltPlane(CPlaneBase* source, int x, int y, const SIZE* dstSize = nullptr,
               const RECT* srcRect = nullptr, const RECT* clipRect = nullptr,
               BasePoint basePoint = BP_LEFT_TOP);
  // Re-reads a key kept by position and hands the key to the surface.
  int UpdateColorKey();
  // The key becomes the top-left pixel's colour.
  int ResetColorKey();

 protected:
  counted_ptr<CSurfaceInfo> surface;
  std::uint8_t keyByPosition = 1;
  std::int32_t keyX = 0;
  std::int32_t keyY = 0;
  std::uint32_t keyColor = 0;
};

}  // namespace tamskGameSDK3rd::Draw

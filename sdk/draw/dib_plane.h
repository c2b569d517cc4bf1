// CDIBPlane: a block of pixels that GDI can draw into, a device-independent
// section selected into its own memory context and described by a
// CSurfaceInfo, so that the pixel routines reach the same pixels. Texts and
// the pictures that only GDI can read are drawn into it; it belongs to no
// display.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/draw/selected_section.h"
#include "sdk/draw/surface_info.h"

namespace tamskGameSDK3rd::Draw {

class IDIBPlane {
 public:
  virtual int LoadFile(const std::string& fileName, int bitsPerPixel) = 0;
  virtual int CopyFromDC(HDC context, const RECT* rect, int bitsPerPixel) = 0;
  virtual int SaveBitmap(const std::string& fileName, const RECT* rect) = 0;
  virtual int Create(int width, int height, int bitsPerPixel, bool alpha) = 0;
  virtual int Clear(const RECT* rect) = 0;
  virtual int Release() = 0;
  virtual HDC GetDC() = 0;
  virtual HBITMAP GetBitmap() = 0;
  virtual int GetSize(int* width, int* height) = 0;
  virtual void* GetBits() = 0;
  virtual CSurfaceInfo* GetSurfaceInfo() = 0;
  virtual ~IDIBPlane() = default;
};

class CDIBPlane : public IDIBPlane {
 public:
  CDIBPlane();
  ~CDIBPlane() override;
  CDIBPlane(const CDIBPlane&) = delete;
  CDIBPlane& operator=(const CDIBPlane&) = delete;

  // Reads the picture and draws it through GDI into a new section of its
  // size: 0 done, 1 not a picture (or not read), 2 no size, 3 section not
  // made, 4 drawing failed.
  int LoadFile(const std::string& fileName, int bitsPerPixel) override;
  // A section of the rectangle's size holding the context's pixels, read
  // one by one: 0 done, 1 no rectangle or section not made.
  int CopyFromDC(HDC context, const RECT* rect, int bitsPerPixel) override;
  int SaveBitmap(const std::string& fileName, const RECT* rect) override;
  // A zeroed top-down section: 8, 15/16, 24 or 32 bits per pixel (32 when
  // alpha is asked for), 1..16384 pixels each way. 0 done, 1 not made.
  int Create(int width, int height, int bitsPerPixel, bool alpha) override;
  int Clear(const RECT* rect) override;
  int Release() override;
  HDC GetDC() override { return section.Context(); }
  HBITMAP GetBitmap() override { return section.Bitmap(); }
  // 1 (arguments untouched) without a section, else 0 with its size.
  int GetSize(int* outWidth, int* outHeight) override;
  void* GetBits() override { return bits; }
  CSurfaceInfo* GetSurfaceInfo() override { return surface.Get(); }

 private:
  void* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bitsPerPixel = 0;
  SelectedSection section;
  counted_ptr<CSurfaceInfo> surface;
};

}  // namespace tamskGameSDK3rd::Draw

/*
 * Makes a top-down GDI DIB section and points the plane's CSurfaceInfo at the same bits, so GDI
 * calls through GetDC and the pixel routines through the surface change the same pixels. Create is
 * the one place a section is made. LoadFile and CopyFromDC call Create and then draw through the
 * context. Release runs first in Create and in the destructor.
 */
#include "sdk/draw/dib_plane.h"

#include <cstring>
#include <vector>

#include "platform/gdi32.h"
#include "sdk/draw/image_bytes.h"
#include "sdk/draw/image_loader.h"
#include "sdk/file/file.h"

namespace tamskGameSDK3rd::Draw {
namespace {

constexpr int kPaletteEntries = 256;

// Both 15 and 16 bits map to RGB555, the layout an uncompressed 16-bit section holds; 8 bits has
// no surface type of its own.
SurfaceType TypeOf(int bitsPerPixel, bool alpha) {
  switch (bitsPerPixel) {
    case 8: return ST_UNKNOWN;
    case 15:
    case 16: return ST_RGB555;
    case 24: return ST_RGB888;
    case 32: return alpha ? ST_ARGB8888 : ST_XRGB8888;
    default: return ST_NONE;
  }
}

}  // namespace

CDIBPlane::CDIBPlane() : surface(new CSurfaceInfo, true) {}

CDIBPlane::~CDIBPlane() { Release(); }

int CDIBPlane::Create(int w, int h, int bpp, bool alpha) {
  Release();
  if (!IsImageSizeAllowed(w, h)) return 1;
  if (alpha) bpp = 32;
  // The 8-bit table holds the static colours by index, red = the entry.
  std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + kPaletteEntries * sizeof(RGBQUAD));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = w;
  // A negative height makes the section top-down, so row 0 comes first in memory.
  header.biHeight = -h;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bpp == 15 ? 16 : bpp);
  header.biCompression = BI_RGB;
  std::memcpy(info.data(), &header, sizeof header);
  if (bpp == 8) {
    for (int i = 0; i < kPaletteEntries; ++i) {
      // Offset 2 is the red byte of an RGBQUAD (blue, green, red, reserved); entries 10 to 245
      // stay zero.
      if (i < 10 || i >= 246) info[sizeof header + i * 4 + 2] = static_cast<std::uint8_t>(i);
    }
  }
  // The screen context is needed only to make the section and is released right after.
  HDC screen = ::GetDC(nullptr);
  if (!screen) return 1;
  void* madeBits = nullptr;
  HBITMAP made = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                  DIB_RGB_COLORS, &madeBits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!section.Hold(made)) return 1;
  bits = madeBits;
  width = w;
  height = h;
  bitsPerPixel = bpp;

  const int bytesPerPixel = (bpp + 7) / 8;
  const SIZE size{w, h};
  // Rows pad to 4 bytes: 3 pixels at 24 bits give (9 + 3) & ~3 = 12, and 15 bits counts as 2 bytes
  // a pixel.
  surface->Init(static_cast<std::uint8_t*>(bits), (w * bytesPerPixel + 3) & ~3, &size,
                TypeOf(bpp, alpha));
  return 0;
}

int CDIBPlane::LoadFile(const std::string& fileName, int bpp) {
  counted_ptr<CImageLoader> loader;
  GetImageLoaderFactory()->Create(loader);
  CFile file;
  if (loader.IsNull() || file.Read(fileName) != 0 || loader->Load(&file) != 0) return 1;
  int w = 0, h = 0;
  if (loader->GetSize(&w, &h) != 0) return 2;
  if (Create(w, h, bpp, false) != 0) return 3;
  return loader->Draw(GetDC()) == 0 ? 0 : 4;
}

int CDIBPlane::CopyFromDC(HDC context, const RECT* rect, int bpp) {
  if (!rect) return 1;
  if (Create(rect->right - rect->left, rect->bottom - rect->top, bpp, false) != 0) return 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each pixel goes through GetPixel and SetPixel, so pixel failures go unreported and the
      // copy still answers 0.
      SetPixel(GetDC(), x, y, GetPixel(context, rect->left + x, rect->top + y));
    }
  }
  return 0;
}

int CDIBPlane::SaveBitmap(const std::string& fileName, const RECT* rect) {
  return surface->SaveBitmap(fileName, rect);
}

int CDIBPlane::Clear(const RECT* rect) { return surface->Effect(EFFECT_CLEAR, rect, nullptr); }

int CDIBPlane::Release() {
  section.Release();
  bits = nullptr;
  surface->initialized = 0;
  return 0;
}

int CDIBPlane::GetSize(int* outWidth, int* outHeight) {
  // A null context is taken to mean there is no section.
  if (!GetDC()) return 1;
  *outWidth = width;
  *outHeight = height;
  return 0;
}

}  // namespace tamskGameSDK3rd::Draw

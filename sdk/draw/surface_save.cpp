// CSurfaceInfo's savers: a rectangle of the surface written as a 24-bit BMP
// or as a qva file, always through CFile::Write, which replaces the file
// whole.
#include <cstring>
#include <vector>

#include "sdk/draw/bmp_image.h"
#include "sdk/draw/qva_image.h"
#include "sdk/draw/row_convert.h"
#include "sdk/draw/surface_info.h"
#include "sdk/file/file.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// Answered when the surface's type has no converter to the file's pixels. The first row already
// fails, so nothing reaches the file.
constexpr int kNotConvertible = 4;

// Zero-width, zero-height and inverted rectangles from ClipRect all count as empty.
bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

int WriteFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  CFile file;
  return file.Write(fileName, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

}  // namespace

// Converts each clipped row into row y of the BMP image. For the area {10, 20, 30, 25}, w = 20, h
// = 5, and row 0 starts at pixels + 20 x pitch + 10 x bytes per pixel.
int CSurfaceInfo::SaveBitmap(const std::string& fileName, const RECT* rect) {
  RECT area;
  ClipRect(&area, rect);
  if (IsEmpty(area)) return -1;
  const int w = area.right - area.left, h = area.bottom - area.top;
  std::vector<std::uint8_t> bmp = MakeBmp24(w, h);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::int64_t>(area.top + y) * pitch +
                              static_cast<std::int64_t>(area.left) * BytesPerPixel();
    // The type is the same for every row, so a refused pair stops at y = 0, before any file I/O.
    if (RowConvert(row, type, BmpRow24(bmp, w, h, y), ST_RGB888, w) != 0) return kNotConvertible;
  }
  return WriteFile(fileName, bmp);
}

int CSurfaceInfo::SaveCompressed(const std::string& fileName, const RECT* rect, bool compress) {
  RECT area;
  ClipRect(&area, rect);
  if (IsEmpty(area)) return -1;
  const int w = area.right - area.left, h = area.bottom - area.top;
  const std::int64_t rowBytes = static_cast<std::int64_t>(w) * 4;
  // The rows are packed back to back, w x 4 bytes each, which is the layout EncodeQva takes.
  std::vector<std::uint8_t> argb(static_cast<std::size_t>(rowBytes * h));
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::int64_t>(area.top + y) * pitch +
                              static_cast<std::int64_t>(area.left) * BytesPerPixel();
    if (RowConvert(row, type, argb.data() + y * rowBytes, ST_ARGB8888, w) != 0) {
      return kNotConvertible;
    }
  }
  // The file is written only after every row has converted.
  return WriteFile(fileName, EncodeQva(argb.data(), w, h, compress));
}

}  // namespace tamskGameSDK3rd::Draw

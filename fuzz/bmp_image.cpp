// BMP files: the checks of header, table and rows, the decoder of the 16
// and 24-bit kinds, and the GDI drawing of every kind into a small section.
#include <cstdint>
#include <vector>

#include "platform/gdi32.h"
#include "sdk/draw/bmp_image.h"
#include "sdk/draw/image_bytes.h"

using namespace tamskGameSDK3rd::Draw;

namespace {

constexpr int kDrawSide = 64;
// Caps the decode buffer at 1 << 20 pixels, four bytes each, so at most 4 MiB.
constexpr std::int64_t kMaxDecodedPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpView view;
  if (!ReadBmp(data, size, &view)) return 0;
  // The product is taken in 64 bits so that a large width times a large height cannot overflow int
  // before the compare.
  if (static_cast<std::int64_t>(view.width) * view.height <= kMaxDecodedPixels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(view.width) * view.height * 4);
    CSurfaceInfo surface;
    const SIZE extent{view.width, view.height};
    surface.Init(pixels.data(), view.width * 4, &extent, ST_ARGB8888);
    DecodeBmp(view, surface);
  }
  BITMAPINFO target{};
  // 40 is the BITMAPINFOHEADER size. The negative height makes the 64 x 64, 32-bit section
  // top-down.
  target.bmiHeader = {40, kDrawSide, -kDrawSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Width and height are clipped to the section's side so the drawing stays inside it. The source
  // still offers all view.height scan lines.
  const DWORD w = static_cast<DWORD>(view.width < kDrawSide ? view.width : kDrawSide);
  const DWORD h = static_cast<DWORD>(view.height < kDrawSide ? view.height : kDrawSide);
  SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, static_cast<UINT>(view.height), view.bits,
                    reinterpret_cast<const BITMAPINFO*>(view.info), DIB_RGB_COLORS);
  // The previous object is selected back before the DC and bitmap are deleted, since GDI does not
  // free a bitmap still selected into a DC.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return 0;
}

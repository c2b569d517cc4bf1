// OLE pictures: the JPEG and GIF recogniser, the JPEG and GIF decoders
// behind it, and the picture rendered upright into a small section.
#include <cstdint>

#include "platform/gdi32.h"
#include "platform/ole_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 0x7FFFFFFF) return 0;
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(const_cast<uint8_t*>(data), FALSE, &stream))) return 0;
  void* made = nullptr;
  const HRESULT result =
      OleLoadPicture(stream, static_cast<LONG>(size), TRUE, IID_IPicture, &made);
  stream->Release();
  if (FAILED(result)) return 0;
  auto* picture = static_cast<IPicture*>(made);
  BITMAPINFO target{};
  target.bmiHeader = {40, 32, -32, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  picture->get_Width(&w);
  picture->get_Height(&h);
  picture->Render(dc, 0, 0, 32, 32, 0, h, w, -h, nullptr);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  picture->Release();
  return 0;
}

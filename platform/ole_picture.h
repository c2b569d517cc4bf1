// OLE pictures: a stream over a block of memory and the picture object
// that OleLoadPicture makes from it. This layer reads JPEG and GIF
// pictures; the picture draws itself into a GDI context with Render.
#pragma once

#include "platform/com.h"
#include "platform/wingdi.h"

using HGLOBAL = void*;
using OLE_XPOS_HIMETRIC = LONG;
using OLE_YPOS_HIMETRIC = LONG;
using OLE_XSIZE_HIMETRIC = LONG;
using OLE_YSIZE_HIMETRIC = LONG;
using LPCRECT = const RECT*;

inline constexpr HRESULT CTL_E_INVALIDPICTURE = static_cast<HRESULT>(0x800A01E0);

inline constexpr IID IID_IPicture = {
    0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

// A stream over memory it does not own; OleLoadPicture reads the number of
// bytes it is told from it.
class IStream : public IUnknown {
 public:
  virtual const BYTE* Memory() const = 0;
};

class IPicture : public IUnknown {
 public:
  // The picture's size in 0.01 mm at the screen's 96 pixels per inch.
  virtual HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) = 0;
  virtual HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) = 0;
  // Draws the source rectangle (in HIMETRIC units, y counted from the
  // bottom, a negative height turning the picture upright) scaled onto the
  // context's rectangle; transparent pixels leave the context as it was.
  virtual HRESULT Render(HDC dc, LONG x, LONG y, LONG width, LONG height, OLE_XPOS_HIMETRIC x_source,
                         OLE_YPOS_HIMETRIC y_source, OLE_XSIZE_HIMETRIC width_source,
                         OLE_YSIZE_HIMETRIC height_source, LPCRECT bounds) = 0;
};

// A stream over the memory (which this layer never frees, whatever
// delete_on_release says): S_OK, or E_INVALIDARG for null memory.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL delete_on_release, IStream** stream);

// Reads `size` bytes of the stream as a JPEG or GIF picture (recognised by
// their signatures only) of 1..16384 pixels each way and at most 4096 x 4096
// pixels in all: S_OK with the picture
// (one reference), CTL_E_INVALIDPICTURE for anything else, E_NOINTERFACE
// for an interface other than IPicture.
HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL run_mode, REFIID interface_id,
                       LPVOID* picture);

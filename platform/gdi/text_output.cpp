// GDI's text functions over the font engine: measuring and drawing Shift_JIS
// text into the bitmap of a memory context.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/files/code_page.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_font.h"
#include "platform/gdi32.h"

namespace platform {
namespace {

// LOGFONT's face field holds 31 bytes and its terminator.
constexpr std::size_t kMaxFaceBytes = 31;

// The context's font, or the default face at the default size when the
// context holds none.
FontInstance& FontOf(const DeviceContext& context, const GdiFont** font) {
  static const GdiFont fallback(FontRequest{}, false, false);
  const GdiFont* selected = FindGdiObjectAs<GdiFont>(context.Selected(SelectionSlot::kFont));
  *font = selected ? selected : &fallback;
  return FindFontInstance((*font)->request);
}

std::u32string Decode(const char* text, int length) {
  return DecodeUtf8(ShiftJisToUtf8(std::string_view(text, static_cast<std::size_t>(length))));
}

int Width(FontInstance& instance, const std::u32string& codes) {
  int width = 0;
  for (char32_t code : codes) width += instance.Glyph(code).advance;
  return width;
}

std::uint8_t Mix(int over, int under, int coverage) {
  return static_cast<std::uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
}

// Blends `color` at `coverage` over one pixel of the bitmap, clipped.
void Blend(DibBitmap& bitmap, int x, int y, COLORREF color, int coverage) {
  if (coverage == 0 || !bitmap.Contains(x, y)) return;
  const DibFormat& format = bitmap.Format();
  std::uint8_t* row = bitmap.Row(y);
  if (coverage < 255) {
    const COLORREF under = format.ReadPixel(row, x);
    color = RGB(Mix(GetRValue(color), GetRValue(under), coverage),
                Mix(GetGValue(color), GetGValue(under), coverage),
                Mix(GetBValue(color), GetBValue(under), coverage));
  }
  format.WritePixel(row, x, color);
}

void FillRect(DibBitmap& bitmap, int left, int top, int width, int height, COLORREF color) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) Blend(bitmap, x, y, color, 255);
  }
}

}  // namespace
}  // namespace platform

using platform::DeviceContext;

HFONT CreateFontA(int height, int /*width*/, int /*escapement*/, int /*orientation*/, int weight,
                  DWORD italic, DWORD underline, DWORD strike_out, DWORD /*char_set*/,
                  DWORD /*out_precision*/, DWORD /*clip_precision*/, DWORD quality,
                  DWORD /*pitch_and_family*/, const char* face) {
  platform::FontRequest request;
  request.face = face ? face : "";
  if (request.face.size() > platform::kMaxFaceBytes) return nullptr;
  request.height = height;
  request.weight = weight;
  request.italic = italic != 0;
  request.monochrome = quality == NONANTIALIASED_QUALITY;
  return static_cast<HFONT>(platform::AddGdiObject(
      std::make_unique<platform::GdiFont>(std::move(request), underline != 0, strike_out != 0)));
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (!context || !size || length < 0 || (!text && length > 0)) return FALSE;
  platform::FontEngineLock lock;
  const platform::GdiFont* font = nullptr;
  platform::FontInstance& instance = platform::FontOf(*context, &font);
  size->cx = platform::Width(instance, platform::Decode(text, length));
  size->cy = instance.CellHeight();
  return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (!context || length < 0 || (!text && length > 0)) return FALSE;
  platform::DibBitmap* bitmap = context->Bitmap();
  if (!bitmap) return TRUE;  // the screen context has no pixels to draw on
  platform::FontEngineLock lock;
  const platform::GdiFont* font = nullptr;
  platform::FontInstance& instance = platform::FontOf(*context, &font);
  const std::u32string codes = platform::Decode(text, length);
  const int width = platform::Width(instance, codes);
  const int cell = instance.CellHeight();
  if (context->back_mode == OPAQUE) {
    platform::FillRect(*bitmap, x, y, width, cell, context->back_color & 0xFFFFFF);
  }
  const COLORREF color = context->text_color & 0xFFFFFF;
  int pen = x;
  for (char32_t code : codes) {
    const platform::GlyphImage& glyph = instance.Glyph(code);
    // Glyphs are clipped to the cell, so that the text stays inside the
    // rectangle GetTextExtentPoint32A measured.
    const int first_row = std::max(0, -glyph.y);
    const int end_row = std::min(glyph.rows, cell - glyph.y);
    for (int row = first_row; row < end_row; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        platform::Blend(*bitmap, pen + glyph.x + column, y + glyph.y + row, color,
                        glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column]);
      }
    }
    pen += glyph.advance;
  }
  const int thickness = instance.LineThickness();
  if (font->underline) {
    platform::FillRect(*bitmap, x, y + instance.UnderlineTop(), width, thickness, color);
  }
  if (font->strike_out) {
    platform::FillRect(*bitmap, x, y + instance.StrikeOutTop(), width, thickness, color);
  }
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (!context) return CLR_INVALID;
  return std::exchange(context->text_color, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (!context) return CLR_INVALID;
  return std::exchange(context->back_color, color);
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(context->back_mode, mode);
}

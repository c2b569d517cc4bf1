// GDI's text functions over the font engine: measuring and drawing Shift_JIS
// text into the bitmap of a memory context.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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
  instance.MeasureAdvances(codes);
  int width = 0;
  for (char32_t code : codes) width += instance.Advance(code);
  return width;
}

std::uint8_t Mix(int over, int under, int coverage) {
  return static_cast<std::uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
}

COLORREF MixColor(COLORREF over, COLORREF under, int coverage) {
  return RGB(Mix(GetRValue(over), GetRValue(under), coverage),
             Mix(GetGValue(over), GetGValue(under), coverage),
             Mix(GetBValue(over), GetBValue(under), coverage));
}

// How text reaches the pixels of one layout. The 32-bit and 24-bit RGB
// layouts, which every text section has, are read and written in place;
// any other goes through its format.
struct Rgb32Pixels {
  static COLORREF Read(const std::uint8_t* row, int x) {
    const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
  }
  static void Write(std::uint8_t* row, int x, COLORREF color) {
    const std::uint32_t stored = GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &stored, sizeof stored);
  }
};

struct Rgb24Pixels {
  static COLORREF Read(const std::uint8_t* row, int x) {
    const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 3;
    return RGB(pixel[2], pixel[1], pixel[0]);
  }
  static void Write(std::uint8_t* row, int x, COLORREF color) {
    std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * 3;
    pixel[0] = GetBValue(color), pixel[1] = GetGValue(color), pixel[2] = GetRValue(color);
  }
};

struct FormatPixels {
  const DibFormat& format;
  COLORREF Read(const std::uint8_t* row, int x) const { return format.ReadPixel(row, x); }
  void Write(std::uint8_t* row, int x, COLORREF color) const { format.WritePixel(row, x, color); }
};

// Draws rectangles and glyph coverage into a bitmap, clipped to it, a row
// at a time.
template <typename Pixels>
class Painter {
 public:
  Painter(DibBitmap& bitmap, Pixels pixels) : bitmap_(bitmap), pixels_(pixels) {}

  void FillRect(int left, int top, int width, int height, COLORREF color) const {
    const int x0 = std::max(left, 0), x1 = std::min(left + width, Format().width);
    const int y0 = std::max(top, 0), y1 = std::min(top + height, Format().height);
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* row = bitmap_.Row(y);
      for (int x = x0; x < x1; ++x) pixels_.Write(row, x, color);
    }
  }

  // Blends `color` by the glyph's coverage, rows [first_row, end_row) of it,
  // with its top-left corner at (left, top).
  void Blend(const GlyphImage& glyph, int first_row, int end_row, int left, int top,
             COLORREF color) const {
    const int first_column = std::max(0, -left);
    const int end_column = std::min(glyph.width, Format().width - left);
    first_row = std::max(first_row, -top);
    end_row = std::min(end_row, Format().height - top);
    std::vector<std::uint8_t> spread;
    for (int row = first_row; row < end_row; ++row) {
      const std::uint8_t* coverage = glyph.CoverageRow(row, spread);
      std::uint8_t* pixels = bitmap_.Row(top + row);
      // Large glyphs, and every monochrome one, are mostly runs of empty and
      // of full coverage: those are passed or filled eight pixels at a time.
      for (int column = first_column; column < end_column; column += 8) {
        const int count = std::min(8, end_column - column);
        if (count == 8) {
          std::uint64_t eight;
          std::memcpy(&eight, coverage + column, sizeof eight);
          if (eight == 0) continue;
          if (eight == ~std::uint64_t{0}) {
            for (int i = 0; i < 8; ++i) pixels_.Write(pixels, left + column + i, color);
            continue;
          }
        }
        for (int i = 0; i < count; ++i) {
          const int c = coverage[column + i];
          if (c == 0) continue;
          const int x = left + column + i;
          pixels_.Write(pixels, x, c == 255 ? color : MixColor(color, pixels_.Read(pixels, x), c));
        }
      }
    }
  }

 private:
  const DibFormat& Format() const { return bitmap_.Format(); }

  DibBitmap& bitmap_;
  Pixels pixels_;
};

// One-bit layouts, where a large monochrome drawing is made to be counted:
// a glyph with ink rows is laid a byte at a time, as the pixels its full
// coverage would write one by one; anything else is painted through the
// format.
class OneBitPainter {
 public:
  explicit OneBitPainter(DibBitmap& bitmap) : bitmap_(bitmap), general_(bitmap, FormatPixels{bitmap.Format()}) {}

  void FillRect(int left, int top, int width, int height, COLORREF color) const {
    general_.FillRect(left, top, width, height, color);
  }

  void Blend(const GlyphImage& glyph, int first_row, int end_row, int left, int top,
             COLORREF color) const {
    if (glyph.ink.empty()) {
      general_.Blend(glyph, first_row, end_row, left, top, color);
      return;
    }
    const int first_column = std::max(0, -left);
    const int end_column = std::min(glyph.width, bitmap_.Format().width - left);
    first_row = std::max(first_row, -top);
    end_row = std::min(end_row, bitmap_.Format().height - top);
    if (first_column >= end_column) return;
    if (IndexOf(color) != 0) {
      Lay<true>(glyph, first_row, end_row, left, top, first_column, end_column);
    } else {
      Lay<false>(glyph, first_row, end_row, left, top, first_column, end_column);
    }
  }

 private:
  // Lays the columns [first_column, end_column) of the glyph's ink rows,
  // set or cleared. Ink byte k lands on the row's bytes at + k and at + k + 1,
  // split at the same bit for every byte, so that each byte of the row is
  // written once with the end of one ink byte and the start of the next.
  template <bool kSet>
  void Lay(const GlyphImage& glyph, int first_row, int end_row, int left, int top, int first_column,
           int end_column) const {
    const int pitch = glyph.InkPitch();
    const int first_byte = first_column / 8, last_byte = (end_column - 1) / 8;
    const unsigned first_mask = 0xFFu >> (first_column - first_byte * 8);
    const unsigned last_mask = 0xFFu << (last_byte * 8 + 8 - end_column) & 0xFF;
    // The first byte's first pixel lands at x >= -7: `start` is positive,
    // and ink that would land on a byte outside the row has been clipped, so
    // that only bytes that receive ink are touched.
    const int start = left + first_byte * 8 + 8;
    const int at = start / 8 - 1 - first_byte;
    const int shift = start % 8;
    // From the first byte of ink on, and the row byte `first` it lands on.
    const unsigned lone_mask = first_mask & (first_byte == last_byte ? last_mask : 0xFF);
    const int more = last_byte - first_byte, first = at + first_byte;
    const std::uint8_t* ink = glyph.ink.data() + static_cast<std::size_t>(first_row) * pitch + first_byte;
    const DibFormat& format = bitmap_.Format();
    std::int64_t offset = format.RowOffset(top + first_row);
    const std::int64_t step = format.top_down ? format.pitch : -format.pitch;
    for (int row = first_row; row < end_row; ++row, ink += pitch, offset += step) {
      std::uint8_t* pixels = bitmap_.Bits() + offset;
      // Only the first and the last byte written may lie outside the row,
      // and then receive nothing.
      unsigned bits = ink[0] & lone_mask;
      if (bits >> shift != 0) Apply<kSet>(pixels[first], bits >> shift);
      unsigned carry = bits << (8 - shift) & 0xFF;  // the pixels that fall on the next byte
      int k = 1;
      // Eight whole bytes before the last at a time, as big-endian words,
      // whose shift carries the pixels from byte to byte in their order.
      for (; k + 8 <= more; k += 8) {
        const std::uint64_t eight = LoadBigEndian(ink + k);
        const std::uint64_t laid = std::uint64_t{carry} << 56 | eight >> shift;
        std::uint8_t* target = pixels + first + k;
        StoreBigEndian(target, kSet ? LoadBigEndian(target) | laid : LoadBigEndian(target) & ~laid);
        carry = static_cast<unsigned>(eight << (8 - shift)) & 0xFF;
      }
      for (; k <= more; ++k) {
        bits = ink[k] & (k == more ? last_mask : 0xFF);
        Apply<kSet>(pixels[first + k], carry | bits >> shift);
        carry = bits << (8 - shift) & 0xFF;
      }
      if (carry != 0) Apply<kSet>(pixels[first + more + 1], carry);
    }
  }

  static std::uint64_t LoadBigEndian(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return __builtin_bswap64(word);
  }
  static void StoreBigEndian(std::uint8_t* bytes, std::uint64_t word) {
    word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
  }

  template <bool kSet>
  static void Apply(std::uint8_t& pixels, unsigned mask) {
    pixels = static_cast<std::uint8_t>(kSet ? pixels | mask : pixels & ~mask);
  }

  // The table entry a pixel of `color` is stored as.
  unsigned IndexOf(COLORREF color) const {
    std::uint8_t pixel = 0;
    bitmap_.Format().WritePixel(&pixel, 0, color);
    return pixel >> 7;
  }

  DibBitmap& bitmap_;
  Painter<FormatPixels> general_;
};

// Calls `paint` with the painter for the bitmap's layout.
template <typename Paint>
void WithPainter(DibBitmap& bitmap, Paint paint) {
  const DibFormat& format = bitmap.Format();
  const bool rgb_masks =
      format.red_mask == 0xFF0000 && format.green_mask == 0xFF00 && format.blue_mask == 0xFF;
  if (format.bits_per_pixel == 32 && rgb_masks) {
    paint(Painter(bitmap, Rgb32Pixels{}));
  } else if (format.bits_per_pixel == 1) {
    paint(OneBitPainter(bitmap));
  } else if (format.bits_per_pixel == 24) {
    paint(Painter(bitmap, Rgb24Pixels{}));
  } else {
    paint(Painter(bitmap, FormatPixels{format}));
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
  // Drawn first, the glyphs give Width their advances.
  instance.DrawGlyphs(codes);
  const int width = platform::Width(instance, codes);
  const int cell = instance.CellHeight();
  const COLORREF color = context->text_color & 0xFFFFFF;
  platform::WithPainter(*bitmap, [&](const auto& painter) {
    if (context->back_mode == OPAQUE) {
      painter.FillRect(x, y, width, cell, context->back_color & 0xFFFFFF);
    }
    int pen = x;
    for (char32_t code : codes) {
      const platform::GlyphImage& glyph = instance.Glyph(code);
      // Glyphs are clipped to the cell, so that the text stays inside the
      // rectangle GetTextExtentPoint32A measured.
      const int first_row = std::max(0, -glyph.y);
      const int end_row = std::min(glyph.rows, cell - glyph.y);
      painter.Blend(glyph, first_row, end_row, pen + glyph.x, y + glyph.y, color);
      pen += glyph.advance;
    }
    const int thickness = instance.LineThickness();
    if (font->underline) painter.FillRect(x, y + instance.UnderlineTop(), width, thickness, color);
    if (font->strike_out) painter.FillRect(x, y + instance.StrikeOutTop(), width, thickness, color);
  });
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

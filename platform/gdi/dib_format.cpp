/*
 * Parses a BITMAPINFO into a DibFormat and converts single pixels between stored bytes and
 * COLORREF. Palette formats (1, 4 and 8 bits) pack several indices per byte, with the leftmost
 * pixel in the high bits. 24-bit pixels store blue, green, red. 16- and 32-bit pixels are split by
 * channel masks, which Read either checks or fills with the BI_RGB defaults. WritePixel picks the
 * nearest palette entry or packs the channels, then reads the pixel back.
 */
#include "platform/gdi/dib_format.h"

#include <bit>
#include <cstring>

namespace platform {
namespace {

// The width of a channel mask. Read keeps every mask to one run of bits, so
// the run's trailing ones count it: a population count is a library call on
// processors without its instruction, and this is paid for every pixel.
int MaskBits(DWORD mask, int shift) { return std::countr_one(mask >> shift); }

// A channel from its masked bits, widened to 8 bits by repeating its top bits.
BYTE Channel(DWORD pixel, DWORD mask) {
  // A zero mask, which ValidMask allows, reads as 0.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = MaskBits(mask, shift);
  DWORD value = (pixel & mask) >> shift;
  // A channel wider than 8 bits keeps its top 8 bits.
  if (bits >= 8) return static_cast<BYTE>(value >> (bits - 8));
  DWORD wide = value << (8 - bits);
  // Example: the 5-bit value 0x1F shifts to 0xF8, and ORing in 0xF8 >> 5 = 0x07 gives 0xFF. The
  // value 0x10 gives 0x80 | 0x04 = 0x84.
  for (int filled = bits; filled < 8; filled += bits) wide |= wide >> bits;
  return static_cast<BYTE>(wide);
}

DWORD Pack(BYTE value, DWORD mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = MaskBits(mask, shift);
  // Narrowing keeps the value's top bits: 0xFF into a 5-bit mask is 0x1F. A wider channel takes
  // the value in its top 8 bits and leaves its low bits zero.
  const DWORD narrowed = bits >= 8 ? static_cast<DWORD>(value) << (bits - 8) : value >> (8 - bits);
  return (narrowed << shift) & mask;
}

// A 16 or 32-bit pixel, copied at its constant size so that the copy stays
// a single load or store.
DWORD LoadPixel(const std::uint8_t* row, int x, int bits_per_pixel) {
  // Any depth other than 16 is read as 32 bits; ReadPixel calls this only for the masked formats.
  if (bits_per_pixel == 16) {
    std::uint16_t pixel;
    std::memcpy(&pixel, row + x * 2, sizeof pixel);
    return pixel;
  }
  DWORD pixel;
  std::memcpy(&pixel, row + x * 4, sizeof pixel);
  return pixel;
}

void StorePixel(std::uint8_t* row, int x, int bits_per_pixel, DWORD pixel) {
  if (bits_per_pixel == 16) {
    const auto narrow = static_cast<std::uint16_t>(pixel);
    std::memcpy(row + x * 2, &narrow, sizeof narrow);
    return;
  }
  std::memcpy(row + x * 4, &pixel, sizeof pixel);
}

// Channel masks must be contiguous runs of bits inside the pixel.
bool ValidMask(DWORD mask, int bits_per_pixel) {
  if (mask == 0) return true;
  // Refuses a mask that reaches above the pixel's bits, such as 0x10000 for 16 bits.
  if (bits_per_pixel < 32 && mask >> bits_per_pixel != 0) return false;
  const DWORD run = mask >> std::countr_zero(mask);
  // The shifted-down run is all ones exactly when adding one clears it: 0x1F & 0x20 is 0, but 0x1B
  // & 0x1C is 0x18.
  return (run & (run + 1)) == 0;
}

}  // namespace

std::optional<DibFormat> DibFormat::Read(const BITMAPINFO* info) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(info);
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  // Longer header versions pass this check. The palette is then found after biSize bytes.
  if (header.biSize < sizeof header || header.biPlanes != 1) return std::nullopt;
  DibFormat format;
  format.bits_per_pixel = header.biBitCount;
  const int bpp = format.bits_per_pixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;
  // Bit fields count only at 16 or 32 bits. Any other depth with BI_BITFIELDS fails the next
  // check.
  const bool bitfields = header.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32);
  if (header.biCompression != BI_RGB && !bitfields) return std::nullopt;
  if (header.biWidth < 1 || header.biWidth > kMaxSide || header.biHeight == 0 ||
      header.biHeight < -kMaxSide || header.biHeight > kMaxSide) {
    return std::nullopt;
  }
  format.width = header.biWidth;
  // A negative height means the rows are stored top row first.
  format.top_down = header.biHeight < 0;
  format.height = format.top_down ? -header.biHeight : header.biHeight;
  // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, rounded up to 96 bits, so 12 bytes.
  format.pitch = (static_cast<std::int64_t>(format.width) * bpp + 31) / 32 * 4;

  const std::uint8_t* after_header = bytes + header.biSize;
  if (bpp <= 8) {
    const DWORD full = 1u << bpp;
    // A zero or too-large biClrUsed means a full palette, such as 256 entries at 8 bits.
    const DWORD count = header.biClrUsed == 0 || header.biClrUsed > full ? full : header.biClrUsed;
    format.colors.resize(count);
    std::memcpy(format.colors.data(), after_header, count * sizeof(RGBQUAD));
  } else if (bitfields) {
    // The masks follow a 40-byte header and lie inside the longer ones.
    DWORD masks[3];
    std::memcpy(masks, bytes + sizeof header, sizeof masks);
    format.red_mask = masks[0];
    format.green_mask = masks[1];
    format.blue_mask = masks[2];
    for (DWORD mask : masks) {
      if (!ValidMask(mask, bpp)) return std::nullopt;
    }
  } else if (bpp == 16) {
    // The BI_RGB defaults are 5-5-5 for 16 bits and 8-8-8 for 32 bits. 24-bit pixels need no
    // masks.
    format.red_mask = 0x7C00, format.green_mask = 0x03E0, format.blue_mask = 0x001F;
  } else if (bpp == 32) {
    format.red_mask = 0xFF0000, format.green_mask = 0xFF00, format.blue_mask = 0xFF;
  }
  return format;
}

COLORREF DibFormat::ReadPixel(const std::uint8_t* row, int x) const {
  switch (bits_per_pixel) {
    case 1:
    case 4:
    case 8: {
      const int per_byte = 8 / bits_per_pixel;
      // At 4 bits, x = 3 lies in byte 1 with shift 0, so it is the low nibble.
      const int shift = (per_byte - 1 - x % per_byte) * bits_per_pixel;
      const unsigned index = (row[x / per_byte] >> shift) & ((1u << bits_per_pixel) - 1);
      // An index beyond a short palette reads as black.
      if (index >= colors.size()) return 0;
      const RGBQUAD& entry = colors[index];
      return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
    }
    case 24: {
      const std::uint8_t* pixel = row + x * 3;
      return RGB(pixel[2], pixel[1], pixel[0]);
    }
    default: {
      const DWORD pixel = LoadPixel(row, x, bits_per_pixel);
      return RGB(Channel(pixel, red_mask), Channel(pixel, green_mask), Channel(pixel, blue_mask));
    }
  }
}

COLORREF DibFormat::WritePixel(std::uint8_t* row, int x, COLORREF color) const {
  const BYTE red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
  switch (bits_per_pixel) {
    case 1:
    case 4:
    case 8: {
      unsigned best = 0;
      int best_distance = -1;
      // Finds the nearest entry by squared RGB distance. Ties keep the lowest index, and an empty
      // palette stores index 0.
      for (unsigned i = 0; i < colors.size(); ++i) {
        const int dr = colors[i].rgbRed - red, dg = colors[i].rgbGreen - green,
                  db = colors[i].rgbBlue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
      }
      const int per_byte = 8 / bits_per_pixel;
      const int shift = (per_byte - 1 - x % per_byte) * bits_per_pixel;
      const unsigned mask = ((1u << bits_per_pixel) - 1) << shift;
      std::uint8_t& byte = row[x / per_byte];
      // Only this pixel's bits change; the neighbours sharing the byte keep theirs.
      byte = static_cast<std::uint8_t>((byte & ~mask) | ((best << shift) & mask));
      break;
    }
    case 24: {
      std::uint8_t* pixel = row + x * 3;
      pixel[0] = blue, pixel[1] = green, pixel[2] = red;
      break;
    }
    default: {
      const DWORD pixel = Pack(red, red_mask) | Pack(green, green_mask) | Pack(blue, blue_mask);
      StorePixel(row, x, bits_per_pixel, pixel);
      break;
    }
  }
  // Reading the pixel back gives the colour actually stored, after the palette choice or the
  // channel narrowing.
  return ReadPixel(row, x);
}

}  // namespace platform

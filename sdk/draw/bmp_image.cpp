/*
 * Reads BMP files in place. ReadBmp checks a file's headers, colour table and pixel bounds, then
 * fills a BmpView that points into the file, so the file buffer must outlive the view and
 * DecodeBmp. DecodeBmp converts 16 and 24-bit uncompressed rows into a surface. MakeBmp24 and
 * BmpRow24 build a zero-filled 24-bit file and find its rows for writing.
 */
#include "sdk/draw/bmp_image.h"

#include <cstring>

#include "sdk/draw/image_bytes.h"

namespace tamskGameSDK3rd::Draw {
namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitfields = 3;

// Rows pad to whole 32-bit words: 3 pixels at 24 bits is 72 bits, and (72 + 31) / 32 * 4 gives 12
// bytes.
std::int64_t RowSize(std::int64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

// The bytes of colour table (or channel masks) that follow the info header.
std::int64_t TableSize(const std::uint8_t* info, int bitCount, std::uint32_t compression) {
  // The palette size is the count at offset 32 of the info header, or the full 2^bitCount when
  // that count is 0 or too large, so an 8-bit file with count 0 takes 1024 bytes. Deeper bitfield
  // files carry three 4-byte masks instead.
  if (bitCount <= 8) {
    const std::uint32_t full = 1u << bitCount;
    const std::uint32_t used = ReadLE32(info + 32);
    return 4 * static_cast<std::int64_t>(used == 0 || used > full ? full : used);
  }
  return compression == kBitfields ? 12 : 0;
}

}  // namespace

bool IsBmpFile(const std::uint8_t* file, std::size_t size) {
  // 54 bytes are the 14-byte file header plus the 40-byte info header, so every fixed-offset read
  // in ReadBmp lies inside the file.
  return size > 53 && file[0] == 'B' && file[1] == 'M';
}

bool ReadBmp(const std::uint8_t* file, std::size_t size, BmpView* view) {
  if (!IsBmpFile(file, size)) return false;
  const std::uint8_t* info = file + kBmpFileHeaderSize;
  const std::uint32_t headerSize = ReadLE32(info);
  const std::int32_t width = static_cast<std::int32_t>(ReadLE32(info + 4));
  const std::int32_t height = static_cast<std::int32_t>(ReadLE32(info + 8));
  const int bitCount = static_cast<int>(ReadLE16(info + 14));
  const std::uint32_t compression = ReadLE32(info + 16);
  const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  if (headerSize < kBmpInfoHeaderSize || !IsImageSizeAllowed(width, rows)) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32) {
    return false;
  }
  const std::int64_t tableEnd = static_cast<std::int64_t>(kBmpFileHeaderSize) + headerSize +
                                TableSize(info, bitCount, compression);
  const std::uint32_t offset = ReadLE32(file + 10);
  // The pixel offset must lie at or after the end of the colour table and inside the file.
  if (tableEnd > static_cast<std::int64_t>(size) || offset < tableEnd || offset > size) {
    return false;
  }
  const std::int64_t rowSize = RowSize(width, bitCount);
  // Compressed rows have no fixed size; the GDI reads them no further than
  // the image size the header gives, which must lie inside the file too.
  const std::int64_t dataSize =
      compression == kRgb || compression == kBitfields ? rowSize * rows : ReadLE32(info + 20);
  if (offset + dataSize > static_cast<std::int64_t>(size)) return false;
  *view = BmpView{info,         file + offset,        width,       static_cast<int>(rows),
                  height < 0,   bitCount,             compression, rowSize};
  return true;
}

int DecodeBmp(const BmpView& view, CSurfaceInfo& surface) {
  // Bitfield files (compression 3) are refused here too and answer 2.
  if (view.compression != kRgb) return 2;
  SurfaceType rowType;
  switch (view.bitCount) {
    case 16: rowType = ST_RGB555; break;
    case 24: rowType = ST_RGB888; break;
    default: return 3;
  }
  if (!SurfaceHolds(surface, view.width, view.height)) return 1;
  // Bottom-up files start with their last row.
  const std::uint8_t* top =
      view.topDown ? view.bits : view.bits + (view.height - 1) * view.rowSize;
  // A negative stride walks bottom-up rows upward: with height 4 and rowSize 12, the walk starts
  // at bits + 36 and steps by -12.
  ConvertRowsInto(surface, top, view.topDown ? view.rowSize : -view.rowSize, rowType, view.width,
                  view.height);
  return 0;
}

std::vector<std::uint8_t> MakeBmp24(int width, int height) {
  const std::int64_t rowSize = RowSize(width, 24);
  const std::size_t headers = kBmpFileHeaderSize + kBmpInfoHeaderSize;
  // The vector value-initialises, so every field not written below, compression included, stays 0
  // (uncompressed), and every row starts zero.
  std::vector<std::uint8_t> bmp(headers + static_cast<std::size_t>(rowSize * height));
  std::uint8_t* p = bmp.data();
  p[0] = 'B';
  p[1] = 'M';
  WriteLE32(p + 2, static_cast<std::uint32_t>(bmp.size()));
  WriteLE32(p + 10, static_cast<std::uint32_t>(headers));
  std::uint8_t* info = p + kBmpFileHeaderSize;
  WriteLE32(info, kBmpInfoHeaderSize);
  WriteLE32(info + 4, static_cast<std::uint32_t>(width));
  // A positive height makes the file bottom-up.
  WriteLE32(info + 8, static_cast<std::uint32_t>(height));
  WriteLE16(info + 12, 1);
  WriteLE16(info + 14, 24);
  WriteLE32(info + 24, 3780);  // pixels per metre, 96 per inch
  WriteLE32(info + 28, 3780);
  return bmp;
}

std::uint8_t* BmpRow24(std::vector<std::uint8_t>& bmp, int width, int height, int y) {
  // Row y counted from the top sits at stored row height - 1 - y, so with height 4, y 0 is the
  // fourth stored row.
  return bmp.data() + kBmpFileHeaderSize + kBmpInfoHeaderSize +
         (height - 1 - y) * RowSize(width, 24);
}

}  // namespace tamskGameSDK3rd::Draw

/*
 * Decodes PNG from a byte buffer through libpng, fed by a read callback over a MemoryReader
 * instead of a file. Each public call builds its own PngRead, so ReadPngSize and DecodePng each
 * parse the header afresh. DecodePng needs the header's size to equal the caller's, then points
 * one row pointer per picture row into the caller's buffer, and ReadRows sets libpng's
 * transformations and reads every row. Errors longjmp back to the setjmp of whichever method is
 * running and become false.
 */
#include "platform/image/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// No side may exceed what the image loaders accept.
constexpr png_uint_32 kMaxSide = 16384;

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Compares count against what is left, so position + count cannot overflow; a short file raises
  // a libpng error, which QuietError turns into false.
  if (count > reader->size - reader->position) png_error(png, "read past the end of the data");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

// Errors end the read quietly: the caller answers failure.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// One read of a picture: the structures live as long as the object, and
// the steps that libpng may leave by longjmp hold no objects with
// destructors.
class PngRead {
 public:
  PngRead(const std::uint8_t* data, std::size_t size) : reader_{data, size, 0} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngRead() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  PngRead(const PngRead&) = delete;
  PngRead& operator=(const PngRead&) = delete;

  // Reads up to the image data; false on any error.
  bool ReadHeader(png_uint_32* width, png_uint_32* height) {
    if (!png_ || !info_) return false;
    // Each method sets its own jump point, since a longjmp may only return into a frame still
    // running; ReadRows relies on ReadHeader having succeeded, as it does not check the
    // structures.
    if (setjmp(png_jmpbuf(png_))) return false;
    // Headers wider or taller than 16384 are refused here by libpng, before any rows exist.
    png_set_user_limits(png_, kMaxSide, kMaxSide);
    png_set_read_fn(png_, &reader_, ReadFromMemory);
    png_read_info(png_, info_);
    int depth = 0, color_type = 0;
    return png_get_IHDR(png_, info_, width, height, &depth, &color_type, nullptr, nullptr,
                        nullptr) != 0;
  }

  // Reads the rows as 8-bit RGBA (or BGRA) after ReadHeader.
  bool ReadRows(bool bgr, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png_))) return false;
    const png_byte color_type = png_get_color_type(png_, info_);
    const png_byte depth = png_get_bit_depth(png_, info_);
    if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png_);
    if (color_type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png_);
    if (png_get_valid(png_, info_, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png_);
    if (depth == 16) png_set_strip_16(png_);
    if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
      png_set_gray_to_rgb(png_);
    }
    // Appends 255 as the fourth byte where the picture has no alpha channel.
    png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
    if (bgr) png_set_bgr(png_);
    png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    // Makes sure the transformations gave exactly 4 bytes per pixel, e.g. 40 for a width of 10,
    // before libpng writes into the caller's rows.
    if (png_get_rowbytes(png_, info_) != png_get_image_width(png_, info_) * 4) return false;
    png_read_image(png_, rows);
    png_read_end(png_, nullptr);
    return true;
  }

 private:
  MemoryReader reader_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace

bool ReadPngSize(const std::uint8_t* data, std::size_t size, int* width, int* height) {
  PngRead read(data, size);
  png_uint_32 w = 0, h = 0;
  if (!read.ReadHeader(&w, &h)) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, int width, int height,
               PngPixelOrder order, std::uint8_t* pixels, std::ptrdiff_t pitch) {
  PngRead read(data, size);
  png_uint_32 w = 0, h = 0;
  if (!read.ReadHeader(&w, &h)) return false;
  // Widened to 64 bits so a negative width or height from the caller never matches a header size.
  if (static_cast<std::int64_t>(w) != width || static_cast<std::int64_t>(h) != height) return false;
  std::vector<png_bytep> rows(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
  return read.ReadRows(order == PngPixelOrder::kBgra, rows.data());
}

}  // namespace platform

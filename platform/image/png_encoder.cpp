/*
 * Encodes an RGBA buffer to PNG bytes: EncodePngRgba builds libpng's write structures and row
 * pointers into the caller's buffer, Write runs the libpng calls under a setjmp, and Append
 * collects each output chunk into the vector. A failed write clears the vector, so callers see
 * empty for failure.
 */
#include "platform/image/png_encoder.h"

#include <png.h>

#include <csetjmp>

namespace platform {
namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// The output is a vector, so there is nothing to flush.
void Flush(png_structp) {}

// The libpng calls that may longjmp, with no objects with destructors.
bool Write(png_structp png, png_infop info, int width, int height, png_bytep* rows,
           std::vector<std::uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::uint8_t* rgba) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Row y starts y x width x 4 bytes in, computed in size_t: row 3 of a 1000-wide picture starts
    // at 12000.
    rows[y] = const_cast<png_bytep>(rgba) + static_cast<std::size_t>(y) * width * 4;
  }
  if (!Write(png, info, width, height, rows.data(), &out)) out.clear();
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace platform

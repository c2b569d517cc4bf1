#include "platform/test_support/image_test_support.h"

#include <png.h>
#include <stb_image_write.h>

#include <csetjmp>

namespace platform::test_support {
namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void Flush(png_structp) {}

// The libpng calls that may longjmp, with no objects with destructors.
bool Write(png_structp png, png_infop info, const TestPng& desc, png_bytep* rows,
           std::vector<std::uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, Append, Flush);
  png_set_IHDR(png, info, desc.width, desc.height, desc.bit_depth, static_cast<int>(desc.color),
               desc.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!desc.palette.empty()) {
    png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(desc.palette.data()),
                 static_cast<int>(desc.palette.size() / 3));
  }
  if (!desc.transparency.empty()) {
    // Grey and RGB pictures name their transparent colour by 16-bit samples.
    png_color_16 colour{};
    const auto sample = [&](std::size_t i) {
      return static_cast<png_uint_16>(desc.transparency[i] << 8 | desc.transparency[i + 1]);
    };
    if (desc.color == PngColor::kGrey) colour.gray = sample(0);
    if (desc.color == PngColor::kRgb) {
      colour.red = sample(0), colour.green = sample(2), colour.blue = sample(4);
    }
    png_set_tRNS(png, info, desc.transparency.data(), static_cast<int>(desc.transparency.size()),
                 &colour);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodeTestPng(const TestPng& desc) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  const std::size_t pitch = desc.height > 0 ? desc.rows.size() / desc.height : 0;
  std::vector<png_bytep> rows(desc.height);
  std::vector<std::uint8_t> copy = desc.rows;
  for (int y = 0; y < desc.height; ++y) rows[y] = copy.data() + y * pitch;
  if (!Write(png, info, desc, rows.data(), &out)) out.clear();
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<std::uint8_t> EncodeTestJpeg(int width, int height, const std::vector<std::uint8_t>& rgb,
                                         int quality) {
  std::vector<std::uint8_t> out;
  stbi_write_jpg_to_func(AppendBytes, &out, width, height, 3, rgb.data(), quality);
  return out;
}

}  // namespace platform::test_support

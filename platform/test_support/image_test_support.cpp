#include "platform/test_support/image_test_support.h"

#include <png.h>
#include <stb_image_write.h>

#include <algorithm>
#include <csetjmp>
#include <initializer_list>
#include <utility>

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

namespace {

// Entropy-coded bits, most significant first, with a 0 byte stuffed after
// each 0xFF and the last byte padded with 1 bits, as the format wants.
class JpegBits {
 public:
  void Put(std::uint32_t value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) {
      byte_ = static_cast<std::uint8_t>(byte_ << 1 | ((value >> bit) & 1));
      if (++filled_ == 8) Flush();
    }
  }
  std::vector<std::uint8_t> Finish() {
    if (filled_ > 0) Put(0xFF, 8 - filled_);
    return std::move(bytes_);
  }

 private:
  void Flush() {
    bytes_.push_back(byte_);
    if (byte_ == 0xFF) bytes_.push_back(0);
    byte_ = 0;
    filled_ = 0;
  }
  std::vector<std::uint8_t> bytes_;
  std::uint8_t byte_ = 0;
  int filled_ = 0;
};

void PutMarker(std::vector<std::uint8_t>* out, std::uint8_t code, const std::vector<std::uint8_t>& body) {
  const std::size_t length = body.size() + 2;
  out->insert(out->end(), {0xFF, code, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
  out->insert(out->end(), body.begin(), body.end());
}

// SOI, a flat quantisation table, the frame of one grey component and two
// Huffman tables: DC with the one symbol 0 (code "0", difference 0), AC with
// the end-of-band runs EOB0..EOB14 (symbol r << 4, 4-bit code r).
std::vector<std::uint8_t> JpegHeaders(int side, std::uint8_t frame) {
  std::vector<std::uint8_t> out = {0xFF, 0xD8};
  std::vector<std::uint8_t> table(65, 1);
  table[0] = 0x00;  // 8-bit table 0
  PutMarker(&out, 0xDB, table);
  const auto hi = static_cast<std::uint8_t>(side >> 8), lo = static_cast<std::uint8_t>(side);
  PutMarker(&out, frame, {8, hi, lo, hi, lo, 1, 1, 0x11, 0});
  // Class and table number, the counts of codes of each length 1..16, the
  // symbols.
  std::vector<std::uint8_t> dc(18, 0);
  dc[1] = 1;
  PutMarker(&out, 0xC4, dc);
  std::vector<std::uint8_t> ac(32, 0);
  ac[0] = 0x10;
  ac[4] = 15;
  for (int r = 0; r <= 14; ++r) ac[17 + r] = static_cast<std::uint8_t>(r << 4);
  PutMarker(&out, 0xC4, ac);
  return out;
}

void PutScanHeader(std::vector<std::uint8_t>* out, int first, int last, int high, int low) {
  PutMarker(out, 0xDA,
            {1, 1, 0x00, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last),
             static_cast<std::uint8_t>(high << 4 | low)});
}

// Every block's DC difference is 0.
std::vector<std::uint8_t> ZeroDcData(long blocks) {
  JpegBits bits;
  for (long block = 0; block < blocks; ++block) bits.Put(0, 1);
  return bits.Finish();
}

// End-of-band runs that together end every block.
std::vector<std::uint8_t> EndOfBandData(long blocks) {
  JpegBits bits;
  for (long left = blocks; left > 0;) {
    const long run = left < 32767 ? left : 32767;
    int r = 0;
    while ((2L << r) <= run) ++r;
    bits.Put(static_cast<std::uint32_t>(r), 4);
    bits.Put(static_cast<std::uint32_t>(run - (1L << r)), r);
    left -= run;
  }
  return bits.Finish();
}

}  // namespace

std::vector<std::uint8_t> MakeScanBombJpeg(int side, int scans, bool with_data) {
  std::vector<std::uint8_t> out = JpegHeaders(side, 0xC2);
  const long blocks = static_cast<long>(side / 8) * (side / 8);
  const std::vector<std::uint8_t> dc = with_data ? ZeroDcData(blocks) : std::vector<std::uint8_t>();
  const std::vector<std::uint8_t> ac = with_data ? EndOfBandData(blocks) : std::vector<std::uint8_t>();
  for (int scan = 0; scan < scans; ++scan) {
    if (scan == 0) {
      PutScanHeader(&out, 0, 0, 0, 0);
      out.insert(out.end(), dc.begin(), dc.end());
      continue;
    }
    // Coefficient 1 + (scan - 1) % 63 alone; the first pass codes its top
    // bits (from bit 13 down), each later one refines one bit more.
    const int coefficient = 1 + (scan - 1) % 63;
    const int pass = std::min((scan - 1) / 63, 13);
    PutScanHeader(&out, coefficient, coefficient, pass == 0 ? 0 : 14 - pass, 13 - pass);
    out.insert(out.end(), ac.begin(), ac.end());
  }
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

std::vector<std::uint8_t> MakeHeadersOnlyJpeg(int side) {
  std::vector<std::uint8_t> out = JpegHeaders(side, 0xC0);
  PutScanHeader(&out, 0, 63, 0, 0);
  return out;
}

}  // namespace platform::test_support

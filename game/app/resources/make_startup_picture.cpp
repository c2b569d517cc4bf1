// Writes the C++ source of the program's embedded resources: a 440 x 280
// start-up picture, drawn here and stored as PNG. It stands in for the
// picture of the data set until that is drawn by the data tools.
//
//   make_startup_picture <output.cpp>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "sdk/file/zlib_buffer.h"

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 280;

std::uint32_t Crc32(const std::uint8_t* bytes, size_t length, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  PutBigEndian(png, Crc32(typed.data(), typed.size()));
}

// A green felt with a light frame and a row of pale tiles.
std::array<std::uint8_t, 3> PixelAt(int x, int y) {
  const bool frame = x < 6 || y < 6 || x >= kWidth - 6 || y >= kHeight - 6;
  if (frame) return {230, 220, 190};
  const int tile_row_top = 180, tile_row_bottom = 230;
  if (y >= tile_row_top && y < tile_row_bottom && x >= 40 && x < 400 && (x - 40) % 40 < 34) {
    return {245, 240, 225};
  }
  const std::uint8_t shade = static_cast<std::uint8_t>(60 + y * 40 / kHeight);
  return {20, shade, 40};
}

std::vector<std::uint8_t> MakePng() {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < kHeight; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < kWidth; ++x) {
      for (std::uint8_t channel : PixelAt(x, y)) rows.push_back(channel);
    }
  }
  size_t size = 0;
  auto marked = tamskGameSDK3rd::DeflateBuffer(size, rows.data(), rows.size());
  if (!marked) return {};
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, kWidth);
  PutBigEndian(header, kHeight);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  PutChunk(png, "IHDR", header);
  // The buffer's first byte is the archive marker; the zlib stream follows.
  PutChunk(png, "IDAT", std::vector<std::uint8_t>(marked.get() + 1, marked.get() + size));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_startup_picture <output.cpp>\n");
    return 2;
  }
  const std::vector<std::uint8_t> png = MakePng();
  if (png.empty()) return 1;
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Made by make_startup_picture at build time.\n"
         "#include \"game/app/program_resources.h\"\n\n"
         "namespace app {\nnamespace {\n\nconst unsigned char kStartupPicture[] = {";
  for (size_t i = 0; i < png.size(); ++i) out << (i % 16 == 0 ? "\n   " : "") << ' ' << int{png[i]} << ',';
  out << "\n};\n\nconst platform::ProgramResource kResources[] = {\n"
         "    {\"CUSTOM\", MAKEINTRESOURCEA(150), kStartupPicture, sizeof(kStartupPicture)},\n};\n\n"
         "}  // namespace\n\n"
         "std::span<const platform::ProgramResource> ProgramResources() { return kResources; }\n\n"
         "}  // namespace app\n";
  return out.good() ? 0 : 1;
}

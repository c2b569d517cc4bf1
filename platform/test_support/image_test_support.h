// Test support: picture files made with the same libraries that read them,
// so that tests build their fixtures instead of carrying binary files.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::test_support {

// The PNG colour types, by their values in the format.
enum class PngColor { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

struct TestPng {
  int width = 0;
  int height = 0;
  int bit_depth = 8;
  PngColor color = PngColor::kRgb;
  // Rows as the format stores them before filtering: big-endian 16-bit
  // samples, sub-byte samples packed from the high bits.
  std::vector<std::uint8_t> rows;
  std::vector<std::uint8_t> palette;       // R, G, B per entry
  std::vector<std::uint8_t> transparency;  // the tRNS chunk's bytes
  bool interlaced = false;
};

// The PNG file, or empty when libpng refused the description.
std::vector<std::uint8_t> EncodeTestPng(const TestPng& png);

// A baseline JPEG of R, G, B pixels at the quality (1-100).
std::vector<std::uint8_t> EncodeTestJpeg(int width, int height, const std::vector<std::uint8_t>& rgb,
                                         int quality);

// Grey JPEGs of side x side pixels (a multiple of 8) whose files are small
// and whose decode is costly, written byte by byte. Their pictures are all
// black.
//
// A progressive one of the given number of scans. With data, one DC scan
// codes every block, then each AC scan ends every block at once with runs
// of blocks; its first 820 scans form a valid progression (each coefficient
// alone, refined bit by bit), later ones repeat the last. Without data the
// scans are headers with nothing after them.
std::vector<std::uint8_t> MakeScanBombJpeg(int side, int scans, bool with_data);
// A baseline one of the headers alone, with no picture data and no end.
std::vector<std::uint8_t> MakeHeadersOnlyJpeg(int side);

}  // namespace platform::test_support

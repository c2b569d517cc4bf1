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

}  // namespace platform::test_support

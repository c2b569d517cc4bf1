// GDI value types used above the platform layer, under their documented
// names.
#pragma once

#include <cstdint>

struct PALETTEENTRY {
  std::uint8_t peRed;
  std::uint8_t peGreen;
  std::uint8_t peBlue;
  std::uint8_t peFlags;
};

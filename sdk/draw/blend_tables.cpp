#include "sdk/draw/blend_tables.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace tamskGameSDK3rd::Draw {

std::uint8_t MulTable[256][256];
std::uint8_t InvMulTable[256][256];
const std::uint16_t (*LevelTable565)[65536] = nullptr;
const std::uint16_t (*LevelTable555)[65536] = nullptr;
std::uint8_t PaletteIndexTable[32768];

namespace {

struct LevelTables {
  std::uint16_t rgb565[16][65536];
  std::uint16_t rgb555[16][65536];
};

void BuildLevelTables() {
  // Made on first use and kept for the process, as drawing may read them
  // until it ends. Every entry is written below.
  static LevelTables* const tables = new LevelTables;
  LevelTable565 = tables->rgb565;
  LevelTable555 = tables->rgb555;
  for (int level = 0; level < 16; ++level) {
    // Scaled channel values of this level, placed in their fields.
    std::uint16_t red5[32], green6[64], green5[32], blue5[32];
    for (int c = 0; c < 64; ++c) {
      green6[c] = static_cast<std::uint16_t>(c * level / 15 << 5);
    }
    for (int c = 0; c < 32; ++c) {
      const int scaled = c * level / 15;
      red5[c] = static_cast<std::uint16_t>(scaled << 11);
      green5[c] = static_cast<std::uint16_t>(scaled << 5);
      blue5[c] = static_cast<std::uint16_t>(scaled);
    }
    std::uint16_t* row565 = tables->rgb565[level];
    std::uint16_t* row555 = tables->rgb555[level];
    for (int r = 0; r < 32; ++r) {
      for (int g = 0; g < 64; ++g) {
        for (int b = 0; b < 32; ++b) {
          row565[r << 11 | g << 5 | b] = red5[r] | green6[g] | blue5[b];
        }
      }
      for (int g = 0; g < 32; ++g) {
        for (int b = 0; b < 32; ++b) {
          const int p = r << 10 | g << 5 | b;
          const auto value = static_cast<std::uint16_t>(red5[r] >> 1 | green5[g] | blue5[b]);
          row555[p] = value;
          row555[p | 0x8000] = value;
        }
      }
    }
  }
}

}  // namespace

void BuildMulTables() {
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) {
      MulTable[a][c] = static_cast<std::uint8_t>(c * a / 255);
      InvMulTable[a][c] = static_cast<std::uint8_t>(c * (255 - a) / 255);
    }
  }
}

void EnsureLevelTables() {
  static std::once_flag built;
  std::call_once(built, BuildLevelTables);
}

void BuildBlendTables() {
  BuildMulTables();
  BuildLevelTables();
}

void BuildPaletteIndexTable(std::span<const PALETTEENTRY> palette) {
  if (palette.empty()) {
    return;
  }
  palette = palette.first(std::min<std::size_t>(palette.size(), 256));  // indices are bytes
  // For one red and green, every blue is searched at once: the entries are
  // visited in index order and replace the best only when strictly nearer,
  // so ties keep the lowest index.
  for (int r = 0; r < 32; ++r) {
    for (int g = 0; g < 32; ++g) {
      int bestDistance[32];
      std::uint8_t best[32] = {};
      std::fill(std::begin(bestDistance), std::end(bestDistance), std::numeric_limits<int>::max());
      for (std::size_t i = 0; i < palette.size(); ++i) {
        const PALETTEENTRY& e = palette[i];
        const int redGreen = std::abs(r * 8 - e.peRed) + std::abs(g * 8 - e.peGreen);
        for (int b = 0; b < 32; ++b) {
          const int distance = redGreen + std::abs(b * 8 - e.peBlue);
          if (distance < bestDistance[b]) {
            bestDistance[b] = distance;
            best[b] = static_cast<std::uint8_t>(i);
          }
        }
      }
      std::copy(std::begin(best), std::end(best), &PaletteIndexTable[r << 10 | g << 5]);
    }
  }
}

}  // namespace tamskGameSDK3rd::Draw

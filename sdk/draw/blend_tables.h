// Lookup tables that let the pixel workers scale channels and fade 16-bit
// pixels without dividing per pixel. Process-wide and built once: the
// multiply tables when the display starts (zero until then), the 4 MB of
// level tables, which only 16-bit drawing reads, made with the first 16-bit
// surface (null until then). Only read afterwards.
#pragma once

#include <cstdint>
#include <span>

#include "platform/wingdi.h"

namespace tamskGameSDK3rd::Draw {

// [a][c] = c x a / 255, rounded down.
extern std::uint8_t MulTable[256][256];
// [a][c] = c x (255 - a) / 255, rounded down.
extern std::uint8_t InvMulTable[256][256];
// [L][p], L 0-15: RGB565 word p with each channel scaled by L / 15, rounded
// down.
extern const std::uint16_t (*LevelTable565)[65536];
// [L][p]: the same for RGB555; bit 15 of p is ignored and 0 in every entry.
extern const std::uint16_t (*LevelTable555)[65536];
// [r5 x 1024 + g5 x 32 + b5]: the system palette entry nearest to
// (r5 x 8, g5 x 8, b5 x 8).
extern std::uint8_t PaletteIndexTable[32768];

// Fills MulTable, InvMulTable, LevelTable565 and LevelTable555 (made on
// the first call).
void BuildBlendTables();
// Fills MulTable and InvMulTable.
void BuildMulTables();
// Makes and fills LevelTable565 and LevelTable555 the first time it is
// called, on whichever thread; later calls return once they are filled.
void EnsureLevelTables();

// Fills PaletteIndexTable from palette entries: nearest by the sum of the
// channel differences, the lowest index among equals. No entries leave the
// table as it was.
void BuildPaletteIndexTable(std::span<const PALETTEENTRY> palette);

}  // namespace tamskGameSDK3rd::Draw

// The tiles of the three tile sheets: small (river and wall), middle (hand
// and melds) and middle dark (locked), each the 34 kinds, the red fives
// and the two backs, drawn as a tile body with the free tile set's face.
#pragma once

#include <filesystem>

#include "data/tool/data_folder.h"

namespace data {

// Middle tiles are exactly this size: the hand's and melds' strides
// depend on it. Small tiles are the middle ones scaled to 30 x 40.
inline constexpr int kMiddleTileWidth = 48;
inline constexpr int kMiddleTileHeight = 64;
inline constexpr int kSmallTileWidth = 30;
inline constexpr int kSmallTileHeight = 40;
// The two colours of the tiles' backs.
inline constexpr Colour kBlueBack = Rgb(40, 92, 170);
inline constexpr Colour kGreenBack = Rgb(38, 128, 76);

// Writes the tiles, reading the faces rendered as "<face id>.png" in
// `faces`, and returns the contact sheet of all of them.
Picture WriteTiles(const DataFolder& out, const std::filesystem::path& faces);

// Clears alpha below 32 at shape edges: the rotating sprite drawer treats
// faint edge pixels as opaque.
void ClearFaintAlpha(Picture& picture);

}  // namespace data

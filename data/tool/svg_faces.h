// The tile faces' drawing: the free tile set's SVG document with the
// Western corner indices taken out of the faces, since a riichi set shows
// none.
#pragma once

#include <string>
#include <vector>

namespace data {

// The face element ids of the tile set, by tile index 0..33 (萬 1-9, circles
// 1-9, bamboo 1-9, 東南西北, 白發中).
const std::vector<std::string>& TileFaceIds();

// The document with the corner indices removed from the faces. The set
// draws its art in dark grey and colours and only the indices in black:
// inside each face group, every path filled black and every <use> cloning
// one is removed. Throws std::runtime_error naming a face id that is not in
// the document.
std::string StripFaceIndices(const std::string& svg);

}  // namespace data

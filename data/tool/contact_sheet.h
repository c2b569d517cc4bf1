// Contact sheets: many pictures laid out in rows on one picture, so that a
// person can look over a whole set at once.
#pragma once

#include <vector>

#include "data/tool/picture.h"

namespace data {

// The pictures left to right in rows no wider than `width`, on a grey
// checked ground that shows their transparency; a picture larger than
// `largest` on a side is scaled down to fit it.
Picture LayOutContactSheet(const std::vector<Picture>& pictures, int width, int largest);

}  // namespace data

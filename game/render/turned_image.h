// A picture turned and shifted by a sub-pixel offset as an image sprite
// draws it: the bilinear sample of every target pixel whose 2 x 2 source
// neighbourhood lies in the picture, and what that pixel casts into a near
// and a far shadow. Positions are relative to the sprite's centre; a pixel
// that is not sampled holds 0, which neither draws nor casts anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/render/locked_pixels.h"
#include "platform/windef.h"

namespace table {

struct TurnedImage {
  RECT box{};                          // the turned pixels, relative to the centre
  std::vector<std::uint32_t> pixels;   // 0xAARRGGBB, alpha-over onto the target
  std::vector<std::uint8_t> nearCast;  // the near shadow's value, raised 1..5 pixels down-right
  std::vector<std::uint8_t> farCast;   // the far shadow's value at its eight main offsets
  std::vector<std::uint8_t> farEdge;   // and at its furthest offset, (7, 7)

  int Width() const { return box.right - box.left; }
  int Height() const { return box.bottom - box.top; }
  // The index of the relative position (col, row) inside the box.
  std::size_t Index(int col, int row) const {
    return static_cast<std::size_t>(row - box.top) * static_cast<std::size_t>(Width()) +
           static_cast<std::size_t>(col - box.left);
  }
};

// Turns `source` counter-clockwise on screen by angle / 1024 of a turn,
// sampling from (subX, subY) / 65536 of a pixel further into it, into
// `out`: the part of the turned box that lies inside `area` (relative to
// the centre). The vectors of `out` are reused.
void TurnImage(const CLockedPixels& source, int angle, int subX, int subY, const RECT& area, TurnedImage& out);

}  // namespace table

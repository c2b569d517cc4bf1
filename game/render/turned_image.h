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
  // Filled by CastWholeShadows: what each whole shadow raises at every
  // position of the box grown by its reach (7 pixels right and down), so
  // that a shadow cast by the whole picture takes one pass.
  RECT shadowBox{};
  std::vector<std::uint8_t> nearShadow;
  std::vector<std::uint8_t> farShadow;

  int Width() const { return box.right - box.left; }
  int Height() const { return box.bottom - box.top; }
  // The index of the relative position (col, row) inside the box.
  std::size_t Index(int col, int row) const {
    return static_cast<std::size_t>(row - box.top) * static_cast<std::size_t>(Width()) +
           static_cast<std::size_t>(col - box.left);
  }
  std::size_t ShadowIndex(int col, int row) const {
    return static_cast<std::size_t>(row - shadowBox.top) * static_cast<std::size_t>(shadowBox.right - shadowBox.left) +
           static_cast<std::size_t>(col - shadowBox.left);
  }
};

// How far a shadow falls right of and below the pixel that casts it.
inline constexpr int kShadowReach = 7;

// The near shadow's offsets from the casting pixel are (k, k) for k = 1..5;
// the far shadow's are these eight, with farCast, and (7, 7) with farEdge.
inline constexpr POINT kFarShadowOffsets[] = {{3, 4}, {4, 5}, {5, 6}, {6, 7}, {4, 3}, {5, 4}, {6, 5}, {7, 6}};

// Turns `source` counter-clockwise on screen by angle / 1024 of a turn,
// sampling from (subX, subY) / 65536 of a pixel further into it, into
// `out`: the part of the turned box that lies inside `area` (relative to
// the centre). The vectors of `out` are reused.
void TurnImage(const CLockedPixels& source, int angle, int subX, int subY, const RECT& area, TurnedImage& out);

// Fills the whole shadows of a turned picture.
void CastWholeShadows(TurnedImage& image);

}  // namespace table

// Rows of the sprite renderer's one-pixel operations, several pixels at a
// time: each gives exactly the pixels that the one-pixel operation of
// pixel_ops.h gives, applied to every pixel of the row in turn.
#pragma once

#include <cstdint>

namespace table {

// PixelOver(from[i], to[i]) for i in [0, count).
void OverRow(const std::uint32_t* from, std::uint32_t* to, int count);

// PixelOver(colour, to[i]) for i in [0, count).
void OverColourRow(std::uint32_t colour, std::uint32_t* to, int count);

// to[i] = from[i] with byte 3 cleared, for i in [0, count): the copy of
// ARGB8888 pixels onto XRGB8888. The rows do not overlap.
void CopyColourRow(const std::uint32_t* from, std::uint32_t* to, int count);

}  // namespace table

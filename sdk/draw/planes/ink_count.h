// Counting the ink of a large one-bit drawing block by block: the coverage
// of a text drawn two or four times larger, at its own size. A count per
// block, not its alpha, so that the few alphas and the few ways to lay the
// text over its shadow are worked out once per text instead of per pixel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tamskGameSDK3rd::Draw {

// One-bit rows, top-down, the leftmost pixel in the high bit of a byte.
struct InkRows {
  const std::uint8_t* bits = nullptr;
  std::ptrdiff_t pitch = 0;
  int width = 0, height = 0;

  const std::uint8_t* Row(int row) const { return bits + static_cast<std::ptrdiff_t>(row) * pitch; }
};

// For each scale x scale block of `ink` (scale 2 or 4), row by row, how
// many of its pixels are ink, 0..scale * scale, into `counts`, which holds
// (width / scale) * (height / scale) bytes; pixels past the last whole
// block are not counted. With SSE2 the blocks are counted sixteen bytes of
// ink at a time, otherwise through a table; both give the same counts, and
// runs without ink cost little either way.
void CountInk(const InkRows& ink, int scale, std::uint8_t* counts);

// The table rows alone, and the SSE2 rows where the drawing layer runs
// them (false and nothing written elsewhere); for tests that compare the
// two.
void CountInkByTable(const InkRows& ink, int scale, std::uint8_t* counts);
bool CountInkSse2(const InkRows& ink, int scale, std::uint8_t* counts);

}  // namespace tamskGameSDK3rd::Draw

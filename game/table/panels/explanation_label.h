// The labels of the explanation pages: white bold text without a frame,
// placed centred by its Shift_JIS byte count (a half-width byte is half
// the font size wide, a two-byte character the whole size).
#pragma once

#include <string>

namespace app {

class CTask;

// The x at which `text` at `glyph_width` pixels a byte is centred in a box
// of `width` pixels starting at `left`.
inline int CentredByBytes(int left, int width, const std::string& text, int glyph_width) {
  return left + (width - glyph_width * static_cast<int>(text.size())) / 2;
}

// A label of the page at (x, y), face 0, angle 0, attached to `parent`.
void AddExplanationLabel(CTask& parent, const std::string& text, int x, int y, int size, int z,
                         int line_pitch = 0);

}  // namespace app

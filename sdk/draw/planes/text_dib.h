// CTextDIB: a GDI section that renders its own CFont into itself, either
// plainly through GDI or antialiased: the text is drawn two or four times
// larger without GDI's antialiasing and each 2 x 2 or 4 x 4 block of that
// drawing is averaged into the alpha of one pixel. Vertical text is laid
// out as a line and turned a quarter clockwise.
#pragma once

#include <cstdint>

#include "sdk/draw/dib_plane.h"
#include "sdk/draw/planes/text_font.h"

namespace tamskGameSDK3rd::Draw {

class CTextDIB : public CDIBPlane {
 public:
  void SetVertical(bool on) { vertical = on; }

  // Each makes the section at the size the text needs and renders `font`
  // into it at (x, y): 0 done, 1 the section cannot be made (an empty text
  // too), 2 an intermediate section cannot be made.
  // GDI's own drawing into a 32-bit section without alpha, on the fill colour.
  int RenderPlain();
  // Text colour with per-pixel alpha, supersampled 2 x 2 or 4 x 4; the
  // shadow is rendered the same way and laid under the text.
  int Render2x() { return RenderSupersampled(2); }
  int Render4x() { return RenderSupersampled(4); }

  CFont font;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t vertical = 0;

 private:
  enum class Mode { kPlain, kSupersampled };
  int Render(Mode mode, int scale);
  int RenderSupersampled(int scale) { return Render(Mode::kSupersampled, scale); }
  // The line layout that a vertical text is turned from.
  int RenderTurned(Mode mode, int scale);
  int RenderPlainLine();
  int RenderSupersampledLine(int scale);
};

}  // namespace tamskGameSDK3rd::Draw

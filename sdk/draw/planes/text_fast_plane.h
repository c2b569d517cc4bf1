// CTextFastPlane: a display plane that holds a text with its look and
// renders it into itself, plainly or antialiased, through a CTextDIB. It
// remembers how it rendered, so that the display can render it again when
// it rebuilds its planes, and keeps its antialiased section, so that a
// text rendered again as it was is not laid out again.
#pragma once

#include <cstdint>
#include <optional>

#include "sdk/draw/planes/fast_plane.h"
#include "sdk/draw/planes/text_dib.h"
#include "sdk/draw/planes/text_font.h"

namespace tamskGameSDK3rd::Draw {

class CTextFastPlane : public CFastPlane {
 public:
  // `owner` may be null: the plane then belongs to the calling thread's display.
  explicit CTextFastPlane(CFastDraw* owner = nullptr) : CFastPlane(owner) {}

  // Each remakes the plane at the size the text needs and renders `font`
  // into it: 0 done, 1 the plane cannot be made.
  // Mode 1: GDI's drawing on the plane's fill colour, in the display's
  // format; the colour key is the fill colour.
  int UpdateTextPlain();
  // Mode 2: antialiased 2 x 2 into an ARGB8888 plane.
  int UpdateText2x();
  // Mode 3, the game's: antialiased 4 x 4 into an ARGB8888 plane. An empty
  // text leaves the plane empty and answers 0.
  int UpdateTextAlpha();
  // Renders again in the last mode; 0 when nothing was rendered yet.
  int UpdateText() override;

  CFont font;
  std::int32_t textX = 0;
  std::int32_t textY = 0;  // where the text lies in the plane, before the shadow offset
  std::uint8_t vertical = 0;
  std::int32_t renderMode = 0;  // 0 none yet, 1 plain, 2 2 x 2, 3 4 x 4

 private:
  // Modes 2 and 3: the same plane, rendered 2 x 2 or 4 x 4.
  int UpdateAntialiased(int mode);

  // What the kept section was rendered from, whole.
  struct SectionKey {
    CFont font;
    std::int32_t textX, textY;
    std::uint8_t vertical;
    int mode;
    bool operator==(const SectionKey&) const = default;
  };
  CTextDIB section;
  std::optional<SectionKey> sectionKey;
};

}  // namespace tamskGameSDK3rd::Draw

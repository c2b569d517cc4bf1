// The text of the widgets: the four faces chosen by index, and captions
// rendered as the buttons draw them.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/draw/planes/fast_plane.h"
#include "sdk/draw/planes/text_fast_plane.h"
#include "sdk/draw/planes/text_font.h"

namespace app {

using tamskGameSDK3rd::Draw::CFastPlane;
using tamskGameSDK3rd::Draw::CFont;
using tamskGameSDK3rd::Draw::CTextFastPlane;

// The face index the widgets take: fixed and proportional Mincho, fixed and
// proportional Gothic.
enum WidgetFace : int {
  FACE_MINCHO = 0,
  FACE_P_MINCHO = 1,
  FACE_GOTHIC = 2,
  FACE_P_GOTHIC = 3,
};

// Sets the font's face from a widget face index; an index outside 0..3
// leaves the face empty (the text layer's default).
void SetWidgetFace(CFont& font, int face);

// Gives the font `text` at `fontSize` in white, its shadow black and
// unshifted, so that it does not show.
void SetPlainWhiteText(CFont& font, const std::string& text, int fontSize);

// Renders `caption` white in the fixed Gothic at `fontSize`, without a
// visible shadow, 4 x 4 antialiased with alpha into `plane`.
void RenderCaption(CTextFastPlane& plane, const std::string& caption, int fontSize);

// The three looks (normal, hovered, pressed) of a width x height push button
// showing `caption`, its face shaded from colourA to colourB (0x00RRGGBB).
void MakeCaptionButtonPlanes(CFastPlane planes[3], const std::string& caption, int fontSize, int width,
                             int height, std::uint32_t colourA, std::uint32_t colourB);

}  // namespace app

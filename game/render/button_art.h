// Labelled pictures drawn pixel by pixel: the three looks of a push button
// and the sunken title plate. The label is a plane on which a caption was
// rendered; only its alpha byte is read, as glyph coverage.
#pragma once

#include <cstdint>

#include "sdk/draw/planes/fast_plane.h"

namespace table {

using tamskGameSDK3rd::Draw::CFastPlane;
using tamskGameSDK3rd::Draw::CPlaneBase;

enum ButtonLook { BUTTON_NORMAL = 0, BUTTON_HOVER = 1, BUTTON_PRESSED = 2 };

// planes[BUTTON_NORMAL .. BUTTON_PRESSED] become W x H buttons: a face
// shaded from colour A (top left) to colour B (bottom right), bevelled,
// with the label centred in the doubled face colour inside a black halo,
// over a soft drop shadow; hover is lighter, pressed lighter still with the
// bevel reversed, the label 3 pixels lower and a tighter shadow. Colours are
// 0x00RRGGBB. Without the label's pixels the planes stay undrawn.
void MakeButtonPlanes(CFastPlane planes[3], CPlaneBase* label, int w, int h, std::uint32_t colourA,
                      std::uint32_t colourB);

// `plate` becomes a W x H plate shaded from `light` (top left) to `dark`,
// sunk by a bevel `edge` pixels wide, its corners cut `corner` pixels deep
// with a soft outline, the label centred 2 pixels low.
void BuildPlatePlane(CFastPlane& plate, CPlaneBase* label, int w, int h, std::uint32_t light,
                     std::uint32_t dark, int edge, int corner);

}  // namespace table

// The screen areas that rotated sprites cover.
#pragma once

#include "game/render/render_tables.h"
#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {
class CFastPlane;
}

namespace table {

using tamskGameSDK3rd::Draw::CFastPlane;

// How far a rectangle of half size (hw, hh) turned by `rotation` reaches
// from its centre, rounded up.
void RotatedHalfExtents(const RotationEntry& rotation, int hw, int hh, int& ex, int& ey);

// An image sprite: the plane centred on (x, y), turned by angle / 1024 of a
// turn. False, with `out` empty, when the plane is null or has no pixels.
bool ImageSpriteBounds(RECT& out, CFastPlane* plane, int angle, int x, int y);

// A plane sprite: the plane's top-left corner at (x, y), turned about that
// corner by step / 256 of a turn. False, with `out` empty, when the plane is
// null or has no pixels.
bool PlaneSpriteBounds(int x, int y, CFastPlane* plane, RECT& out, int step);

}  // namespace table

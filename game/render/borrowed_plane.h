// CBorrowedPlane: an ARGB8888 plane over the pixels of another 32-bit plane,
// which keeps owning them. The sprite renderer composes through it straight
// into the display's back plane instead of composing on a plane of its own
// and copying that: the drawing routines see the same ARGB8888 destination
// either way, so every colour comes out the same. Byte 3, which an XRGB8888
// owner leaves unused, then holds the composed alpha.
#pragma once

#include "sdk/draw/planes/fast_plane.h"

namespace table {

using tamskGameSDK3rd::Draw::CFastPlane;
using tamskGameSDK3rd::Draw::CPlaneBase;

class CBorrowedPlane : public CFastPlane {
 public:
  CBorrowedPlane() : CFastPlane(nullptr) {}

  // Takes the pixels of `owner` when it is an unlocked XRGB8888 or ARGB8888
  // plane of w x h pixels and answers true; otherwise holds no pixels and answers
  // false. Asked every frame, since the owner may have been made anew.
  bool Borrow(CPlaneBase* owner, int w, int h);
  int GetSize(int* w, int* h) override;
};

}  // namespace table

/*
 * Points a CBorrowedPlane's surface description at another plane's pixels once they pass the
 * checks, and reports a size only while it holds them.
 */
#include "game/render/borrowed_plane.h"

#include "sdk/draw/surface_info.h"

namespace table {

using tamskGameSDK3rd::Draw::CSurfaceInfo;
using tamskGameSDK3rd::Draw::ST_ARGB8888;
using tamskGameSDK3rd::Draw::ST_XRGB8888;

bool CBorrowedPlane::Borrow(CPlaneBase* owner, int w, int h) {
  CSurfaceInfo* mine = GetSurfaceInfo();
  // Cleared before any check, so a refused borrow leaves nothing from an earlier frame's borrow.
  mine->initialized = 0;
  const CSurfaceInfo* theirs = owner != nullptr ? owner->GetSurfaceInfo() : nullptr;
  if (theirs == nullptr || theirs->initialized == 0 || theirs->pixels == nullptr || theirs->locked != 0 ||
      (theirs->type != ST_XRGB8888 && theirs->type != ST_ARGB8888) || theirs->width != w || theirs->height != h) {
    return false;
  }
  const SIZE size{w, h};
  // The owner's pitch is kept; the type is ARGB8888 even over an XRGB8888 owner.
  mine->Init(theirs->pixels, theirs->pitch, &size, ST_ARGB8888);
  return true;
}

int CBorrowedPlane::GetSize(int* w, int* h) {
  const CSurfaceInfo* mine = GetSurfaceInfo();
  *w = mine->initialized != 0 ? mine->width : 0;
  *h = mine->initialized != 0 ? mine->height : 0;
  return mine->initialized != 0 ? 0 : 1;
}

}  // namespace table

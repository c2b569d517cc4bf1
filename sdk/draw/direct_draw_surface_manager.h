// Maps a DirectDraw surface's pixel format onto the drawing layer's types.
#pragma once

#include "platform/ddraw.h"
#include "sdk/draw/surface_type.h"

namespace tamskGameSDK3rd::Draw {

class CDirectDrawSurfaceManager {
 public:
  // -1 for a null surface; 0 (logged) when the surface cannot describe
  // itself; ST_UNKNOWN (logged with its masks) for a format none of the
  // types match; otherwise ST_8BPP to ST_XBGR8888.
  static SurfaceType GetSurfaceType(IDirectDrawSurface* surface);
};

}  // namespace tamskGameSDK3rd::Draw

/*
 * Keeps a plane's color key, either a fixed color or the color of a remembered pixel, and copies
 * it into the shared surface info whenever it changes. BltPlane wraps a plain copy blit.
 */
#include "sdk/draw/planes/plane_base.h"

namespace tamskGameSDK3rd::Draw {

// Each plane allocates its own surface info.
CPlaneBase::CPlaneBase() : surface(new CSurfaceInfo, true) {}

int CPlaneBase::SetColorKey(std::uint32_t color) {
  keyByPosition = 0;
  keyColor = color;
  surface->colorKey = GetColorKey();
  return 0;
}

int CPlaneBase::SetColorKeyPos(int x, int y) {
  keyX = x;
  keyY = y;
  keyByPosition = 1;
  const int answer = surface->GetPixel(x, y, &keyColor);
  surface->colorKey = GetColorKey();
  return answer;
}

int CPlaneBase::UpdateColorKey() {
  int answer = 0;
  // A key set by position is read from the current pixels, so it follows new pixels; GetPixel's
  // failure is the answer.
  if (keyByPosition != 0) answer = surface->GetPixel(keyX, keyY, &keyColor);
  surface->colorKey = GetColorKey();
  return answer;
}

int CPlaneBase::ResetColorKey() {
  // Only stores the position (0, 0); the color is read on the next UpdateColorKey.
  keyByPosition = 1;
  keyX = 0;
  keyY = 0;
  keyColor = 0;
  return 0;
}

int CPlaneBase::BltPlane(CPlaneBase* source, int x, int y, const SIZE* dstSize,
                         const RECT* srcRect, const RECT* clipRect, BasePoint basePoint) {
  const POINT point{x, y};
  const BltInfo info{&point, dstSize, srcRect, clipRect, basePoint};
  return Blt(BltCommand{BLT_COPY, source->GetSurfaceInfo(), &info, nullptr});
}

}  // namespace tamskGameSDK3rd::Draw

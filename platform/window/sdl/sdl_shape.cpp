#include "platform/window/sdl/sdl_shape.h"

namespace platform::sdl {

SDL_Surface* MakeShapeMask(const Region* shape, int width, int height) {
  SDL_Surface* mask =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!mask) return nullptr;
  const Uint32 opaque = SDL_MapRGBA(mask->format, 255, 255, 255, 255);
  if (!shape) {
    SDL_FillRect(mask, nullptr, opaque);
    return mask;
  }
  SDL_FillRect(mask, nullptr, SDL_MapRGBA(mask->format, 0, 0, 0, 0));
  for (const Region::Band& band : shape->Bands()) {
    for (const Region::Span& span : band.spans) {
      SDL_Rect rect{span.left, band.top, span.right - span.left, band.bottom - band.top};
      SDL_FillRect(mask, &rect, opaque);
    }
  }
  return mask;
}

}  // namespace platform::sdl

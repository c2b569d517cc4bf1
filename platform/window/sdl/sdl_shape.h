// The mask that gives a shaped SDL window its visible region.
#pragma once

#include <SDL2/SDL_surface.h>

#include "platform/gdi/region.h"

namespace platform::sdl {

// A width x height ARGB8888 surface, opaque where the region covers it (all
// of it without a region) and transparent elsewhere; null when it cannot be
// made. The caller frees it.
SDL_Surface* MakeShapeMask(const Region* shape, int width, int height);

}  // namespace platform::sdl

// The shape of a borderless SDL window: the visible part of its rectangle.
#pragma once

#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_video.h>

#include "platform/gdi/region.h"

namespace platform::sdl {

// A width x height ARGB8888 surface, opaque where the region covers it (all
// of it without a region) and transparent elsewhere; null when it cannot be
// made. The caller frees it. SDL's shaped windows take it.
SDL_Surface* MakeShapeMask(const Region* shape, int width, int height);

// Whether video runs on X11, where a window is shaped by handing the X
// server the region's spans: no mask to fill and no pass over its pixels.
bool ShapesThroughX11();
// Whether the window is an X11 window whose server can shape it.
bool CanShapeThroughX11(SDL_Window* window);
// Sets the X11 window's shape to the region's spans; no region removes the
// shape, so the window covers its whole rectangle.
void SetX11Shape(SDL_Window* window, const Region* shape);

}  // namespace platform::sdl

/*
 * Turns a Region into a window shape in one of two ways: an ARGB mask surface for SDL's shaped
 * windows, or rectangles handed to the X server's shape extension. Both walk the region's bands
 * and spans alike, each span being the rectangle from span.left to span.right across band.top to
 * band.bottom. The X11 calls find the X display and window behind the SDL window first, and do
 * nothing when there is none.
 */
#include "platform/window/sdl/sdl_shape.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <cstring>
#include <vector>

namespace platform::sdl {
namespace {

// The window's X display and window, or false off X11.
bool X11WindowOf(SDL_Window* window, Display*& display, Window& x_window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads the caller's SDL version from info, so it is set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return true;
}

}  // namespace

SDL_Surface* MakeShapeMask(const Region* shape, int width, int height) {
  SDL_Surface* mask =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!mask) return nullptr;
  const Uint32 opaque = SDL_MapRGBA(mask->format, 255, 255, 255, 255);
  if (!shape) {
    SDL_FillRect(mask, nullptr, opaque);
    return mask;
  }
  // Cleared to transparent first, so only the spans come out opaque; a band from 2 to 5 with a
  // span from 10 to 30 fills x 10, y 2, 20 wide, 3 high.
  SDL_FillRect(mask, nullptr, SDL_MapRGBA(mask->format, 0, 0, 0, 0));
  for (const Region::Band& band : shape->Bands()) {
    for (const Region::Span& span : band.spans) {
      SDL_Rect rect{span.left, band.top, span.right - span.left, band.bottom - band.top};
      SDL_FillRect(mask, &rect, opaque);
    }
  }
  return mask;
}

bool ShapesThroughX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

bool CanShapeThroughX11(SDL_Window* window) {
  Display* display = nullptr;
  Window x_window = 0;
  int event_base = 0, error_base = 0;
  return X11WindowOf(window, display, x_window) && XShapeQueryExtension(display, &event_base, &error_base);
}

void SetX11Shape(SDL_Window* window, const Region* shape) {
  Display* display = nullptr;
  Window x_window = 0;
  if (!X11WindowOf(window, display, x_window)) return;
  if (!shape) {
    // A None mask with ShapeSet drops the bounding shape, leaving the whole rectangle.
    XShapeCombineMask(display, x_window, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    std::vector<XRectangle> spans;
    for (const Region::Band& band : shape->Bands()) {
      for (const Region::Span& span : band.spans) {
        spans.push_back(XRectangle{static_cast<short>(span.left), static_cast<short>(band.top),
                                   static_cast<unsigned short>(span.right - span.left),
                                   static_cast<unsigned short>(band.bottom - band.top)});
      }
    }
    XShapeCombineRectangles(display, x_window, ShapeBounding, 0, 0, spans.data(), static_cast<int>(spans.size()),
                            ShapeSet, Unsorted);
  }
  // Sends the queued shape request now rather than with the next X call.
  XFlush(display);
}

}  // namespace platform::sdl

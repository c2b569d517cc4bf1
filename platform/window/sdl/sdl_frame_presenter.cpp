#include "platform/window/sdl/sdl_frame_presenter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/page_advice.h"

namespace platform::sdl {
namespace {

Uint32 SdlFormatOf(FramePixelFormat format) {
  switch (format) {
    case FramePixelFormat::kXrgb8888: return SDL_PIXELFORMAT_RGB888;
    case FramePixelFormat::kXbgr8888: return SDL_PIXELFORMAT_BGR888;
    case FramePixelFormat::kRgb565: return SDL_PIXELFORMAT_RGB565;
    case FramePixelFormat::kRgb555: return SDL_PIXELFORMAT_RGB555;
  }
  return SDL_PIXELFORMAT_UNKNOWN;
}

}  // namespace

void PresentFrame(SDL_Window* window, const FrameView& frame, int x, int y, SDL_Surface*& mapped) {
  // The window's surface keeps what was shown, so no copy of the frame is
  // kept here: a texture in between cost a 3 MB copy per whole present and
  // 3 MB more of memory to set up at the first one.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  if (surface != mapped) {
    PopulatePages(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h);
    mapped = surface;
  }
  const int left = std::max(0, x);
  const int top = std::max(0, y);
  const int right = std::min(surface->w, x + frame.width);
  const int bottom = std::min(surface->h, y + frame.height);
  if (left >= right || top >= bottom) return;
  const SDL_Rect area{left, top, right - left, bottom - top};
  const auto* first = static_cast<const std::uint8_t*>(frame.pixels) +
                      static_cast<std::ptrdiff_t>(top - y) * frame.pitch +
                      (left - x) * BytesPerPixel(frame.format);
  // A header over the frame's own pixels, which the blit only reads.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(first), area.w, area.h, 8 * BytesPerPixel(frame.format), frame.pitch,
      SdlFormatOf(frame.format));
  if (source == nullptr) {
    std::fprintf(stderr, "SDL frame presenter: %s\n", SDL_GetError());
    return;
  }
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect at = area;  // the blit may write its clipped rectangle back
  SDL_BlitSurface(source, nullptr, surface, &at);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurfaceRects(window, &area, 1);
}

}  // namespace platform::sdl

#include "platform/window/sdl/sdl_frame_presenter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

// A new texture starts black rather than with whatever memory it got.
void ClearTexture(SDL_Texture* texture, int height) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  std::memset(pixels, 0, static_cast<std::size_t>(pitch) * height);
  SDL_UnlockTexture(texture);
}

}  // namespace

SdlFramePresenter::Target* SdlFramePresenter::TargetOf(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return nullptr;
  const auto found = targets_.find(window);
  if (found != targets_.end() && found->second.surface == surface) return &found->second;
  Forget(window);
  Target target;
  target.surface = surface;
  target.width = surface->w;
  target.height = surface->h;
  target.renderer = SDL_CreateSoftwareRenderer(surface);
  if (target.renderer != nullptr) {
    target.texture = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, target.width, target.height);
  }
  if (target.texture == nullptr) {
    std::fprintf(stderr, "SDL frame presenter: %s\n", SDL_GetError());
    if (target.renderer != nullptr) SDL_DestroyRenderer(target.renderer);
    return nullptr;
  }
  ClearTexture(target.texture, target.height);
  return &(targets_[window] = target);
}

void SdlFramePresenter::Present(SDL_Window* window, const FrameView& frame, int x, int y) {
  Target* target = TargetOf(window);
  if (target == nullptr) return;
  const int left = std::max(0, x);
  const int top = std::max(0, y);
  const int right = std::min(target->width, x + frame.width);
  const int bottom = std::min(target->height, y + frame.height);
  if (left >= right || top >= bottom) return;
  const SDL_Rect area{left, top, right - left, bottom - top};
  const auto* first = static_cast<const std::uint8_t*>(frame.pixels) +
                      static_cast<std::ptrdiff_t>(top - y) * frame.pitch +
                      (left - x) * BytesPerPixel(frame.format);
  if (frame.format == FramePixelFormat::kXrgb8888) {
    SDL_UpdateTexture(target->texture, &area, first, frame.pitch);
  } else {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(target->texture, &area, &pixels, &pitch) != 0) return;
    SDL_ConvertPixels(area.w, area.h, SdlFormatOf(frame.format), first, frame.pitch,
                      SDL_PIXELFORMAT_RGB888, pixels, pitch);
    SDL_UnlockTexture(target->texture);
  }
  SDL_RenderCopy(target->renderer, target->texture, &area, &area);
  SDL_RenderPresent(target->renderer);
  SDL_UpdateWindowSurfaceRects(window, &area, 1);
}

void SdlFramePresenter::Forget(SDL_Window* window) {
  const auto found = targets_.find(window);
  if (found == targets_.end()) return;
  if (found->second.texture != nullptr) SDL_DestroyTexture(found->second.texture);
  SDL_DestroyRenderer(found->second.renderer);
  targets_.erase(found);
}

void SdlFramePresenter::ForgetAll() {
  while (!targets_.empty()) Forget(targets_.begin()->first);
}

}  // namespace platform::sdl

#include "platform/window/sdl/sdl_message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/user32.h"

namespace platform::sdl {

using Kind = NativeEvent::Kind;

SdlMessageBox::SdlMessageBox(const std::string& text, const std::string& caption, UINT type, SDL_Window* owner)
    : view_(text, caption, type) {
  const SIZE size = view_.Size();
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  if (owner != nullptr) {
    int owner_x = 0, owner_y = 0, owner_width = 0, owner_height = 0;
    SDL_GetWindowPosition(owner, &owner_x, &owner_y);
    SDL_GetWindowSize(owner, &owner_width, &owner_height);
    x = owner_x + (owner_width - size.cx) / 2;
    y = owner_y + (owner_height - size.cy) / 2;
  }
  const Uint32 flags = SDL_WINDOW_HIDDEN | ((type & MB_TOPMOST) ? SDL_WINDOW_ALWAYS_ON_TOP : 0);
  window_ = SDL_CreateWindow(caption.c_str(), x, y, size.cx, size.cy, flags);
  if (window_ == nullptr) {
    std::fprintf(stderr, "SDL_CreateWindow (message box): %s\n", SDL_GetError());
    return;
  }
  ignored_errors_.emplace(window_);
  SetLegacyWindowName(window_, caption);
  if (owner != nullptr) SDL_SetWindowModalFor(window_, owner);
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  Paint();
}

SdlMessageBox::~SdlMessageBox() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlMessageBox::Handle(const NativeEvent& event) {
  switch (event.kind) {
    case Kind::kClose: view_.Close(); return;
    case Kind::kExposed: break;
    case Kind::kKeyDown:
    case Kind::kKeyUp: view_.Key(event.virtual_key, event.kind == Kind::kKeyDown); break;
    case Kind::kButtonDown:
    case Kind::kButtonUp:
      if (event.button != NativeEvent::Button::kLeft) return;
      view_.Button(POINT{event.x, event.y}, event.kind == Kind::kButtonDown);
      break;
    default: return;
  }
  if (!view_.Answer()) Paint();
}

bool SdlMessageBox::HandleDestruction(const SDL_Event& event) {
  if (!IsX11WindowDestroyed(event, window_)) return false;
  view_.Close();
  return true;
}

void SdlMessageBox::Paint() {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;
  std::vector<std::uint32_t> pixels = view_.Draw();
  const SIZE size = view_.Size();
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.cx, size.cy, 32, size.cx * 4,
                                                           SDL_PIXELFORMAT_RGB888);
  if (source == nullptr) return;
  SDL_BlitSurface(source, nullptr, target, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace platform::sdl

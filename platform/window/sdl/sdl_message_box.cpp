#include "platform/window/sdl/sdl_message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/user32.h"
#include "platform/window/sdl/sdl_window_destruction.h"
#include "platform/window/sdl/x11_session.h"

namespace platform::sdl {

using Kind = NativeEvent::Kind;

SdlMessageBox::SdlMessageBox(const std::string& text, const std::string& caption, UINT type, SDL_Window* owner)
    : view_(text, caption, type), topmost_((type & MB_TOPMOST) != 0) {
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
  // The box draws its own title strip, so no window manager frames it:
  // a manager's title would repeat it, and some managers (those that draw
  // titles in X core fonts) cannot write Japanese. Being unmanaged, it is
  // raised and given the keyboard here, and moved by its strip.
  window_ = SDL_CreateWindow(caption.c_str(), x, y, size.cx, size.cy, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (window_ == nullptr) {
    std::fprintf(stderr, "SDL_CreateWindow (message box): %s\n", SDL_GetError());
    return;
  }
  // Another client may destroy the window at any time.
  ExpectX11ErrorsAbout(window_);
  SetLegacyWindowName(window_, caption);
  KeepFromWindowManager(window_);
  // No window manager keeps an unmanaged window above those mapped after
  // it: a box that must stay on top raises itself when one covers it, at
  // the pace RaisePacing sets. (A box that has no owner window could
  // otherwise be lost behind another program's window for good: it has no
  // entry in any task list.)
  if (topmost_) WatchX11Visibility(window_);
  SDL_ShowWindow(window_);
  Raise();
  Paint();
}

SdlMessageBox::~SdlMessageBox() {
  if (window_ != nullptr) DestroySdlWindow(window_);
}

void SdlMessageBox::Handle(const NativeEvent& event) {
  switch (event.kind) {
    case Kind::kClose: view_.Close(); return;
    case Kind::kExposed: break;
    case Kind::kKeyDown:
    case Kind::kKeyUp: view_.Key(event.virtual_key, event.kind == Kind::kKeyDown); break;
    case Kind::kMouseMove: Drag(); return;
    case Kind::kButtonDown:
    case Kind::kButtonUp: {
      if (event.button != NativeEvent::Button::kLeft) return;
      const POINT at{event.x, event.y};
      const bool down = event.kind == Kind::kButtonDown;
      drag_.reset();
      if (down && view_.OnTitleStrip(at)) drag_ = BeginDrag(at);
      view_.Button(at, down);
      break;
    }
    default: return;
  }
  if (!view_.Answer()) Paint();
}

void SdlMessageBox::Raise() {
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
}

// The pointer where the button went down, which it may have left by the
// time the press is read.
SdlMessageBox::DragStart SdlMessageBox::BeginDrag(POINT at) const {
  DragStart start;
  SDL_GetWindowPosition(window_, &start.window.x, &start.window.y);
  start.pointer = POINT{start.window.x + at.x, start.window.y + at.y};
  return start;
}

// The pointer is read from the screen rather than from the motion event,
// whose position is relative to where the window stood when it was
// reported, before the moves made since.
void SdlMessageBox::Drag() {
  if (!drag_) return;
  POINT pointer{};
  SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
  SDL_SetWindowPosition(window_, drag_->window.x + pointer.x - drag_->pointer.x,
                        drag_->window.y + pointer.y - drag_->pointer.y);
}

bool SdlMessageBox::HandleWindowSystemEvent(const SDL_Event& event) {
  if (IsX11WindowDestroyed(event, window_)) {
    view_.Close();
    return true;
  }
  if (!IsX11WindowCovered(event, window_)) return false;
  if (topmost_) raise_pacing_.Covered(SDL_GetTicks64());
  return true;
}

void SdlMessageBox::RaiseIfDue() {
  const Uint64 now = SDL_GetTicks64();
  const std::optional<Uint64> due = raise_pacing_.RaiseDue();
  if (!due || *due > now) return;
  RaiseX11Window(window_);
  raise_pacing_.Raised(now);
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

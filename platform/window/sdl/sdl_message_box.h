// A message box in an SDL window of the program's own, on the video thread:
// the box's view drawn on the window's surface, and the window's events
// turned into the view's input. Being the program's own window, it goes
// when the program goes.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <optional>
#include <string>

#include "platform/window/message_box_view.h"
#include "platform/window/sdl/raise_pacing.h"
#include "platform/window/video_backend.h"

namespace platform::sdl {

class SdlMessageBox {
 public:
  // Shows the box centred over `owner` (over the screen without one), above
  // it, with the keyboard. Made() is false when SDL could not make the
  // window.
  SdlMessageBox(const std::string& text, const std::string& caption, UINT type, SDL_Window* owner);
  ~SdlMessageBox();
  SdlMessageBox(const SdlMessageBox&) = delete;
  SdlMessageBox& operator=(const SdlMessageBox&) = delete;

  bool Made() const { return window_ != nullptr; }
  NativeWindowId Id() const { return SDL_GetWindowID(window_); }
  // One event of the box's window; a close request answers the escape
  // choice, and the left button held on the title strip drags the box.
  void Handle(const NativeEvent& event);
  // An SDL event that is no window's, about the box's window: destroyed by
  // another client, the box answers the escape choice; covered by another
  // window, a box asked to stay above all others (MB_TOPMOST) is due to
  // come back above it (RaiseIfDue). True when the event was one of those.
  bool HandleWindowSystemEvent(const SDL_Event& event);
  // Brings the box to the front with the keyboard.
  void Raise();
  // Puts the box back above the windows that cover it when its raise is
  // due, leaving the keyboard where it is. The owner calls it for the
  // newest box up only: an older one stays under the newer, or the two
  // would raise themselves in turn for ever.
  void RaiseIfDue();
  // When RaiseIfDue next has work, in SDL_GetTicks64() milliseconds; none
  // while no cover waits for a raise.
  std::optional<Uint64> RaiseDue() const { return raise_pacing_.RaiseDue(); }
  std::optional<int> Answer() const { return view_.Answer(); }

 private:
  // Where the pointer and the window stood, on the screen, as a drag began.
  struct DragStart {
    POINT pointer;
    POINT window;
  };

  DragStart BeginDrag(POINT at) const;
  // Follows the pointer while a drag is on.
  void Drag();
  void Paint();

  MessageBoxView view_;
  SDL_Window* window_ = nullptr;
  std::optional<DragStart> drag_;
  bool topmost_ = false;
  RaisePacing raise_pacing_;  // a topmost box's raises after covers
};

}  // namespace platform::sdl

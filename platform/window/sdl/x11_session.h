// What the SDL back end does with the X connection itself, where SDL leaves
// a gap: the window title that window managers reading only WM_NAME show, a
// window kept from the window manager, and the end of the program when the
// X server goes away.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <string>

namespace platform::sdl {

// Once video runs on X11: a lost connection to the X server (the server
// ended or crashed, a remote session dropped) ends the program at once with
// a message and exit code kDisplayLostExitCode. Xlib's own handler exits
// through exit(), whose destructors call into the dead connection and spin.
// Nothing is written at the end, so files saved earlier stay as they were.
void EndProgramWhenDisplayIsLost();
inline constexpr int kDisplayLostExitCode = 3;

// Sets WM_NAME of the window's X window to `caption_utf8` in a form any
// window manager decodes, whatever its locale: plain STRING when the caption
// is Latin-1, else COMPOUND_TEXT. (SDL writes WM_NAME in the program's
// locale encoding, which is not what a window manager in another locale
// reads.) Does nothing off X11.
void SetLegacyWindowName(SDL_Window* window, const std::string& caption_utf8);

// Makes the window, made hidden and not yet shown, one that no window
// manager frames, moves or stacks (override-redirect): it shows exactly as
// the program draws it, wherever it is placed. No window manager gives it
// the keyboard either: the program does. Does nothing off X11.
void KeepFromWindowManager(SDL_Window* window);

// While it lives, X errors about the window are ignored instead of ending
// the program (Xlib's default handler exits): another client may destroy
// the window at any time, and SDL goes on using it until it learns so. The
// errors of requests made before it ends are waited for. Does nothing off
// X11. On the video thread.
class IgnoredX11Errors {
 public:
  explicit IgnoredX11Errors(SDL_Window* window);
  ~IgnoredX11Errors();
  IgnoredX11Errors(const IgnoredX11Errors&) = delete;
  IgnoredX11Errors& operator=(const IgnoredX11Errors&) = delete;

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
};

// Whether `event`, one of the SDL_SYSWMEVENT events that SDL delivers while
// they are enabled, tells that the window's X window was destroyed by
// another client (SDL itself reports nothing then). False off X11.
bool IsX11WindowDestroyed(const SDL_Event& event, SDL_Window* window);

}  // namespace platform::sdl

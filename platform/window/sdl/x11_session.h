// What the SDL back end does with the X connection itself, where SDL leaves
// a gap: the window title that window managers reading only WM_NAME show,
// and the end of the program when the X server goes away.
#pragma once

#include <SDL2/SDL_video.h>

#include <functional>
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

// Runs `show`, which shows a message box in a window of its own. SDL writes
// that window's WM_NAME in the locale's encoding too; while `show` runs, a
// watcher on a connection of its own gives each new top-level window whose
// _NET_WM_NAME is `caption_utf8` the WM_NAME that SetLegacyWindowName
// writes. Without an X display it only runs `show`.
int ShowWithLegacyWindowName(const std::string& caption_utf8, const std::function<int()>& show);

}  // namespace platform::sdl

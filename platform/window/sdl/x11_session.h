// What the SDL back end does with the X connection itself, where SDL leaves
// a gap: the window title that window managers reading only WM_NAME show, a
// window kept from the window manager and kept on top, and the X errors
// (the end of the program when the X server goes away, and of nothing
// else).
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <string>

namespace platform::sdl {

// The program's own X error handlers, for every X connection of the
// process (Xlib keeps one of each per process), so that no X error ends the
// program but a lost display:
// - a lost connection to the X server (the server ended or crashed, a
//   remote session dropped) ends the program at once with a message and
//   exit code kDisplayLostExitCode. Nothing is written at the end, so files
//   saved earlier stay as they were;
// - an error about a window named to ExpectX11ErrorsAbout is ignored;
// - any other error is written to standard error, and the program goes on.
// Xlib's own handlers exit through exit(), on whichever thread next reads
// the connection that the error came on (SDL's second connection is read
// by any thread that wakes the video thread), so the program's destructors
// ran under its other threads, and after a lost display called into the
// dead connection and spun.
// SDL's video saves the error handler in force as it starts, installs one
// of its own, and puts the saved one back as it quits, just before it
// closes its connections, where errors still unread are read. So these
// handlers are installed before video starts, for SDL to save and put back,
// and again once it has started, in place of SDL's own. They are never
// called where no X connection is open.
void HandleX11Errors();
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

// From now on, X errors that name the window's X window are expected and
// ignored: another client may destroy it at any time, SDL goes on using it
// until it learns so, and requests made before the program destroyed it may
// arrive after it is gone (SDL sends its wake-ups to a window over a
// connection of its own). The last kExpectedX11Windows windows named are
// kept. Does nothing off X11.
void ExpectX11ErrorsAbout(SDL_Window* window);
inline constexpr int kExpectedX11Windows = 64;

// Has the X server report to the window when other windows cover it, as
// SDL_SYSWMEVENT events while those are enabled. Does nothing off X11.
void WatchX11Visibility(SDL_Window* window);

// Whether `event`, one of the SDL_SYSWMEVENT events, tells that other
// windows now cover some of the window. False off X11.
bool IsX11WindowCovered(const SDL_Event& event, SDL_Window* window);

// Puts the window above every other, and leaves the keyboard where it is.
// Does nothing off X11.
void RaiseX11Window(SDL_Window* window);

// Whether `event`, one of the SDL_SYSWMEVENT events that SDL delivers while
// they are enabled, tells that the window's X window was destroyed by
// another client (SDL itself reports nothing then). False off X11.
bool IsX11WindowDestroyed(const SDL_Event& event, SDL_Window* window);

}  // namespace platform::sdl

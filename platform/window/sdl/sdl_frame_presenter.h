// Shows presented frames in SDL windows: each presented rectangle is copied
// straight onto the window's own surface (a plain row copy for XRGB8888
// frames on the usual XRGB8888 surface) and shown as that rectangle alone,
// so a frame of small dirty rectangles sends only those to the screen.
// Presenting never waits for the screen's refresh; the game's frame timer
// paces it.
#pragma once

#include <SDL2/SDL.h>

#include "platform/window/video_backend.h"

namespace platform::sdl {

// Draws `frame` with its top-left corner at client point (x, y); what falls
// outside the window is cut off. `mapped` is the window surface whose pages
// were mapped in: a new one (the first, or one made after a resize) has its
// pages mapped in by one call before its first copy, instead of a fault at
// the first touch of each, and becomes `mapped`.
void PresentFrame(SDL_Window* window, const FrameView& frame, int x, int y, SDL_Surface*& mapped);

}  // namespace platform::sdl

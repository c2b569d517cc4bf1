// A program that ends its video as the game does when it quits after a box,
// with an X error about its closed window still unread: it opens a window
// through the window layer's SDL back end, closes it, makes a request about
// it on SDL's own connection without reading the answer, and quits video,
// which reads that error as it closes the connection. It ends with 0 when
// it gets through; the X server is the one DISPLAY names.
#include <cstdio>

#include "platform/window/video_backend.h"

// Xlib's macros (None, Bool, Status) would break the header above.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

int main() {
  platform::VideoBackend& video = platform::Video();
  const platform::NativeWindowId id = video.CreateNativeWindow({"unread X error", {0, 0, 200, 150}, true});
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (id == 0 || !SDL_GetWindowWMInfo(SDL_GetWindowFromID(id), &info) || info.subsystem != SDL_SYSWM_X11) {
    std::fprintf(stderr, "no window on X11\n");
    return 2;
  }
  Display* display = info.info.x11.display;
  const Window closed = info.info.x11.window;
  video.DestroyNativeWindow(id);
  // Fails with BadWindow; flushed, not synchronised, so the error waits on
  // the connection.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = closed;
  event.xclient.format = 8;
  XSendEvent(display, closed, False, NoEventMask, &event);
  XFlush(display);
  video.ThreadExiting();
  return 0;
}

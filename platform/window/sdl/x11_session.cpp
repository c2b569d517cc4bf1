#include "platform/window/sdl/x11_session.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace platform::sdl {
namespace {

// Runs on whichever thread's X call found the connection gone. Never
// returns: Xlib would exit() after it.
int OnDisplayLost(Display*) {
  static constexpr char kMessage[] =
      "The connection to the X display was lost (the X server ended); the game ends.\n";
  // write and _exit only: no stdio lock that another thread may hold, no
  // destructor or exit handler that would talk to the dead connection.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(kDisplayLostExitCode);
}

// WM_NAME in the form any window manager decodes: STRING for a Latin-1
// caption, else COMPOUND_TEXT. The UTF-8 conversion works in any locale,
// the C locale included. Empty when it cannot be made.
struct LegacyName {
  LegacyName(Display* display, const std::string& caption_utf8) {
    char* list[] = {const_cast<char*>(caption_utf8.c_str())};
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) < 0) property = {};
  }
  ~LegacyName() {
    if (property.value != nullptr) XFree(property.value);
  }
  LegacyName(const LegacyName&) = delete;
  LegacyName& operator=(const LegacyName&) = delete;

  bool Made() const { return property.value != nullptr; }

  XTextProperty property{};
};

// The X windows whose errors are expected, the latest kExpectedX11Windows
// named. Read by the error handler on whichever thread reads an error, so
// under a lock of its own; no Xlib call is made under it.
class ExpectedWindows {
 public:
  void Add(XID window) {
    const std::lock_guard lock(mutex_);
    windows_[next_] = window;
    next_ = (next_ + 1) % windows_.size();
  }
  bool Contains(XID window) {
    const std::lock_guard lock(mutex_);
    return window != None && std::find(windows_.begin(), windows_.end(), window) != windows_.end();
  }

 private:
  std::mutex mutex_;
  std::array<XID, kExpectedX11Windows> windows_{};
  std::size_t next_ = 0;
};

ExpectedWindows& Expected() {
  static ExpectedWindows* const expected = new ExpectedWindows;  // never destroyed: errors may come at exit
  return *expected;
}

int OnError(Display* display, XErrorEvent* error) {
  if (Expected().Contains(error->resourceid)) return 0;
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error ignored: %s (request %u.%u, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  return 0;
}

// The X window behind an SDL window; none off X11.
struct X11Window {
  explicit X11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    id = info.info.x11.window;
  }
  explicit operator bool() const { return display != nullptr; }

  Display* display = nullptr;
  Window id = None;
};

// The X event behind an SDL_SYSWMEVENT event; none for any other.
const XEvent* X11EventOf(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  return &event.syswm.msg->msg.x11.event;
}

}  // namespace

void HandleX11Errors() {
  XSetIOErrorHandler(&OnDisplayLost);
  XSetErrorHandler(&OnError);
}

void ExpectX11ErrorsAbout(SDL_Window* window) {
  if (const X11Window x11{window}) Expected().Add(x11.id);
}

void WatchX11Visibility(SDL_Window* window) {
  const X11Window x11{window};
  if (!x11) return;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x11.display, x11.id, &attributes) == 0) return;
  // The events SDL selected stay selected: a client has one mask per window.
  XSelectInput(x11.display, x11.id, attributes.your_event_mask | VisibilityChangeMask);
  XFlush(x11.display);
}

bool IsX11WindowCovered(const SDL_Event& event, SDL_Window* window) {
  const XEvent* x_event = X11EventOf(event);
  if (x_event == nullptr || x_event->type != VisibilityNotify || x_event->xvisibility.state == VisibilityUnobscured) {
    return false;
  }
  const X11Window x11{window};
  return x11 && x_event->xvisibility.window == x11.id;
}

void RaiseX11Window(SDL_Window* window) {
  const X11Window x11{window};
  if (!x11) return;
  XRaiseWindow(x11.display, x11.id);
  XFlush(x11.display);
}

void SetLegacyWindowName(SDL_Window* window, const std::string& caption_utf8) {
  const X11Window x11{window};
  if (!x11) return;
  const LegacyName name(x11.display, caption_utf8);
  if (!name.Made()) return;
  XSetWMName(x11.display, x11.id, const_cast<XTextProperty*>(&name.property));
  XFlush(x11.display);
}

void KeepFromWindowManager(SDL_Window* window) {
  const X11Window x11{window};
  if (!x11) return;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  XChangeWindowAttributes(x11.display, x11.id, CWOverrideRedirect, &attributes);
}

bool IsX11WindowDestroyed(const SDL_Event& event, SDL_Window* window) {
  const XEvent* x_event = X11EventOf(event);
  if (x_event == nullptr || x_event->type != DestroyNotify) return false;
  const X11Window x11{window};
  return x11 && x_event->xdestroywindow.window == x11.id;
}

}  // namespace platform::sdl

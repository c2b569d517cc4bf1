#include "platform/window/sdl/x11_session.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

bool IsX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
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

// The windows whose X errors are ignored, and the handler before the first.
std::vector<XID> ignored_windows;
XErrorHandler handler_before_ignoring = nullptr;

int IgnoreErrorsOfIgnoredWindows(Display* display, XErrorEvent* error) {
  if (std::find(ignored_windows.begin(), ignored_windows.end(), error->resourceid) != ignored_windows.end()) return 0;
  return handler_before_ignoring != nullptr ? handler_before_ignoring(display, error) : 0;
}

}  // namespace

IgnoredX11Errors::IgnoredX11Errors(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  window_ = info.info.x11.window;
  if (ignored_windows.empty()) handler_before_ignoring = XSetErrorHandler(&IgnoreErrorsOfIgnoredWindows);
  ignored_windows.push_back(window_);
}

IgnoredX11Errors::~IgnoredX11Errors() {
  if (display_ == nullptr) return;
  XSync(static_cast<Display*>(display_), False);
  std::erase(ignored_windows, window_);
  if (ignored_windows.empty()) XSetErrorHandler(handler_before_ignoring);
}

void EndProgramWhenDisplayIsLost() {
  if (IsX11()) XSetIOErrorHandler(&OnDisplayLost);
}

void SetLegacyWindowName(SDL_Window* window, const std::string& caption_utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const LegacyName name(info.info.x11.display, caption_utf8);
  if (!name.Made()) return;
  XSetWMName(info.info.x11.display, info.info.x11.window, const_cast<XTextProperty*>(&name.property));
  XFlush(info.info.x11.display);
}

void KeepFromWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  XChangeWindowAttributes(info.info.x11.display, info.info.x11.window, CWOverrideRedirect, &attributes);
}

bool IsX11WindowDestroyed(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return false;
  }
  const XEvent& x_event = event.syswm.msg->msg.x11.event;
  if (x_event.type != DestroyNotify) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
         x_event.xdestroywindow.window == info.info.x11.window;
}

}  // namespace platform::sdl

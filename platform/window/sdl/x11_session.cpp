#include "platform/window/sdl/x11_session.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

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
  bool SameAs(const XTextProperty& other) const {
    return other.encoding == property.encoding && other.format == property.format &&
           other.nitems == property.nitems &&
           std::memcmp(other.value, property.value, property.nitems) == 0;
  }

  XTextProperty property{};
};

// Watches the screen's new top-level windows on a connection of its own and
// names those whose _NET_WM_NAME is the caption. Windows may vanish while it
// looks at them: X errors on its connection are ignored.
class LegacyNameWatch {
 public:
  LegacyNameWatch(Display* display, const std::string& caption_utf8)
      : display_(display), caption_(caption_utf8), name_(display, caption_utf8) {
    net_wm_name_ = XInternAtom(display_, "_NET_WM_NAME", False);
    utf8_string_ = XInternAtom(display_, "UTF8_STRING", False);
    watched_display_ = display_;
    previous_handler_ = XSetErrorHandler(&IgnoreErrorsOfTheWatch);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
    if (pipe(stop_) == 0) thread_ = std::thread([this] { Run(); });
  }
  ~LegacyNameWatch() {
    if (thread_.joinable()) {
      [[maybe_unused]] const ssize_t written = write(stop_[1], "", 1);
      thread_.join();
      close(stop_[0]);
      close(stop_[1]);
    }
    XSetErrorHandler(previous_handler_);
    watched_display_ = nullptr;
  }
  LegacyNameWatch(const LegacyNameWatch&) = delete;
  LegacyNameWatch& operator=(const LegacyNameWatch&) = delete;

 private:
  static int IgnoreErrorsOfTheWatch(Display* display, XErrorEvent* error) {
    if (display == watched_display_ || previous_handler_ == nullptr) return 0;
    return previous_handler_(display, error);
  }

  void Run() {
    pollfd waits[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
    while (true) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify) {
          XSelectInput(display_, event.xcreatewindow.window, PropertyChangeMask);
          NameIfOurs(event.xcreatewindow.window);
        } else if (event.type == PropertyNotify &&
                   (event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == net_wm_name_)) {
          NameIfOurs(event.xproperty.window);
        }
      }
      if (poll(waits, 2, -1) < 0 && errno != EINTR) return;
      if (waits[1].revents != 0) return;
    }
  }

  void NameIfOurs(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display_, window, net_wm_name_, 0, 4096, False, utf8_string_, &type, &format,
                           &count, &left, &value) != Success) {
      return;
    }
    const bool ours = value != nullptr && format == 8 &&
                      std::string(reinterpret_cast<const char*>(value), count) == caption_;
    if (value != nullptr) XFree(value);
    if (!ours || !name_.Made()) return;
    XTextProperty current{};
    const bool named = XGetWMName(display_, window, &current) != 0 && name_.SameAs(current);
    if (current.value != nullptr) XFree(current.value);
    if (named) return;
    XSetWMName(display_, window, &name_.property);
    XFlush(display_);
  }

  static inline Display* watched_display_ = nullptr;
  static inline XErrorHandler previous_handler_ = nullptr;

  Display* display_;
  std::string caption_;
  LegacyName name_;
  Atom net_wm_name_ = None;
  Atom utf8_string_ = None;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace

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

int ShowWithLegacyWindowName(const std::string& caption_utf8, const std::function<int()>& show) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return show();
  int answer = 0;
  {
    LegacyNameWatch watch(display, caption_utf8);
    answer = show();
  }
  XCloseDisplay(display);
  return answer;
}

}  // namespace platform::sdl

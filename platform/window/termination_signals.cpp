#include "platform/termination_signals.h"

#include <signal.h>

#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/user32.h"
#include "platform/window/window_raise.h"

namespace platform {

void RouteTerminationSignals(const char* class_name) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals, wanted = std::string(class_name)] {
    for (;;) {
      int received = 0;
      if (sigwait(&signals, &received) != 0) continue;
      // A signal that comes before the window exists waits for it, and the
      // notice is given again each second for as long as the window stays,
      // so that one notice the game did not act on cannot keep it running.
      bool noticed = false;
      for (;;) {
        const std::vector<HWND> windows = detail::TopLevelWindowsOfClass(wanted.c_str());
        for (HWND window : windows) PostMessageA(window, WM_QUERYENDSESSION, 0, 0);
        if (windows.empty() && noticed) break;
        noticed = noticed || !windows.empty();
        Sleep(noticed ? 1000 : 50);
      }
    }
  }).detach();
}

}  // namespace platform

#include "platform/termination_signals.h"

#include <signal.h>

#include <string>
#include <thread>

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
      for (HWND window : detail::TopLevelWindowsOfClass(wanted.c_str())) {
        PostMessageA(window, WM_QUERYENDSESSION, 0, 0);
      }
    }
  }).detach();
}

}  // namespace platform

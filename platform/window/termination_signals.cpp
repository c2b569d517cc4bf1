#include "platform/termination_signals.h"

#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/user32.h"
#include "platform/window/message_box_loop.h"
#include "platform/window/window_raise.h"

namespace platform {
namespace {

// Ends the process as the signal's default action does, so that whoever
// sent it sees the program ended by it.
[[noreturn]] void EndAsTheSignalWould(int signal_number) {
  signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

}  // namespace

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
      // No message box may keep the program from ending.
      detail::EndMessageBoxes();
      // Before the window exists, or once it has gone, the game has nothing
      // to close: the signal ends it at once.
      if (detail::TopLevelWindowsOfClass(wanted.c_str()).empty()) EndAsTheSignalWould(received);
      // The notice is given again each second for as long as the window
      // stays, so that one notice the game did not act on cannot keep it
      // running.
      for (;;) {
        const std::vector<HWND> windows = detail::TopLevelWindowsOfClass(wanted.c_str());
        if (windows.empty()) break;
        for (HWND window : windows) PostMessageA(window, WM_QUERYENDSESSION, 0, 0);
        Sleep(1000);
      }
    }
  }).detach();
}

}  // namespace platform

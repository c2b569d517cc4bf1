// A desktop session's end, as the program was designed to meet it: SIGTERM
// and SIGINT arrive at the program's main windows as WM_QUERYENDSESSION,
// which the game answers by quitting through its own exit steps.
#pragma once

namespace platform {

// From this call on, SIGTERM and SIGINT no longer end the process at once.
// Each closes every message box with its escape choice (and answers later
// ones so without showing them), then posts WM_QUERYENDSESSION to the
// process's top-level windows of the class, again each second while they
// stay; with no such window the process ends as the signal would end it.
// Call it on the main thread before any other thread starts, so that every
// thread inherits the blocked signals and one waiting thread receives them.
void RouteTerminationSignals(const char* class_name);

}  // namespace platform

// A desktop session's end, as the program was designed to meet it: SIGTERM
// and SIGINT arrive at the program's main windows as WM_QUERYENDSESSION,
// which the game answers by quitting through its own exit steps.
#pragma once

namespace platform {

// From this call on, SIGTERM and SIGINT no longer end the process: each posts
// WM_QUERYENDSESSION to the process's top-level windows of the class, once
// they exist, and again each second while they stay. Call it
// on the main thread before any other thread starts, so that every thread
// inherits the blocked signals and one waiting thread receives them.
void RouteTerminationSignals(const char* class_name);

}  // namespace platform

// Bringing the running copy of the program to the front, in place of a
// search through other processes' windows. The first copy listens on a Unix
// socket in the per-user runtime folder, named after its single-instance
// mutex; a second copy sends it the executable file name it seeks and the
// window class to raise. When the first copy accepts the name, the window
// layer restores and raises its own top-level windows of that class, each on
// the thread that owns it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/windef.h"

namespace platform {

// Whether this process answers to the sought executable file name
// (Shift_JIS).
using ActivationNameTest = bool (*)(const char* sought_name);

// Starts listening under `name` (a plain file name) on a thread of its own,
// for the rest of the process; false when the socket cannot be made. Only
// requests from processes of the same user are read.
bool ListenForActivation(const char* name, ActivationNameTest accepts);

// Sends a request to the copy listening under `name`; false when none
// listens or the request could not be sent.
bool RequestActivation(const char* name, const char* sought_name, const char* class_name);

// Reads a request as it arrives on the socket: the sought file name and the
// class name, each ending in a zero byte, nothing after them. False for
// anything else, or a request longer than 4354 bytes.
bool ParseActivationRequest(std::string_view request, std::string& sought_name, std::string& class_name);

// Restores and raises the process's visible top-level windows of the class
// (compared without regard to ASCII case), each on its own thread; answers
// how many were asked to.
int RaiseWindowsOfClass(const char* class_name);

// The windows raised so far, oldest first.
std::vector<HWND> RecordedWindowRaises();
void ForgetWindowRaises();

}  // namespace platform

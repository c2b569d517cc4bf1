// The operation log: texts gathered in a buffer and appended to a file in
// the per-user folder once the buffer passes 8192 characters (or on a
// flush). Nothing in the game writes to it yet.
#pragma once

#include <ctime>
#include <string>

namespace app {

// Appends the local date and time in asctime's form. Like the other
// appends, nothing in the game calls it yet.
void AppendLogTime(std::time_t time);
void AppendLogNumber(int value);
void AppendLogString(const std::string& text);
// printf-style, 512 bytes at most.
void AppendLogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends the buffer to the file and empties it. When the file cannot be
// written, the failure goes to the error log and the text is dropped.
void FlushOperationLog();

// "C:\Korvaneログ\Korvane動作ログ.txt" (the per-user drive folder); the folder
// is made when missing.
std::string GetOperationLogPath();

}  // namespace app

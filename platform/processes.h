// Child processes under the Windows names.
//
// CreateProcessA starts a program with posix_spawn: no shell and no search
// path. The program is the application name, or the command line's first
// token when there is none, as a Windows path that must map to an absolute
// host path. The command line is split into arguments by the Windows C
// run-time's quoting rules. Priority classes are accepted and ignored.
//
// A process handle is signalled once the process has ended; waits on it are
// timed. Every child is reaped by its own id: on a wait that sees it end, by
// TerminateProcess, or, when its handle is closed while it runs, by a
// watcher that reaps it when it ends.
#pragma once

#include "platform/kernel_objects.h"
#include "platform/windef.h"

constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
constexpr DWORD HIGH_PRIORITY_CLASS = 0x00000080;
constexpr DWORD STILL_ACTIVE = 0x00000103;

struct STARTUPINFOA {
  DWORD cb;
  char* lpReserved;
  char* lpDesktop;
  char* lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  BYTE* lpReserved2;
  HANDLE hStdInput, hStdOutput, hStdError;
};

// hThread is always null here: no thread handle is made, so none can leak.
struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};

// Environment and current directory are inherited (the parameters must be
// null); no handles are inherited. FALSE on failure.
BOOL CreateProcessA(const char* application, char* command_line, void* process_security, void* thread_security,
                    BOOL inherit_handles, DWORD creation_flags, void* environment, const char* current_directory,
                    STARTUPINFOA* startup, PROCESS_INFORMATION* information);
// Kills the process (SIGKILL) and reaps it. The exit code cannot be chosen.
BOOL TerminateProcess(HANDLE process, UINT exit_code);
// STILL_ACTIVE while it runs; the exit status, or 128 + the signal number.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exit_code);
DWORD GetCurrentProcessId();

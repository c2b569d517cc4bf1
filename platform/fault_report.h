// The report of a processor fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL): a
// handler on its own stack appends the report to a file with
// async-signal-safe calls only, tells standard error and ends the process at
// once with a non-zero code; nothing else runs in a state nobody knows. The
// report is appended whole in one write or not at all (a file it made is
// removed again), and a thread that faults while another reports waits for
// that one to end the process. The texts around the variable fields are the
// caller's (Shift_JIS); the fields are the local date and time in asctime
// form (with its line break), the fault's code as %08x (0xC0000005 for an
// access fault, 0xC0000094 for an arithmetic one, 0xC000001D for an illegal
// instruction), its flags as %d (0) and the faulting instruction's address
// as %08x. Sanitizer builds keep their own handlers: there the call does
// nothing.
#pragma once

#include <string>

namespace platform {

struct FaultReportTexts {
  std::string before_date;
  std::string before_code;
  std::string before_flags;
  std::string before_address;
  std::string after_address;
};

// Installs the handler for the process and its stack for the calling
// thread; `report_path` is a Windows path, opened when a fault comes
// without following a symbolic link and appended to.
void InstallFaultReport(const std::string& report_path, const FaultReportTexts& texts, int exit_code);

// Gives the calling thread its own stack for the handler, so that a fault
// from an exhausted stack is still reported; nothing before the handler is
// installed.
void UseFaultStack();

}  // namespace platform

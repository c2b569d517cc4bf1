// The reports of an exception that ends the frame loop: appended to
// "C:\exception.txt" (the per-user drive folder), with a message box that
// tells the player the game cannot go on. A processor fault gets the same
// report from a signal handler, which then ends the process at once.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace app {

inline constexpr char kExceptionReportPath[] = "C:\\exception.txt";
// The build number and stamp the reports name.
inline constexpr int kReportBuildNumber = 1570;
inline constexpr char kReportBuildDate[] = "Jul 31 2008";
inline constexpr char kReportBuildTime[] = "18:32:12";

// Codes of our own for the C++ exceptions other than an allocation failure.
enum ExceptionCode : std::uint32_t {
  EXCEPTION_CODE_LOGIC = 0xE0000001u,     // std::logic_error and its kind
  EXCEPTION_CODE_RUNTIME = 0xE0000002u,   // std::runtime_error and its kind
  EXCEPTION_CODE_STANDARD = 0xE0000003u,  // any other std::exception
  EXCEPTION_CODE_SDK = 0xE0000004u,       // the SDK's OKR exceptions
  EXCEPTION_CODE_UNKNOWN = 0xE0000005u,   // anything else thrown
};

// The time the reports stamp; tests fix it.
using ReportClock = std::time_t (*)();
ReportClock SetReportClock(ReportClock clock);

// Lines 1 to 5 of the allocation-failure report, with the exception's text.
void WriteAllocationFailureReport(const std::string& what);
// Lines 1 to 7 of the other report, then the exception's text on a line of
// its own.
void WriteExceptionReport(std::uint32_t code, const std::string& what);

// The box after each report.
void ShowAllocationFailureBox();
void ShowExceptionBox();

// Has processor faults reported to the same file (nothing in sanitizer
// builds); the handler ends the process with exit code 3.
void InstallFaultReport();

}  // namespace app

#include "net/launch_program.h"

#include "platform/kernel_objects.h"
#include "platform/processes.h"

namespace net {
namespace {

// "X:\..." names one file wherever the program runs; a bare name would be
// looked up relative to the current folder.
bool IsAbsoluteWindowsPath(const std::string& path) {
  const bool drive = path.size() >= 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':';
  return drive && (path[2] == '\\' || path[2] == '/');
}

}  // namespace

int LaunchProgram(const std::string& folder, const std::string& program, const std::string& arguments) {
  // A quote cannot be part of a Windows file name, and would end the quoted
  // program argument early.
  if (program.empty() || program.find('"') != std::string::npos) return 0;
  std::string command_line = "\"" + program + "\"";
  if (!arguments.empty()) {
    if (arguments.front() != ' ') command_line += ' ';
    command_line += arguments;
  }
  std::string application = program;
  if (!folder.empty()) application = folder + (folder.back() == '\\' ? "" : "\\") + program;
  if (!IsAbsoluteWindowsPath(application)) return 0;

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION information{};
  if (!CreateProcessA(application.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &information)) {
    return 0;
  }
  if (information.hThread != nullptr) CloseHandle(information.hThread);
  return CloseHandle(information.hProcess);
}

}  // namespace net

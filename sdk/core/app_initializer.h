// Brackets the whole process: Init records the process arguments, turns the
// multi-thread flag on and runs the init list; Exit waits for every CThread,
// turns the flag off and runs the exit list. The program entry calls each
// once, Init before the application is made and Exit last.
#pragma once

#include "platform/windef.h"

namespace tamskGameSDK3rd {

class CAppInitializer {
 public:
  CAppInitializer() = default;
  // Forgets the process-wide pointer when it names this object.
  ~CAppInitializer();
  CAppInitializer(const CAppInitializer&) = delete;
  CAppInitializer& operator=(const CAppInitializer&) = delete;

  void Init(HINSTANCE instance, HINSTANCE previous_instance, const char* command_line, int show_command);
  void Exit();

  HINSTANCE GetInstanceHandle() const { return instance_; }
  HINSTANCE GetPreviousInstanceHandle() const { return previous_instance_; }
  const char* GetCommandLine() const { return command_line_; }
  int GetShowCommand() const { return show_command_; }

  // The initializer whose Init ran last; null before.
  static CAppInitializer* GetInitializer();

 private:
  HINSTANCE instance_ = nullptr;
  HINSTANCE previous_instance_ = nullptr;
  const char* command_line_ = nullptr;
  int show_command_ = 0;
};

}  // namespace tamskGameSDK3rd

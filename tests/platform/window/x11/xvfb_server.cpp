#include "tests/platform/window/x11/xvfb_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

XvfbServer::XvfbServer() {
  int announced[2];
  if (pipe(announced) != 0) return;
  const std::string fd = std::to_string(announced[1]);
  // -terminate: the server ends when its last client goes, so a test
  // process that ends early (the fault a test looks for) leaves no server
  // behind; nor does the server hold the test's output open.
  const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                        "-nolisten", "tcp",        "-terminate", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, announced[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(announced[1]);
  std::string number;
  char c = 0;
  while (spawned == 0 && read(announced[0], &c, 1) == 1 && c != '\n') number += c;
  close(announced[0]);
  if (spawned != 0) pid_ = 0;
  if (!number.empty()) display_name_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace platform

// A stand-in for the desktop's page opener, or for the browser that an
// opener leaves running: an executable script that notes its start and then
// runs until the test answers it with an exit status, or until the process
// that started it is gone. Its destructor answers it and waits for its end,
// so that it ends with the test that started it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace platform::test_support {

class StandInOpener {
 public:
  // Writes the script as `folder`/`name`; its notes lie beside it.
  StandInOpener(const std::filesystem::path& folder, const std::string& name)
      : path_(folder / name), state_(folder / (name + ".state")) {
    std::filesystem::create_directories(folder);
    const std::string started = Note("started"), answer = Note("answer"), ended = Note("ended");
    std::ofstream(path_) << "#!/bin/sh\n"
                         << ": > '" << started << "'\n"
                         << "while [ ! -e '" << answer << "' ] && kill -0 $PPID 2>/dev/null; do sleep 0.02; done\n"
                         << "status=$(cat '" << answer << "' 2>/dev/null)\n"
                         << ": > '" << ended << "'\n"
                         << "exit \"${status:-0}\"\n";
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }
  // A script that has not started yet ends as soon as it starts.
  ~StandInOpener() {
    Answer(0);
    if (Started()) {
      EXPECT_TRUE(WaitFor("ended")) << path_ << " did not end";
    }
  }
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  bool Started() const { return std::filesystem::exists(Note("started")); }
  bool Ended() const { return std::filesystem::exists(Note("ended")); }
  // Polls for the start for up to a minute; false when it never came.
  bool WaitUntilStarted() const { return WaitFor("started"); }
  // Lets the script end with `status`.
  void Answer(int status) const {
    const std::string partial = Note("answer") + ".partial";
    std::ofstream(partial) << status;
    std::filesystem::rename(partial, Note("answer"));
  }

 private:
  std::string Note(const char* what) const { return state_.string() + "." + what; }
  bool WaitFor(const char* what) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(Note(what))) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  std::filesystem::path path_;
  std::filesystem::path state_;
};

}  // namespace platform::test_support

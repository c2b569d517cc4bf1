// CPageOpener: opens web pages in the user's browser without holding the
// frame loop. The desktop's opener may take seconds to answer, so each
// address goes to the shell on a thread of its own; an address the shell
// could not open is told on a later frame, on the game thread, by the
// failure action given with it.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

namespace app {

class CPageOpener {
 public:
  // How an address is opened: true when the shell took it.
  using OpenFunction = std::function<bool(const std::string& address)>;

  // Opens through ShellOpen unless told otherwise.
  explicit CPageOpener(OpenFunction open = {});
  // Waits for the openers still running; their failures are no longer told.
  ~CPageOpener();
  CPageOpener(const CPageOpener&) = delete;
  CPageOpener& operator=(const CPageOpener&) = delete;

  // Starts opening the address and returns at once.
  void Open(const std::string& address, std::function<void()> onFailure = {});
  // Runs, on the calling thread, the failure action of every open that has
  // ended unopened since the last call; the frame loop calls it each frame.
  void TellFailures();
  // Waits until every open started has its answer.
  void WaitForAnswers();

 private:
  struct Opening {
    std::future<bool> opened;
    std::function<void()> onFailure;
  };

  OpenFunction open_;
  std::vector<Opening> openings_;
};

}  // namespace app

// Test helpers for code that runs on real threads. Every wait has a time-out,
// so a fault fails a test instead of hanging it.
#pragma once

#include <condition_variable>
#include <functional>
#include <thread>

#include "sdk/core/thread.h"

namespace tamskGameSDK3rd::testing {

// Long enough for any step a test waits for; short enough to end a hung
// test run.
constexpr std::uint32_t kLongEnough = 10000;

// Polls `condition` until it holds or kLongEnough passes; its last answer.
inline bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongEnough);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return condition();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A CThread whose body is a function given by the test.
class FunctionThread : public CThread {
 public:
  explicit FunctionThread(std::function<void(FunctionThread&)> body,
                          platform::IThreadStarter& starter = platform::SystemThreadStarter())
      : CThread(starter), body_(std::move(body)) {}
  // The body uses body_, so the run ends before it goes.
  ~FunctionThread() override { StopThread(); }

  void ThreadProc() override { body_(*this); }

 private:
  std::function<void(FunctionThread&)> body_;
};

}  // namespace tamskGameSDK3rd::testing

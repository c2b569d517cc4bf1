/*
 * Runs the nested message loop of a message box and lets EndMessageBoxes stop every such loop at
 * once. Each running loop registers its thread's queue in waiting_loops; ending sets a flag and
 * posts a WM_NULL wake-up to each registered queue, so a loop blocked in GetMessageA returns and
 * sees the flag.
 */
#include "platform/window/message_box_loop.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "platform/user32.h"
#include "platform/window/window_system.h"

namespace platform::detail {
namespace {

std::atomic<bool> boxes_ended{false};
std::mutex loops_mutex;
std::vector<std::shared_ptr<ThreadQueue>> waiting_loops;  // one entry per box loop running

// Puts a WM_NULL for no window in the queue, which ends a GetMessage wait.
void PostWakeUp(ThreadQueue& queue) {
  std::lock_guard lock(queue.mutex);
  // A closed queue gets nothing, so a thread that is shutting down is not woken.
  if (queue.closed) return;
  queue.posted.push_back(MSG{nullptr, WM_NULL, 0, 0, timeGetTime(), {}});
  queue.Signal();
}

}  // namespace

void EndMessageBoxes() {
  boxes_ended = true;
  std::lock_guard lock(loops_mutex);
  for (const auto& queue : waiting_loops) PostWakeUp(*queue);
}

bool MessageBoxesEnded() { return boxes_ended; }

bool RunMessageBoxLoop(const std::function<bool()>& answered) {
  const std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  queue->made_windows = true;
  {
    std::lock_guard lock(loops_mutex);
    waiting_loops.push_back(queue);
  }
  for (;;) {
    if (answered()) break;
    if (MessageBoxesEnded()) break;
    MSG msg;
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
      // GetMessageA takes WM_QUIT out of the queue, so it is posted again for the thread's own
      // loop to see.
      if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  {
    std::lock_guard lock(loops_mutex);
    waiting_loops.erase(std::find(waiting_loops.begin(), waiting_loops.end(), queue));
  }
  return answered();
}

void WakeMessageBoxLoop() { PostWakeUp(*CurrentQueue()); }

}  // namespace platform::detail

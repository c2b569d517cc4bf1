/*
 * Keeps the window table and the per-thread message queues, and moves sent messages and desktop
 * events between threads. Each thread's ThreadQueue is created lazily through a thread_local
 * ThreadState. That object's destructor removes the thread's windows, closes the queue and answers
 * each pending sent message with 0, so no sender waits on a dead thread. ProcessSentMessages runs
 * sent messages on the receiving thread with no lock held, then completes them for the sender.
 * Desktop events reach a queue from any thread through QueueNativeEvent, or through the back end's
 * PollEvents on the owning thread, and DeliverDesktopEvents hands both out.
 */
#include "platform/window/window_system.h"

#include <algorithm>

namespace platform::detail {
namespace {

// The result and done are written under the sender's mutex before the sender is woken, so it never
// sees done without the result.
void Complete(SentMessage& sent, LRESULT result) {
  std::lock_guard lock(sent.sender->mutex);
  sent.result = result;
  sent.done = true;
  sent.sender->Signal();
}

// Owns the calling thread's queue; its destructor runs when the thread ends.
class ThreadState {
 public:
  ~ThreadState() {
    // A thread that never asked for its queue owns no windows and no sent messages.
    if (!queue_) return;
    DestroyWindowsOfThread();
    std::deque<std::shared_ptr<SentMessage>> waiting;
    {
      std::lock_guard lock(queue_->mutex);
      queue_->closed = true;
      // Taken out under the lock with closed set, then completed outside it, because Complete
      // locks each sender's mutex.
      waiting.swap(queue_->sent);
    }
    for (auto& sent : waiting) Complete(*sent, 0);
  }

  const std::shared_ptr<ThreadQueue>& Queue() {
    if (!queue_) queue_ = std::make_shared<ThreadQueue>();
    return queue_;
  }

 private:
  // The windows of an ending thread vanish with it, without messages.
  void DestroyWindowsOfThread() {
    std::vector<std::shared_ptr<WindowRecord>> ended;
    {
      WindowSystem& system = System();
      std::lock_guard lock(system.mutex);
      auto mine = [&](const std::shared_ptr<WindowRecord>& w) { return w->queue == queue_; };
      std::copy_if(system.windows.begin(), system.windows.end(), std::back_inserter(ended), mine);
      // Removed under the lock so that lookups stop finding them; the native windows are destroyed
      // after the lock is released.
      std::erase_if(system.windows, mine);
    }
    // A thread that made no windows never touches the back end, so ending it does not trigger the
    // choice in Video().
    if (!queue_->made_windows) return;
    for (auto& window : ended) {
      if (window->native) Video().DestroyNativeWindow(window->native);
    }
    Video().ThreadExiting();
  }

  std::shared_ptr<ThreadQueue> queue_;
};

thread_local ThreadState current_thread;

}  // namespace

WindowSystem& System() {
  // Never freed, so it stays valid for ThreadState destructors that run late in process exit.
  static WindowSystem* system = new WindowSystem;
  return *system;
}

std::shared_ptr<ThreadQueue> CurrentQueue() { return current_thread.Queue(); }

WindowRecord* FindLocked(HWND window) {
  for (auto& record : System().windows) {
    if (record->handle == window) return record.get();
  }
  return nullptr;
}

WindowRecord* FindByNativeLocked(NativeWindowId native) {
  if (native == 0) return nullptr;
  for (auto& record : System().windows) {
    if (record->native == native) return record.get();
  }
  return nullptr;
}

NativeWindowId NativeIdOf(HWND window) {
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  WindowRecord* record = FindLocked(window);
  return record ? record->native : 0;
}

LRESULT CallProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  WNDPROC procedure = nullptr;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    if (WindowRecord* record = FindLocked(window)) procedure = record->procedure;
  }
  // The procedure runs without the lock, since it may call back into the window system; an unknown
  // window yields 0.
  return procedure ? procedure(window, message, wparam, lparam) : 0;
}

void ProcessSentMessages(ThreadQueue& queue) {
  for (;;) {
    std::shared_ptr<SentMessage> sent;
    {
      std::lock_guard lock(queue.mutex);
      if (queue.sent.empty()) return;
      // Taken one at a time, releasing the lock each time, so messages sent while a procedure runs
      // are handled in the same loop.
      sent = std::move(queue.sent.front());
      queue.sent.pop_front();
    }
    Complete(*sent, CallProcedure(sent->window, sent->message, sent->wparam, sent->lparam));
  }
}

void QueueNativeEvent(const NativeEvent& event) {
  std::shared_ptr<ThreadQueue> owner;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    if (WindowRecord* record = FindByNativeLocked(event.window)) owner = record->queue;
  }
  // Events for a native id with no window are dropped.
  if (!owner) return;
  std::lock_guard lock(owner->mutex);
  owner->native_events.push_back(event);
  owner->Signal();
}

void DeliverDesktopEvents(ThreadQueue& queue) {
  std::vector<NativeEvent> events;
  {
    std::lock_guard lock(queue.mutex);
    // Copied and cleared under the lock, then delivered without it.
    events.assign(queue.native_events.begin(), queue.native_events.end());
    queue.native_events.clear();
  }
  if (queue.made_windows) Video().PollEvents(events);
  for (const auto& event : events) DeliverNativeEvent(event);
}

}  // namespace platform::detail

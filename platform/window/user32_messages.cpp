// Per-thread message queues: posting, sending across threads, reading,
// dispatching and the default window procedure.
#include <optional>

#include "platform/clock.h"
#include "platform/input/keyboard_state.h"
#include "platform/user32.h"
#include "platform/virtual_keys.h"
#include "platform/window/window_raise.h"
#include "platform/window/window_system.h"

using platform::detail::CurrentQueue;
using platform::detail::FindLocked;
using platform::detail::SentMessage;
using platform::detail::System;
using platform::detail::ThreadQueue;
using platform::detail::WindowRecord;
using platform::detail::WindowSystem;

namespace {

// A window handle that stands for "messages posted to no window".
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(-1);

// Picks which queued messages a filter accepts. kThreadMessagesOnly accepts only messages posted
// to no window, a null window accepts messages for any window, and any other handle accepts only
// its own. A filter of 0 and 0 accepts every message number; otherwise the range is inclusive at
// both ends.
bool Matches(const MSG& msg, HWND window, UINT filter_min, UINT filter_max) {
  if (window == kThreadMessagesOnly) {
    if (msg.hwnd) return false;
  } else if (window && msg.hwnd != window) {
    return false;
  }
  return (filter_min == 0 && filter_max == 0) ||
         (msg.message >= filter_min && msg.message <= filter_max);
}

// Stamps the message with the cursor position and the time. The system lock is held only while the
// position is copied and is released before returning, so callers can then take a queue lock
// without holding both at once.
MSG MakeMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  POINT cursor;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    cursor = system.cursor_position;
  }
  return MSG{window, message, wparam, lparam, timeGetTime(), cursor};
}

// The first window of the thread that waits for WM_PAINT and passes the
// filter; painting is then taken as done, so a procedure that never
// validates cannot make the queue answer WM_PAINT forever.
bool TakePaint(ThreadQueue& queue, HWND window, UINT filter_min, UINT filter_max, bool remove,
               MSG* msg) {
  // Windows are searched in the order of system.windows, and only windows owned by this queue that
  // still need painting are considered.
  HWND painted = nullptr;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    for (auto& record : system.windows) {
      if (record->queue.get() != &queue || !record->needs_paint) continue;
      if (!Matches(MSG{record->handle, WM_PAINT, 0, 0, 0, {}}, window, filter_min, filter_max)) {
        continue;
      }
      // A peek without PM_REMOVE leaves needs_paint set, so the same WM_PAINT is offered again on
      // the next read.
      if (remove) record->needs_paint = false;
      painted = record->handle;
      break;
    }
  }
  // MakeMessage takes the system lock again, so it is called only after the block above has
  // released it.
  if (!painted) return false;
  *msg = MakeMessage(painted, WM_PAINT, 0, 0);
  return true;
}

char CharacterOfKey(UINT key) {
  // Either of the two scan keys is taken as Shift.
  const bool shift = platform::IsScanKeyDown(0x2A) || platform::IsScanKeyDown(0x36);
  // Letters follow Shift: 'A' gives 'a' without Shift and 'A' with it. A digit gives itself only
  // without Shift; a shifted digit, such as Shift+'1', gives 0, so no character message is posted
  // for it.
  if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key - 'A' + 'a');
  if (key >= '0' && key <= '9' && !shift) return static_cast<char>(key);
  switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
  }
}

}  // namespace

// A null window posts to the calling thread's own queue. A handle that names no window, or a queue
// that is closed, gives FALSE and nothing is queued.
BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  std::shared_ptr<ThreadQueue> queue;
  if (window) {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    WindowRecord* record = FindLocked(window);
    if (!record) return FALSE;
    queue = record->queue;
  } else {
    queue = CurrentQueue();
  }
  const MSG posted = MakeMessage(window, message, wparam, lparam);  // before the queue lock
  std::lock_guard lock(queue->mutex);
  if (queue->closed) return FALSE;
  queue->posted.push_back(posted);
  // Signal bumps the queue's wake-up state, so a GetMessageA waiting on this queue reads the new
  // message.
  queue->Signal();
  return TRUE;
}

// A call on the window's own thread runs the procedure directly. A call from any other thread
// queues a SentMessage on the target's queue and blocks until it is answered. An unknown window or
// a closed target queue gives 0.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto self = CurrentQueue();
  std::shared_ptr<ThreadQueue> target;
  {
    WindowSystem& system = System();
    std::lock_guard lock(system.mutex);
    WindowRecord* record = FindLocked(window);
    if (!record) return 0;
    target = record->queue;
  }
  if (target == self) return platform::detail::CallProcedure(window, message, wparam, lparam);

  auto sent = std::make_shared<SentMessage>(SentMessage{window, message, wparam, lparam, 0, false, self});
  {
    std::lock_guard lock(target->mutex);
    if (target->closed) return 0;
    target->sent.push_back(sent);
    target->Signal();
  }
  // While waiting, answer what other threads send to this one, so that two
  // threads sending to each other cannot deadlock.
  for (;;) {
    {
      std::unique_lock lock(self->mutex);
      self->wake.wait(lock, [&] { return sent->done || !self->sent.empty(); });
      if (sent->done) return sent->result;
    }
    platform::detail::ProcessSentMessages(*self);
  }
}

// Quit is a flag, not a queued message, so at most one is pending and the latest exit code wins.
// PeekMessageA reports it only once no posted message matches the filter.
void PostQuitMessage(int exit_code) {
  auto queue = CurrentQueue();
  std::lock_guard lock(queue->mutex);
  queue->quit = true;
  queue->quit_code = exit_code;
  queue->Signal();
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
  auto queue = CurrentQueue();
  // Reads happen in a fixed order: desktop events are turned into messages, then sent messages are
  // answered, then the first matching posted message is taken in FIFO order, then a pending quit,
  // which ignores the window and the filter, and last a synthesized WM_PAINT.
  platform::detail::DeliverDesktopEvents(*queue);
  platform::detail::ProcessSentMessages(*queue);
  std::optional<int> quit_code;
  {
    std::lock_guard lock(queue->mutex);
    for (auto it = queue->posted.begin(); it != queue->posted.end(); ++it) {
      if (!Matches(*it, window, filter_min, filter_max)) continue;
      *msg = *it;
      if (remove & PM_REMOVE) queue->posted.erase(it);
      return TRUE;
    }
    if (queue->quit) {
      quit_code = queue->quit_code;
      if (remove & PM_REMOVE) queue->quit = false;
    }
  }
  if (quit_code) {
    *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(*quit_code), 0);
    return TRUE;
  }
  return TakePaint(*queue, window, filter_min, filter_max, remove & PM_REMOVE, msg) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filter_min, UINT filter_max) {
  auto queue = CurrentQueue();
  for (;;) {
    // Filtering on a window that has since been destroyed gives -1, not a wait forever.
    if (window && window != kThreadMessagesOnly && !IsWindow(window)) return -1;
    std::uint64_t seen;
    {
      std::lock_guard lock(queue->mutex);
      // The signal count is read before peeking, so a message that arrives between the failed peek
      // and the wait still changes the count and ends the wait at once.
      seen = queue->signals;
    }
    if (PeekMessageA(msg, window, filter_min, filter_max, PM_REMOVE)) {
      return msg->message == WM_QUIT ? 0 : 1;
    }
    // A thread that made desktop windows waits inside the back end, so desktop events wake it as
    // well as messages do; any other thread waits on its queue's condition variable.
    const bool wait_in_backend = queue->made_windows && platform::Video().HasEventQueue();
    std::unique_lock lock(queue->mutex);
    auto arrived = [&] { return queue->signals != seen; };
    if (!wait_in_backend) {
      queue->wake.wait(lock, arrived);
      continue;
    }
    if (arrived()) continue;
    // Set under the lock, so that whatever arrives from now on also wakes
    // the back end's wait (Signal).
    queue->waits_in_backend = true;
    lock.unlock();
    platform::Video().WaitForEvents();
    lock.lock();
    queue->waits_in_backend = false;
  }
}

// Only key messages are translated. The character message is posted behind the current message and
// keeps its lParam. Key-up messages count as translated but post nothing.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (const char character = CharacterOfKey(static_cast<UINT>(msg->wParam))) {
        PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                     static_cast<unsigned char>(character), msg->lParam);
      }
      return TRUE;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT DispatchMessageA(const MSG* msg) {
  // Messages posted to no window are never dispatched.
  if (!msg || !msg->hwnd) return 0;
  // The raise request is handled here and never reaches the window procedure.
  if (msg->message == platform::detail::kRaiseWindowMessage) {
    platform::detail::RaiseOwnWindow(msg->hwnd);
    return 0;
  }
  return platform::detail::CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wparam,
                        LPARAM lparam) {
  // A null procedure gives 0 without calling anything.
  return procedure ? procedure(window, message, wparam, lparam) : 0;
}

// No dialogs exist, so no message is ever taken as a dialog's.
BOOL IsDialogMessageA(HWND, MSG*) { return FALSE; }

int TranslateAcceleratorA(HWND, HACCEL, MSG*) { return 0; }

// Gives the default handling for the few messages listed here; any other message is answered with
// 0. WM_NCCREATE returns TRUE so that creation goes on. WM_CLOSE destroys the window.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are ignored when it is matched. SC_CLOSE goes through
      // WM_CLOSE, so a procedure that handles WM_CLOSE can refuse the close.
      switch (wparam & 0xFFF0) {
        case SC_CLOSE: SendMessageA(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 (bit 29: Alt is down) closes the window.
      if (wparam == VK_F4 && (lparam & (1 << 29))) SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_PAINT:
      // Validating here keeps an unhandled WM_PAINT from being synthesized again by TakePaint.
      ValidateRect(window, nullptr);
      return 0;
    case WM_SETCURSOR: {
      // Only the client hit-test code sets the class cursor. Any other code returns FALSE and
      // leaves the cursor alone.
      if (LOWORD(static_cast<std::uintptr_t>(lparam)) != HTCLIENT) return FALSE;
      HCURSOR cursor = nullptr;
      {
        WindowSystem& system = System();
        std::lock_guard lock(system.mutex);
        if (WindowRecord* record = FindLocked(window)) cursor = record->class_cursor;
      }
      if (cursor) SetCursor(cursor);
      return TRUE;
    }
    case WM_NCLBUTTONDOWN:
      // A press on the caption starts a back-end drag. Windows without a native window, such as
      // children, are not dragged.
      if (wparam == static_cast<WPARAM>(HTCAPTION)) {
        if (auto native = platform::detail::NativeIdOf(window)) platform::Video().DragWithMouse(native);
      }
      return 0;
    default:
      return 0;
  }
}

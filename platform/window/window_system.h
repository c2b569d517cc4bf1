// The state behind the user32 functions: window classes, windows and one
// message queue per thread. Internal to the platform layer.
//
// One lock guards the class and window tables and every window's fields;
// each queue has its own lock, taken after the system lock when both are
// needed. Window procedures and message boxes are never called with either
// held.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/user32.h"
#include "platform/window/video_backend.h"

namespace platform::detail {

struct ThreadQueue;

// A SendMessage across threads, waiting in the receiver's queue.
struct SentMessage {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  LRESULT result = 0;
  bool done = false;  // guarded by the sender's queue lock
  std::shared_ptr<ThreadQueue> sender;
};

struct ThreadQueue {
  std::mutex mutex;
  std::condition_variable wake;
  std::uint64_t signals = 0;  // raised whenever something arrives
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::deque<NativeEvent> native_events;  // injected by a back end from another thread
  bool quit = false;
  int quit_code = 0;
  bool closed = false;        // the thread has ended
  bool made_windows = false;  // the thread has used the back end's windows
  bool waits_in_backend = false;  // the thread waits in VideoBackend::WaitForEvents
  HWND focus = nullptr;

  // Wakes the thread after something was added under the lock.
  void Signal() {
    ++signals;
    wake.notify_all();
    if (waits_in_backend) Video().WakeEventWait();
  }
};

struct WindowClass {
  std::string name;  // as registered
  WNDCLASSEXA info;
};

struct WindowRecord {
  HWND handle = nullptr;
  WNDPROC procedure = nullptr;
  HINSTANCE instance = nullptr;
  std::string class_name;  // as registered
  HCURSOR class_cursor = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT bounds{};  // screen coordinates; the last restored size while minimised
  HWND parent = nullptr;
  HMENU menu = nullptr;
  LONG_PTR user_data = 0;
  std::string caption;  // Shift_JIS
  std::shared_ptr<ThreadQueue> queue;
  std::unique_ptr<Region> region;
  NativeWindowId native = 0;
  bool needs_paint = false;
  bool destroying = false;
};

struct WindowSystem {
  std::mutex mutex;
  std::vector<WindowClass> classes;
  std::vector<std::shared_ptr<WindowRecord>> windows;  // in creation order
  std::uintptr_t next_handle = 0x10000;
  int cursor_count = 0;       // ShowCursor's display counter
  HCURSOR cursor = nullptr;   // as SetCursor last set it
  bool cursor_set = false;    // until SetCursor runs, the desktop's arrow shows
  bool active = false;      // one of the process's windows has the focus
  WPARAM mouse_buttons = 0;  // MK_ flags of the buttons held
  POINT cursor_position{};   // last position reported by the desktop
};

// The process-wide state (never destroyed, so threads ending late still
// find it).
WindowSystem& System();

// The calling thread's queue, made on first use. When the thread ends its
// windows are destroyed without messages and waiting senders are released.
std::shared_ptr<ThreadQueue> CurrentQueue();

// Under System().mutex.
WindowRecord* FindLocked(HWND window);
WindowRecord* FindByNativeLocked(NativeWindowId native);

// The desktop window behind a window; 0 for none or a child window.
NativeWindowId NativeIdOf(HWND window);

// Calls the window's procedure on the calling thread.
LRESULT CallProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Handles every message sent to the calling thread from other threads.
void ProcessSentMessages(ThreadQueue& queue);

// Turns one desktop event into the messages of the window it concerns; runs
// on the thread that owns the window.
void DeliverNativeEvent(const NativeEvent& event);

// Hands an event to the thread that owns its window, to be delivered when
// that thread next reads its queue. Safe from any thread.
void QueueNativeEvent(const NativeEvent& event);

// Delivers what the desktop reported for the calling thread's windows: the
// events queued for it and those its back end collected.
void DeliverDesktopEvents(ThreadQueue& queue);

}  // namespace platform::detail

// The headless back end: a desktop kept in memory. Tests (and runs without a
// display) use it; a test injects what a user would do and reads back what
// the windows, the cursor and the message boxes did.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/video_backend.h"

namespace platform::headless {

// What the desktop shows of one window.
struct WindowView {
  std::string caption;  // UTF-8
  RECT bounds{};
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  bool framed = false;
  bool focused = false;
  std::optional<Region> shape;  // none: the whole rectangle
  // The client area as last presented, 0x00RRGGBB, row by row; empty until
  // a frame is presented.
  int frame_width = 0;
  int frame_height = 0;
  std::vector<std::uint32_t> frame;
  int presents = 0;
  // Moves of the window by the mouse that were started (the desktop's own
  // move loop, which headless has not got).
  int drags = 0;

  std::uint32_t PixelAt(int x, int y) const { return frame[y * frame_width + x]; }
};

struct MessageBoxRecord {
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  UINT type = 0;
  int answer = 0;
};

class HeadlessVideo final : public VideoBackend {
 public:
  // ---- What a test does (any thread) ----
  void SetScreenSize(int width, int height);
  // Null when the window does not exist or has no desktop window (a child).
  std::optional<WindowView> View(HWND window) const;
  // The event reaches the window when its thread next reads its queue. The
  // event's window field is filled in; mouse events also move the pointer.
  void Inject(HWND window, NativeEvent event);
  void InjectKey(HWND window, UINT virtual_key, UINT scan_code, bool extended, bool down);
  // Client coordinates.
  void InjectMouse(HWND window, NativeEvent::Kind kind, int x, int y,
                   NativeEvent::Button button = NativeEvent::Button::kLeft);
  // Answers of the coming message boxes, in order; without one, a box takes
  // its default button.
  void AnswerNextMessageBox(int answer);
  // The coming message box (after those already answered) is closed by the
  // desktop without a choice, and answers its escape choice.
  void CloseNextMessageBox();
  std::vector<MessageBoxRecord> MessageBoxes() const;
  bool CursorVisible() const;
  CursorShape Cursor() const;
  // The Caps Lock toggle the desktop reports; off at start.
  void SetCapsLock(bool on);
  // Whether web pages go to the desktop's opener, as on a desktop, instead
  // of being recorded; off at start.
  void SetOpensPagesInBrowser(bool on);
  // Forgets message boxes, answers, cursor, Caps Lock and opener state;
  // windows stay.
  void Reset();

  // ---- VideoBackend ----
  SIZE ScreenSize() override;
  NativeWindowId CreateNativeWindow(const NativeWindowDesc& desc) override;
  void DestroyNativeWindow(NativeWindowId window) override;
  void SetVisible(NativeWindowId window, bool visible) override;
  void SetBounds(NativeWindowId window, const RECT& bounds) override;
  void SetCaption(NativeWindowId window, const std::string& caption) override;
  void SetFramed(NativeWindowId window, bool framed) override;
  void Minimize(NativeWindowId window) override;
  void Maximize(NativeWindowId window) override;
  void Restore(NativeWindowId window) override;
  void Focus(NativeWindowId window) override;
  void SetShape(NativeWindowId window, const Region* shape) override;
  void DragWithMouse(NativeWindowId window) override;
  void Present(NativeWindowId window, const FrameView& frame, int x, int y) override;
  void PollEvents(std::vector<NativeEvent>& events) override;
  bool HasEventQueue() override { return false; }
  void WaitForEvents() override {}
  void WakeEventWait() override {}
  void SetCursorVisible(bool visible) override;
  void SetCursorShape(CursorShape shape) override;
  POINT CursorPosition() override;
  void MoveCursor(POINT screen_position) override;
  bool CapsLockToggled() override;
  bool OpensPagesInBrowser() override;
  int ShowMessageBox(NativeWindowId owner, const std::string& text, const std::string& caption,
                     UINT type) override;

 private:
  // Runs `change` on the window's view under the lock, when it exists.
  template <typename Change>
  void Update(NativeWindowId window, Change change);
  // Applies a state change to the window's view and reports it, as a
  // desktop would, to the thread that owns the window.
  void ChangeState(NativeWindowId window, NativeEvent::Kind state);

  mutable std::mutex mutex_;
  SIZE screen_{1920, 1080};
  std::map<NativeWindowId, WindowView> windows_;
  // Where a maximised window goes back to when it is restored.
  std::map<NativeWindowId, RECT> restored_bounds_;
  NativeWindowId next_id_ = 0;
  std::deque<std::optional<int>> answers_;  // none: closed without a choice
  std::vector<MessageBoxRecord> message_boxes_;
  bool cursor_visible_ = true;
  CursorShape cursor_ = CursorShape::kArrow;
  POINT cursor_position_{};
  bool caps_lock_ = false;
  bool opens_pages_in_browser_ = false;
};

// The headless back end, made the one in use unless another was chosen
// first (then std::logic_error: set KV_PLATFORM=headless for tests).
HeadlessVideo& Activate();

}  // namespace platform::headless

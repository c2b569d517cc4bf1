// A headless desktop with one registered window class whose procedure
// records every message and hands it to the default procedure, unless the
// test claims it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/user32.h"
#include "tests/platform/headless_backends.h"

namespace platform::window_testing {

// One call of the window procedure, holding its handle, message and both parameters as they were
// received.
struct Seen {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// The static Procedure reaches the running test through current_. So only one WindowFixture can be
// active at a time, and all windows of the class report to it.
class WindowFixture : public ::testing::Test {
 public:
  static constexpr const char* kClassName = "KvTestWindow";

 protected:
  void SetUp() override {
    // Resetting before each test keeps windows and state from an earlier test out of this one. The
    // 1920 by 1080 screen is what the maximise tests expect.
    desktop_ = &headless::Activate();
    desktop_->Reset();
    desktop_->SetScreenSize(1920, 1080);
    // This must be set before any window is made, because Procedure finds the fixture through it.
    // Messages that arrive while it is null skip the record and go straight to DefWindowProcA.
    current_ = this;
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &WindowFixture::Procedure;
    window_class.hCursor = LoadCursorA(nullptr, IDC_HAND);
    window_class.lpszClassName = kClassName;
    RegisterClassExA(&window_class);  // once per process; later calls fail harmlessly
  }

  void TearDown() override {
    // Tries to destroy every window Make created, then removes what is still queued without
    // dispatching it, before current_ is cleared.
    for (HWND window : made_) DestroyWindow(window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    current_ = nullptr;
  }

  HWND Make(DWORD style = WS_POPUP | WS_VISIBLE, int x = 100, int y = 50, int width = 320,
            int height = 240, const char* caption = "caption", HWND parent = nullptr) {
    HWND window = CreateWindowExA(0, kClassName, caption, style, x, y, width, height, parent,
                                  nullptr, nullptr, nullptr);
    // Only handles that were created are kept, so TearDown never passes null to DestroyWindow.
    if (window) made_.push_back(window);
    return window;
  }

  // Reads and dispatches everything queued for the calling thread.
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  std::vector<Seen> SeenMessages() {
    // Returns a copy taken under the lock, so callers can walk it while windows on other threads
    // keep appending.
    std::lock_guard lock(mutex_);
    return seen_;
  }

  std::vector<UINT> SeenIds(HWND window) {
    std::vector<UINT> ids;
    for (const Seen& seen : SeenMessages()) {
      if (seen.window == window) ids.push_back(seen.message);
    }
    return ids;
  }

  // The WM_SIZE messages seen, as (kind, size) pairs.
  std::vector<std::pair<WPARAM, LPARAM>> SizeMessages() {
    std::vector<std::pair<WPARAM, LPARAM>> sizes;
    for (const Seen& seen : SeenMessages()) {
      if (seen.message == WM_SIZE) sizes.emplace_back(seen.wparam, seen.lparam);
    }
    return sizes;
  }

  std::optional<Seen> Last(UINT message) {
    std::lock_guard lock(mutex_);
    // Searching from the back gives the newest message of that id, or nothing if none was recorded
    // since the last Forget.
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
      if (it->message == message) return *it;
    }
    return std::nullopt;
  }

  void Forget() {
    std::lock_guard lock(mutex_);
    seen_.clear();
  }

  headless::HeadlessVideo* desktop_ = nullptr;
  // Answers a message instead of the default procedure when it returns a value.
  std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> claim_;

 private:
  // Each message is recorded first and then offered to claim_. A claim that returns nullopt falls
  // through to DefWindowProcA. The lock is released before claim_ runs, so a claim may itself read
  // the record without deadlocking.
  static LRESULT Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    WindowFixture* self = current_;
    if (self) {
      {
        std::lock_guard lock(self->mutex_);
        self->seen_.push_back({window, message, wparam, lparam});
      }
      if (self->claim_) {
        if (auto result = self->claim_(window, message, wparam, lparam)) return *result;
      }
    }
    return DefWindowProcA(window, message, wparam, lparam);
  }

  // This is shared by the whole class because a plain function pointer, as the window class needs,
  // cannot carry a fixture.
  static inline WindowFixture* current_ = nullptr;
  std::mutex mutex_;
  std::vector<Seen> seen_;
  std::vector<HWND> made_;
};

}  // namespace platform::window_testing

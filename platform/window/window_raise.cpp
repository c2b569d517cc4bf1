/*
 * Raises top-level windows of a class by posting kRaiseWindowMessage to each one, so that each
 * raise runs on the thread that owns the window. Every window raised is recorded for
 * RecordedWindowRaises. TopLevelWindowsOfClass snapshots handles under the window system's lock
 * and skips windows being destroyed, windows with a parent and WS_CHILD windows. RaiseOwnWindow
 * restores the window and focuses it. Under the headless back end it also prints the caption to
 * stderr.
 */
#include "platform/window/window_raise.h"

#include <strings.h>

#include <cstdio>
#include <mutex>

#include "platform/files/code_page.h"
#include "platform/instance_activation.h"
#include "platform/window/headless/headless_video.h"
#include "platform/window/window_system.h"

namespace {

std::mutex record_mutex;
std::vector<HWND> raised;

}  // namespace

namespace platform {

int RaiseWindowsOfClass(const char* class_name) {
  const std::vector<HWND> windows = detail::TopLevelWindowsOfClass(class_name);
  // The returned count is the number of windows found, whatever each post returns.
  for (HWND window : windows) PostMessageA(window, detail::kRaiseWindowMessage, 0, 0);
  return static_cast<int>(windows.size());
}

std::vector<HWND> RecordedWindowRaises() {
  std::lock_guard lock(record_mutex);
  return raised;
}

void ForgetWindowRaises() {
  std::lock_guard lock(record_mutex);
  raised.clear();
}

namespace detail {

std::vector<HWND> TopLevelWindowsOfClass(const char* class_name) {
  std::vector<HWND> windows;
  // A null class name matches nothing rather than being compared.
  if (class_name == nullptr) return windows;
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  for (const auto& record : system.windows) {
    if (record->destroying || record->parent != nullptr || (record->style & WS_CHILD)) continue;
    if (strcasecmp(record->class_name.c_str(), class_name) == 0) windows.push_back(record->handle);
  }
  return windows;
}

void RaiseOwnWindow(HWND window) {
  if (!IsWindow(window)) return;
  ShowWindow(window, SW_RESTORE);
  if (const NativeWindowId native = NativeIdOf(window)) Video().Focus(native);
  // Without a screen the raise still reaches whoever runs the program.
  if (dynamic_cast<headless::HeadlessVideo*>(&Video()) != nullptr) {
    std::string caption;
    {
      WindowSystem& system = System();
      std::lock_guard lock(system.mutex);
      if (const WindowRecord* record = FindLocked(window)) caption = record->caption;
    }
    std::fprintf(stderr, "[raise] %s\n", ShiftJisToUtf8(caption).c_str());
  }
  std::lock_guard lock(record_mutex);
  raised.push_back(window);
}

}  // namespace detail
}  // namespace platform

#include <mutex>

#include "platform/ime.h"

namespace {

std::mutex record_mutex;
std::vector<platform::ImeOpenStatus>& Record() {
  static auto* record = new std::vector<platform::ImeOpenStatus>;  // outlives every caller at exit
  return *record;
}

}  // namespace

// The context is the window itself: one input context per window.
HIMC ImmGetContext(HWND window) { return reinterpret_cast<HIMC>(window); }

BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
  if (context == nullptr) return FALSE;
  std::lock_guard lock(record_mutex);
  Record().push_back({reinterpret_cast<HWND>(context), open ? TRUE : FALSE});
  return TRUE;
}

namespace platform {

std::vector<ImeOpenStatus> RecordedImeOpenStatus() {
  std::lock_guard lock(record_mutex);
  return Record();
}

void ForgetImeOpenStatus() {
  std::lock_guard lock(record_mutex);
  Record().clear();
}

}  // namespace platform

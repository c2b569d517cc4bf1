// What the user32 functions ask of the desktop itself: the cursor, its
// position and message boxes.
#include <cstdio>
#include <string>

#include "platform/files/code_page.h"
#include "platform/user32.h"
#include "platform/virtual_keys.h"
#include "platform/window/message_box_buttons.h"
#include "platform/window/message_box_loop.h"
#include "platform/window/window_system.h"

using platform::CursorShape;
using platform::Video;
using platform::detail::System;
using platform::detail::WindowSystem;

namespace {

// The system cursors: their handles are the addresses of these entries.
struct SystemCursor {
  WORD id;
  CursorShape shape;
};

SystemCursor system_cursors[] = {
    {32512, CursorShape::kArrow},
    {32514, CursorShape::kWait},
    {32649, CursorShape::kHand},
};

HCURSOR HandleOf(SystemCursor& cursor) { return reinterpret_cast<HCURSOR>(&cursor); }

// The desktop shows the cursor while the display count is not negative and
// a cursor is set.
void ApplyCursorLocked(WindowSystem& system) {
  Video().SetCursorVisible(system.cursor_count >= 0 && (system.cursor || !system.cursor_set));
  for (SystemCursor& cursor : system_cursors) {
    if (HandleOf(cursor) == system.cursor) Video().SetCursorShape(cursor.shape);
  }
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  const WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  for (SystemCursor& cursor : system_cursors) {
    if (cursor.id == id) return HandleOf(cursor);
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  HCURSOR previous = system.cursor;
  system.cursor = cursor;
  system.cursor_set = true;
  ApplyCursorLocked(system);
  return previous;
}

int ShowCursor(BOOL show) {
  WindowSystem& system = System();
  std::lock_guard lock(system.mutex);
  system.cursor_count += show ? 1 : -1;
  ApplyCursorLocked(system);
  return system.cursor_count;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = Video().CursorPosition();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  Video().MoveCursor(POINT{x, y});
  return TRUE;
}

short GetKeyState(int virtual_key) {
  return virtual_key == static_cast<int>(VK_CAPITAL) && Video().CapsLockToggled() ? 1 : 0;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::string text_utf8 = platform::ShiftJisToUtf8(text ? text : "");
  const std::string caption_utf8 = platform::ShiftJisToUtf8(caption ? caption : "Error");
  // The program is ending: a box would only keep it waiting.
  if (platform::detail::MessageBoxesEnded()) {
    std::fprintf(stderr, "[%s] %s\n", caption_utf8.c_str(), text_utf8.c_str());
    return platform::EscapeMessageBoxAnswer(type);
  }
  return Video().ShowMessageBox(platform::detail::NativeIdOf(owner), text_utf8, caption_utf8, type);
}

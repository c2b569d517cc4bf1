/*
 * Tracks the two mouse buttons from window messages, and reads or moves the system cursor relative
 * to the window's client origin. OnMessage passes each button message, and the button flags of
 * every mouse move, into the live counts through AfterDelivery; GetInfo advances the sampled
 * counts from them once per call. GetXY may also let the buttons go when the cursor leaves the
 * client area.
 */
#include "sdk/input/mouse_hook.h"

#include "platform/user32.h"
#include "sdk/core/app_manager.h"
#include "sdk/input/last_input_time.h"

namespace tamskGameSDK3rd {
namespace {

// The screen position of the window's client origin; (0, 0) full screen.
POINT ClientOrigin() {
  POINT origin{0, 0};
  CAppManager* manager = CAppManager::GetInstance();
  if (!manager->IsFullScreen()) ClientToScreen(manager->GetHWnd(), &origin);
  return origin;
}

}  // namespace

CMouseHook::CMouseHook() { CAppManager::GetInstance()->AddHook(this); }

CMouseHook::~CMouseHook() { CAppManager::GetInstance()->RemoveHook(this); }

LRESULT CMouseHook::OnMessage(HWND, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_MOUSEMOVE:
      // Mouse moves carry the current button flags, which bring the counts in line without noting
      // an input time.
      left_ = platform::AfterDelivery(left_, (wparam & MK_LBUTTON) != 0);
      right_ = platform::AfterDelivery(right_, (wparam & MK_RBUTTON) != 0);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      NoteLastInputTime();
      left_ = platform::AfterDelivery(left_, message == WM_LBUTTONDOWN);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      NoteLastInputTime();
      right_ = platform::AfterDelivery(right_, message == WM_RBUTTONDOWN);
      break;
    default:
      break;
  }
  return 0;
}

int CMouseHook::GetXY(int& x, int& y) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  const POINT origin = ClientOrigin();
  // Example: the cursor at (500, 300) with the client origin at (100, 50) reads as (400, 250).
  x = cursor.x - origin.x;
  y = cursor.y - origin.y;
  if (!keepOutside_) {
    RECT client{};
    GetClientRect(CAppManager::GetInstance()->GetHWnd(), &client);
    if (x < 0 || x >= client.right || y < 0 || y >= client.bottom) {
      right_ = platform::AfterDelivery(right_, false);
      left_ = platform::AfterDelivery(left_, false);
    }
  }
  return 0;
}

int CMouseHook::GetInfo(int& x, int& y, int& buttons) {
  GetXY(x, y);
  sampledRight_ = platform::NextSample(sampledRight_, right_);
  sampledLeft_ = platform::NextSample(sampledLeft_, left_);
  // Right down alone gives 1; both buttons give 3.
  buttons = (platform::IsDownCount(sampledRight_) ? kRightButton : 0) |
            (platform::IsDownCount(sampledLeft_) ? kLeftButton : 0);
  return 0;
}

bool CMouseHook::GetButtonPush(bool& leftPush, bool& rightPush) {
  // Compared with the state saved by the previous call, so a second call in the same frame reports
  // no push.
  leftPush = IsLButton() && !previousLeft_;
  rightPush = IsRButton() && !previousRight_;
  previousLeft_ = IsLButton();
  previousRight_ = IsRButton();
  return leftPush;
}

bool CMouseHook::Reset() {
  previousRight_ = false;
  previousLeft_ = false;
  return false;
}

int CMouseHook::SetXY(int x, int y) {
  const POINT origin = ClientOrigin();
  SetCursorPos(x + origin.x, y + origin.y);
  return 0;
}

}  // namespace tamskGameSDK3rd

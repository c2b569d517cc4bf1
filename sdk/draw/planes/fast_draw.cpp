/*
 * Keeps one display per thread in a thread-local registry, beside a thread-local plane factory
 * bound to that display. A display change runs BeginChangeDisplay, which takes the lock and tears
 * down the primary, then one or two TestDisplayMode attempts, then EndChangeDisplay, which
 * rebuilds every listed plane and leaves the lock. The `changing` flag links these steps: only a
 * fully successful attempt clears it, which makes later attempts skip and tells EndChangeDisplay
 * the change worked. OnDraw notifies listeners and copies the back plane to the screen, and
 * OnMessage answers the window messages the display handles.
 */
#include "sdk/draw/planes/fast_draw.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/user32.h"
#include "sdk/core/app_base.h"
#include "sdk/core/error_log.h"
#include "sdk/core/thread_local_map.h"
#include "sdk/core/window.h"
#include "sdk/draw/blend_tables.h"
#include "sdk/draw/planes/drawing_workers.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// Function-local statics, so each registry is built on first use.
CThreadLocalMap<CFastDraw*>& DisplayRegistry() {
  static CThreadLocalMap<CFastDraw*> registry;
  return registry;
}

CThreadLocalMap<counted_ptr<CPlaneFactory>>& FactoryRegistry() {
  static CThreadLocalMap<counted_ptr<CPlaneFactory>> registry;
  return registry;
}

void Log(const char* text) { CErrorLog::GetInstance().Out("%s", text); }

// The height a menu bar adds to a captioned window.
int MeasureMenuBar() {
  // The difference between the two adjusted heights is the menu bar's height, as the first
  // rectangle asks for a menu and the second does not.
  RECT withMenu{0, 0, 0, 0};
  RECT withoutMenu{0, 0, 0, 0};
  AdjustWindowRect(&withMenu, WS_CAPTION | WS_SYSMENU, TRUE);
  AdjustWindowRect(&withoutMenu, WS_CAPTION, FALSE);
  return (withMenu.bottom - withMenu.top) - (withoutMenu.bottom - withoutMenu.top);
}

constexpr UINT kSuspendQueriesAndNotices = 5;  // PBT_APMQUERYSUSPEND .. PBT_APMSTANDBY

}  // namespace

void CNotifyList::Remove(IDisplayListener* listener) {
  std::erase(listeners_, listener);
}

void CNotifyList::Broadcast0(HDC dc) {
  for (IDisplayListener* listener : listeners_) {
    if (listener->enabled != 0) listener->OnPaintDC(dc);
  }
}

void CNotifyList::Broadcast1(CFastPlane* plane) {
  for (IDisplayListener* listener : listeners_) {
    if (listener->enabled != 0) listener->OnBackPlane(plane);
  }
}

CFastDraw* GetThreadDisplay() {
  // Find answers null when the calling thread has nothing registered.
  CFastDraw** found = DisplayRegistry().Find();
  return found != nullptr ? *found : nullptr;
}

CPlaneFactory* GetThreadPlaneFactory() {
  counted_ptr<CPlaneFactory>* found = FactoryRegistry().Find();
  return found != nullptr ? found->ElementAt(0) : nullptr;
}

void CreateFastDraw(counted_ptr<CFastDraw>& holder) {
  holder = counted_ptr<CFastDraw>(new CFastDraw, true);
  // The factory is bound to the display just made and registered for the calling thread.
  FactoryRegistry().Set(counted_ptr<CPlaneFactory>(new CPlaneFactory(holder.Get()), true));
}

CFastDraw::CFastDraw() : primaryPlane(this), backPlane(this) {
  // Registered before the rest of the set-up, so GetThreadDisplay finds it from here on.
  DisplayRegistry().Set(this);
  CAppManager* apps = CAppManager::GetInstance();
  // Without a window the size stays at the 640 x 480 defaults.
  if (IWindow* window = apps->GetWindow()) {
    width = window->GetOption()->width;
    height = window->GetOption()->height;
  }
  menuBarHeight = MeasureMenuBar();
  hwnd = apps->GetHWnd();
  apps->Add(static_cast<IAppDrawObject*>(this));
  apps->AddHook(this);
  primaryPlane.SetSystemMemory(false);
  backPlane.SetKeepContents(true);
  BuildMulTables();
  // The multiplication tables and the workers are readied before any plane can draw.
  InstallDrawingWorkers();
}

CFastDraw::~CFastDraw() {
  CAppManager* apps = CAppManager::GetInstance();
  // Unhooked first, so no message or draw reaches a half-destroyed display.
  apps->RemoveHook(this);
  apps->Remove(static_cast<IAppDrawObject*>(this));
  clipper.Release();
  backPlane.Release();
  primaryPlane.Release();
  // Planes the game still holds outlive the display: they forget it, and
  // the thread's registries no longer hand it out.
  for (CFastPlane* plane : planes) plane->DetachOwner();
  planes.clear();
  // Only when the registry still holds this display; a display registered later on the thread
  // keeps its registration.
  if (GetThreadDisplay() == this) {
    DisplayRegistry().RemoveCurrentThread();
    FactoryRegistry().RemoveCurrentThread();
  }
}

void CFastDraw::AddPlane(CFastPlane* plane) {
  // A plane already listed is not added twice.
  if (std::find(planes.begin(), planes.end(), plane) == planes.end()) planes.push_back(plane);
}

void CFastDraw::RemovePlane(CFastPlane* plane) { std::erase(planes, plane); }

void CFastDraw::GetDisplayMode(bool* full, int* w, int* h, int* bits) const {
  *full = fullScreen;
  *w = width;
  *h = height;
  *bits = bitsPerPixel;
}

void CFastDraw::GetSize(int* w, int* h) const {
  *w = width;
  *h = height;
}

// ChangeDisplay's result is dropped, so the answer is always 0; SetDisplay(true, 0, 0, 0) keeps
// the size and sets depth 16.
int CFastDraw::SetDisplay(bool full, int w, int h, int bits) {
  if (w != 0) width = w;
  if (h != 0) height = h;
  bitsPerPixel = bits != 0 ? bits : 16;
  ChangeDisplay(full);
  return 0;
}

int CFastDraw::ChangeDisplay(bool tryFullScreen) {
  if (GetDirectDraw() == nullptr) return 1;
  BeginChangeDisplay();
  try {
    // A full-screen attempt that succeeds clears `changing`, so the windowed attempt after it
    // returns at once; the windowed attempt runs only when full screen failed or was not tried.
    if (tryFullScreen) TestDisplayMode(width, height, true, bitsPerPixel);
    TestDisplayMode(width, height, false, 0);
  } catch (...) {
    // A refused surface may end the game by unwinding: the display must not
    // stay locked behind it.
    changing = false;
    lock.Leave();
    throw;
  }
  // `changing` still set after both attempts makes EndChangeDisplay answer 1, reported here as 2.
  return EndChangeDisplay() != 0 ? 2 : 0;
}

void CFastDraw::BeginChangeDisplay() {
  // The lock taken here is left in EndChangeDisplay or in ChangeDisplay's catch, so every Begin
  // needs one of them.
  lock.Enter();
  changing = true;
  modeSwitched = false;
  IDirectDraw* draw = GetDirectDraw();
  if (draw == nullptr) return;
  clipper.Release();
  primaryPlane.Release();
  // Leaving full screen first restores the normal cooperative level and the original mode before
  // any attempt.
  if (fullScreen) {
    if (FAILED(draw->SetCooperativeLevel(hwnd, DDSCL_NORMAL))) {
      Log("CFastDraw::BeginChangeDisplayでSetCooperativeLevelに失敗..");
    }
    if (FAILED(draw->RestoreDisplayMode())) {
      Log("CFastDraw::BeginChangeDisplayでRestoreDisplayModeに失敗..");
    }
  }
}

void CFastDraw::TestDisplayMode(int w, int h, bool full, int bits) {
  IDirectDraw* draw = GetDirectDraw();
  if (!changing || draw == nullptr) return;
  IWindow* window = CAppManager::GetInstance()->GetWindow();
  // Sticky across attempts: set by a mode change or by leaving full screen, so a
  // windowed-to-windowed change keeps it false and skips the pause later.
  modeSwitched = modeSwitched || full != fullScreen || fullScreen;
  if (modeSwitched && window != nullptr) window->MarkDirty(0);
  // Recorded before the attempt succeeds; a failed attempt leaves the tried mode, which the next
  // attempt overwrites.
  fullScreen = full;
  if (full) {
    if (FAILED(draw->SetCooperativeLevel(hwnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN))) {
      Log("CFastDraw::TestDisplayModeのSetCooperativeLevelにDDSC_EXCLUSIVEで失敗");
      return;
    }
    if (FAILED(draw->SetDisplayMode(static_cast<DWORD>(w), static_cast<DWORD>(h),
                                    static_cast<DWORD>(bits)))) {
      Log("CFastDraw::TestDisplayModeのSetDisplayModeに失敗");
      return;
    }
  } else if (FAILED(draw->SetCooperativeLevel(hwnd, DDSCL_NORMAL))) {
    Log("CFastDraw::TestDisplayModeのSetCooperativeLevelにDDSC_NORMALで失敗");
    return;
  }
  bool flipRequest = false;
  // The same flipRequest passes from primary creation to secondary creation.
  if (primaryPlane.CreatePrimary(&flipRequest, w, h) != 0) {
    Log("CFastDraw::TestDisplayModeでCreatePrimaryに失敗");
    return;
  }
  clipper.Release();
  // Only a windowed primary gets a clipper; in full screen the clipper stays released.
  if (!full && clipper.Clip(draw, primaryPlane.GetDirectDrawSurface(), hwnd) != 0) {
    Log("CFastDraw::TestDisplayModeでClipに失敗");
    return;
  }
  if (backPlane.CreateSecondary(&primaryPlane, &flipRequest) != 0) {
    Log("CFastDraw::TestDisplayModeでCreateSecondaryに失敗");
    return;
  }
  if (window != nullptr) {
    window->SetFullScreen(full);
    window->ApplyDisplayMode();
  }
  width = w;
  height = h;
  // The windowed attempt asks for no depth; the depth a later full-screen
  // change asks for stays.
  if (bits != 0) bitsPerPixel = bits;
  // Cleared only here, after every step succeeded.
  changing = false;
}

int CFastDraw::EndChangeDisplay() {
  // The lock is left on the failure path too.
  if (GetDirectDraw() == nullptr || changing) {
    if (changing) Log("CFastDraw::BeginChangeDisplay～EndChangeDisplayに失敗");
    lock.Leave();
    return 1;
  }
  // A 500 ms pause after a mode switch, before the window is set up again.
  if (modeSwitched) Sleep(500);
  if (IWindow* window = CAppManager::GetInstance()->GetWindow()) {
    window->ShowCursor(!fullScreen);
    window->SetSize(width, height);
    window->SetFullScreen(fullScreen);
    window->ApplyDisplayMode();
  }
  // A snapshot: rebuilding a plane may list and unlist a temporary plane.
  const std::vector<CFastPlane*> listed = planes;
  for (CFastPlane* plane : listed) plane->ConvertToDisplayFormat();
  lock.Leave();
  return 0;
}

void CFastDraw::RestoreDisplay() {
  IDirectDrawSurface* screen = primaryPlane.GetDirectDrawSurface();
  // A lost primary rebuilds everything in the current mode.
  if (screen != nullptr && screen->IsLost() == DDERR_SURFACELOST) ChangeDisplay(fullScreen);
}

void CFastDraw::OnDraw(const RECT* rect, bool notify) {
  IWindow* window = CAppManager::GetInstance()->GetWindow();
  if (window != nullptr && window->IsMinimized()) return;
  // After reactivation a draw only restores the display and presents nothing; the flag stays set
  // until the current app's thread is valid.
  if (reactivated) {
    IAppBase* app = CAppManager::GetInstance()->FindCurrentApp();
    if (app != nullptr && app->IsThreadValid()) {
      RestoreDisplay();
      reactivated = false;
    }
    return;
  }
  IDirectDrawSurface* screen = primaryPlane.GetDirectDrawSurface();
  if (screen == nullptr) return;
  if (notify) {
    preDrawListeners.Broadcast1(&backPlane);
    if (!paintListeners.IsEmpty()) {
      if (HDC dc = backPlane.BeginPaint()) {
        paintListeners.Broadcast0(dc);
        backPlane.EndPaint();
      }
    }
    postDrawListeners.Broadcast1(&backPlane);
    // 256 skips the fade; smaller values are passed on as a byte.
    if (brightness != 256) backPlane.Fade(static_cast<std::uint8_t>(brightness), nullptr);
  }
  IDirectDrawSurface* back = backPlane.GetDirectDrawSurface();
  if (back == nullptr) return;
  // A null rect means the whole back plane, 0, 0, width, height.
  RECT source = rect != nullptr ? *rect : RECT{0, 0, width, height};
  if (fullScreen) {
    // In full screen the back plane maps onto the screen at the same coordinates.
    screen->BltFast(static_cast<DWORD>(source.left), static_cast<DWORD>(source.top), back, &source,
                    DDBLTFAST_WAIT);
    return;
  }
  // In a window the rectangle is moved by the client origin: an origin at (100, 50) turns (0, 0,
  // 640, 480) into (100, 50, 740, 530).
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  RECT destination{source.left + origin.x, source.top + origin.y, source.right + origin.x,
                   source.bottom + origin.y};
  screen->Blt(&destination, back, &source, DDBLT_WAIT, nullptr);
}

LRESULT CFastDraw::OnMessage(HWND, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_PAINT:
      // Only a message that falls to the default case clears `repainting`, so back-to-back
      // WM_PAINTs with no other message between them present once.
      if (!repainting) {
        repainting = true;
        if (paintCallback != nullptr) paintCallback();
        OnDraw(nullptr, true);
      }
      return 0;
    case WM_QUERYENDSESSION:
    case WM_USERCHANGED:
      if (shutdownCallback != nullptr) shutdownCallback();
      // Answering 1 lets the session end after the shutdown callback.
      return 1;
    case WM_ACTIVATEAPP:
      if (wparam != 0) reactivated = true;
      return 0;
    case WM_SETCURSOR:
      // SetCursor runs only when the cursor changed since the last time; a null cursor shows the
      // arrow.
      if (!cursorSet || cursor != lastCursor) {
        cursorSet = true;
        lastCursor = cursor;
        SetCursor(cursor != nullptr ? cursor : LoadCursorA(nullptr, IDC_ARROW));
      }
      return 1;
    case WM_COMPACTING:
      if (shutdownCallback != nullptr) shutdownCallback();
      MessageBoxA(nullptr, "メモリが不足しているため、\nゲームを続行できません。\n", "続行不能",
                  MB_TOPMOST | MB_SYSTEMMODAL);
      return 1;
    case WM_SYSCOMMAND:
      // The low four bits of wparam are masked off before comparing, and the screen saver is
      // refused with 1.
      return (wparam & 0xFFF0) == SC_SCREENSAVE ? 1 : 0;
    case WM_POWERBROADCAST:
      // Any power notice code from 0 to 5 runs the shutdown callback.
      if (wparam <= kSuspendQueriesAndNotices && shutdownCallback != nullptr) shutdownCallback();
      return 0;
    case WM_PALETTECHANGED:
      // A true-colour display keeps no palette table to rebuild.
      return 0;
    default:
      repainting = false;
      return 0;
  }
}

}  // namespace tamskGameSDK3rd::Draw

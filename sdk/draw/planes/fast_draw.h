// CFastDraw: the display of one application thread. It owns the DirectDraw
// object, the primary plane standing for the screen, the back plane the
// game composes on and the list of every plane with pixels; it switches
// between full screen and a window, rebuilds the planes after a change or a
// loss, presents rectangles of the back plane and answers a few window
// messages. A per-thread registry lets code on the thread find its display,
// and a per-thread factory makes planes bound to it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windef.h"
#include "sdk/core/app_manager.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/window_hook.h"
#include "sdk/draw/planes/direct_draw.h"
#include "sdk/draw/planes/fast_plane.h"

namespace tamskGameSDK3rd::Draw {

class IDisplayListener {
 public:
  virtual ~IDisplayListener() = default;
  virtual void OnPaintDC(HDC dc) = 0;
  virtual void OnBackPlane(CFastPlane* plane) = 0;
  std::uint8_t enabled = 1;
};

class CNotifyList {
 public:
  virtual ~CNotifyList() = default;
  virtual void Add(IDisplayListener* listener) { listeners_.push_back(listener); }
  // Every occurrence goes.
  virtual void Remove(IDisplayListener* listener);
  virtual void Clear() { listeners_.clear(); }
  virtual bool IsEmpty() { return listeners_.empty(); }
  // OnPaintDC / OnBackPlane of every enabled listener, in list order.
  virtual void Broadcast0(HDC dc);
  virtual void Broadcast1(CFastPlane* plane);

 private:
  std::vector<IDisplayListener*> listeners_;
};

class CFastDraw : public IWindowHook, public IAppDrawObject {
 public:
  using Callback = void (*)();

  // Registers itself as the calling thread's display and builds the
  // drawing tables; the size comes from the thread's window option.
  CFastDraw();
  ~CFastDraw() override;
  CFastDraw(const CFastDraw&) = delete;
  CFastDraw& operator=(const CFastDraw&) = delete;

  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  // Presents `rect` of the back plane (null: all of it); `notify` tells the
  // listeners first.
  virtual void OnDraw(const RECT* rect, bool notify);
  int IsDrawObject() override { return 1; }

  // 0; a non-zero size replaces the stored one, depth 0 means 16.
  int SetDisplay(bool full, int w, int h, int bits);
  // 0 done, 1 no DirectDraw, 2 no mode could be set up.
  int ChangeDisplay(bool tryFullScreen);
  void BeginChangeDisplay();
  void TestDisplayMode(int w, int h, bool full, int bits);
  int EndChangeDisplay();
  // A full change when the primary surface was lost.
  void RestoreDisplay();

  void GetDisplayMode(bool* full, int* w, int* h, int* bits) const;
  void GetSize(int* w, int* h) const;
  bool IsFullScreen() const { return fullScreen; }
  IDirectDraw* GetDirectDraw() const { return directDraw.Get(); }
  int GetDirectDrawStatus() const { return directDraw.GetStatus(); }
  CFastPlane* GetPrimary() { return &primaryPlane; }
  CFastPlane* GetSecondary() { return &backPlane; }
  // The format of the screen, which planes of the display's own format take.
  SurfaceType GetDisplaySurfaceType() { return primaryPlane.GetSurfaceType(); }

  // The plane list: every plane of this display with pixels, but the primary.
  void AddPlane(CFastPlane* plane);
  void RemovePlane(CFastPlane* plane);
  const std::vector<CFastPlane*>& GetPlanes() const { return planes; }

  // The next WM_PAINT calls the paint callback and presents again.
  static void ClearPaintMark() { repainting = false; }

  static inline Callback paintCallback = nullptr;
  static inline Callback shutdownCallback = nullptr;
  static inline HCURSOR cursor = nullptr;

 private:
  CDirectDraw directDraw;
  bool fullScreen = false;
  std::int32_t width = 640;
  std::int32_t height = 480;
  std::int32_t bitsPerPixel = 16;
  bool changing = false;
  bool modeSwitched = false;
  std::int32_t brightness = 256;
  POINT presentOffset{0, 0};
  HWND hwnd = nullptr;
  std::int32_t menuBarHeight = 0;
  CNotifyList preDrawListeners;
  CNotifyList postDrawListeners;
  CNotifyList paintListeners;
  bool reactivated = false;
  std::vector<CFastPlane*> planes;
  CFastPlane primaryPlane;
  CFastPlane backPlane;
  CDirectDrawClipper clipper;
  CCriticalSection lock;

  // The last cursor set over the window; none before the first WM_SETCURSOR.
  static inline bool cursorSet = false;
  static inline HCURSOR lastCursor = nullptr;
  // Set by a WM_PAINT; consecutive paints present once.
  static inline bool repainting = false;
};

// The calling thread's display, or null.
CFastDraw* GetThreadDisplay();

class CPlaneFactory {
 public:
  explicit CPlaneFactory(CFastDraw* display) : display_(display) {}
  virtual ~CPlaneFactory() = default;
  // A new plane bound to the display.
  virtual CFastPlane* Create() { return new CFastPlane(display_); }

 private:
  CFastDraw* display_;
};

// The calling thread's plane factory, or null.
CPlaneFactory* GetThreadPlaneFactory();

// Makes the thread's display into `holder` and its plane factory.
void CreateFastDraw(counted_ptr<CFastDraw>& holder);

}  // namespace tamskGameSDK3rd::Draw

// The registry of applications by thread: which application, frame object
// and display run on each thread. Code on a thread (input devices, sound
// devices, the display) reaches its window and hook list through it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windef.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/singleton.h"

namespace tamskGameSDK3rd {

class CAppFrame;
class IAppBase;
class IWindow;
class IWindowHook;

// The display's face toward the registry; its one operation answers 1.
class IAppDrawObject {
 public:
  virtual int IsDrawObject() = 0;
  virtual ~IAppDrawObject() = default;
};

struct AppEntry {
  IAppBase* app = nullptr;
  CAppFrame* frame = nullptr;
  IAppDrawObject* draw_object = nullptr;
  std::uint32_t thread_id = 0;  // 0: not bound to a thread
};

class CAppManager {
 public:
  static CAppManager* GetInstance() { return Instance::GetInstance(); }

  // Binds the application to the calling thread. An application already
  // bound to a thread keeps its binding and the attempt is logged.
  void Add(IAppBase* app);
  void RemoveApp(IAppBase* app);
  void AddFrame(CAppFrame* frame);
  void RemoveFrame(CAppFrame* frame);
  void Add(IAppDrawObject* draw_object);
  void Remove(IAppDrawObject* draw_object);

  // The calling thread's application, its window and window handle; null
  // on a thread without an application.
  IAppBase* FindCurrentApp();
  IWindow* GetWindow();
  HWND GetHWnd();
  // On the calling thread's window; nothing without one. The manager's
  // lock is held while the hook list takes its own.
  void AddHook(IWindowHook* hook);
  void RemoveHook(IWindowHook* hook);

  void IncrementAppCount();
  void DecrementAppCount();
  int GetAppCount();
  bool IsFullScreen();
  // The main application's run has ended: every other thread is asked to
  // stop and waited for.
  void EndMainApp();

 private:
  using Instance = Singleton<CAppManager, CreationLock::AppManager>;
  friend Instance;
  CAppManager() = default;

  // The calling thread's entry, or null. Needs the lock.
  AppEntry* CurrentEntry();

  std::vector<counted_ptr<AppEntry>> entries_;
  CCriticalSection lock_;
  int app_count_ = 0;
};

}  // namespace tamskGameSDK3rd
